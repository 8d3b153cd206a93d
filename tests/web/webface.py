"""The real parts for the web page's tests, screenshots and benchmark: a pseudo-terminal
as the adapter, a mosquitto broker on 127.0.0.1, the built bridge with its web face,
glimmora-send, and headless Chromium driven by chromedriver."""

import fcntl
import json
import os
import select
import shutil
import socket
import subprocess
import tempfile
import time
import tty
import urllib.error
import urllib.request

BUILD = os.environ.get('GLIMMORA_BUILD', os.path.join(os.path.dirname(__file__), '..', '..', 'build'))
BRIDGE = os.environ.get('GLIMMORA_MQTT', os.path.join(BUILD, 'glimmora-mqtt'))
SEND = os.environ.get('GLIMMORA_SEND', os.path.join(BUILD, 'glimmora-send'))
CHROMEDRIVER = shutil.which('chromedriver') or '/usr/bin/chromedriver'


def free_port():
    with socket.socket() as s:
        s.bind(('127.0.0.1', 0))
        return s.getsockname()[1]


def wait_for(check, timeout=15.0, step=0.02):
    """The value of check() once it is true; None when the deadline passed."""
    deadline = time.monotonic() + timeout
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > deadline:
            return None
        time.sleep(step)


def why_no_web_face():
    """Why the page cannot be tested here, or None."""
    if not os.access(BRIDGE, os.X_OK):
        return 'no built bridge at ' + BRIDGE
    out = subprocess.run([BRIDGE, '--help'], capture_output=True, text=True,
                         env=dict(os.environ, LANGUAGE='de')).stdout
    if '--web' not in out:
        return 'the bridge has no --web option'
    try:
        __import__('selenium')
    except ImportError:
        return 'python3-selenium is not installed'
    if not os.access(CHROMEDRIVER, os.X_OK):
        return 'chromium-driver is not installed'
    return None


class Pty:
    """A pseudo-terminal: the bridge opens the slave, the test reads the master."""

    def __init__(self):
        self.master, slave = os.openpty()
        tty.setraw(self.master)
        self.path = os.ttyname(slave)
        os.close(slave)
        flags = fcntl.fcntl(self.master, fcntl.F_GETFL)
        fcntl.fcntl(self.master, fcntl.F_SETFL, flags | os.O_NONBLOCK)
        self.got = b''

    def _take(self, timeout):
        ready, _, _ = select.select([self.master], [], [], timeout)
        if ready:
            try:
                self.got += os.read(self.master, 4096)
            except (BlockingIOError, OSError):
                pass

    def read(self, count, timeout=15.0):
        """At least count bytes, or what came before the deadline; taken from the line."""
        deadline = time.monotonic() + timeout
        while len(self.got) < count and time.monotonic() < deadline:
            self._take(min(0.05, max(0.0, deadline - time.monotonic())))
        out, self.got = self.got, b''
        return out

    def until(self, wanted, timeout=15.0):
        """The bytes up to and with the first wanted byte string, or None."""
        deadline = time.monotonic() + timeout
        while wanted not in self.got and time.monotonic() < deadline:
            self._take(0.05)
        if wanted not in self.got:
            return None
        at = self.got.index(wanted) + len(wanted)
        out, self.got = self.got[:at], self.got[at:]
        return out

    def drain(self, quiet=0.3):
        """What arrives until the line was quiet this long."""
        while True:
            before = len(self.got)
            self._take(quiet)
            if len(self.got) == before:
                break
        out, self.got = self.got, b''
        return out

    def close(self):
        os.close(self.master)


class Broker:
    """mosquitto on 127.0.0.1 at a free port, in a folder of its own."""

    def __init__(self):
        self.dir = tempfile.TemporaryDirectory(prefix='glimmora-web-broker.')
        self.port = free_port()
        conf = os.path.join(self.dir.name, 'mosquitto.conf')
        with open(conf, 'w') as f:
            f.write('per_listener_settings false\npersistence false\n'
                    'listener %d 127.0.0.1\nallow_anonymous true\n' % self.port)
            if os.getuid() == 0:
                f.write('user root\n')
        self.process = subprocess.Popen(['mosquitto', '-c', conf], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        if not wait_for(lambda: _accepts(self.port), 10):
            self.stop()
            raise RuntimeError('mosquitto did not start')

    def url(self):
        return 'mqtt://127.0.0.1:%d' % self.port

    def publish(self, topic, payload):
        subprocess.run(['mosquitto_pub', '-h', '127.0.0.1', '-p', str(self.port), '-t', topic,
                        '-m', payload], check=True, timeout=10)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(10)
        self.dir.cleanup()


def _accepts(port):
    try:
        with socket.create_connection(('127.0.0.1', port), timeout=0.5):
            return True
    except OSError:
        return False


class Bridge:
    """The built bridge with its web face on 127.0.0.1, its adapter a pseudo-terminal."""

    def __init__(self, broker=None, clock_id='wohnzimmer', extra=(), language='de', files=None,
                 ready=True):
        self.dir = tempfile.TemporaryDirectory(prefix='glimmora-web.')
        for name, content in (files or {}).items():
            with open(os.path.join(self.dir.name, name), 'wb') as f:
                f.write(content)
        self.log = open(os.path.join(self.dir.name, 'bridge.log'), 'w+')
        env = dict(os.environ, LANGUAGE=language, LANG='C.UTF-8')
        for _ in range(5):
            self.pty = Pty()
            self.port = free_port()
            args = [BRIDGE, '--web', '127.0.0.1:%d' % self.port, '--device', self.pty.path,
                    '--dir', self.dir.name, '--pause', '0']
            if broker:
                args += ['--broker', broker.url(), '--id', clock_id, '--no-discovery']
            args += [a.replace('WEBHASH', os.path.join(self.dir.name, 'web.hash')) for a in extra]
            self.process = subprocess.Popen(args, stdout=self.log, stderr=subprocess.STDOUT,
                                            env=env)
            if not ready:
                # Behind a login: served once the port answers.
                if wait_for(lambda: _accepts(self.port), 20):
                    return
                break
            adapter = wait_for(self._adapter, 20)
            if adapter and adapter.get('open'):
                return
            # A terminal whose number a program elsewhere on this machine still holds
            # locked is busy: another terminal is free of it.
            self._end()
            self.pty.close()
            if not adapter or adapter.get('reason') != 'busy':
                break
        text = self.journal()
        self.log.close()
        self.dir.cleanup()
        raise RuntimeError('the bridge did not serve its page with the adapter open:\n' + text)

    def _adapter(self):
        """The adapter as the bridge serves it, once it is open or failed; else None."""
        if self.process.poll() is not None:
            return {'open': False, 'reason': 'ended'}
        try:
            with urllib.request.urlopen(self.url('/api/state'), timeout=2) as r:
                adapter = json.load(r).get('adapter', {})
        except (OSError, urllib.error.URLError, ValueError):
            return None
        return adapter if adapter.get('open') or adapter.get('reason') == 'busy' else None

    def url(self, path='/'):
        return 'http://127.0.0.1:%d%s' % (self.port, path)

    def state(self):
        with urllib.request.urlopen(self.url('/api/state'), timeout=5) as r:
            return json.load(r)

    def journal(self):
        self.log.flush()
        self.log.seek(0)
        return self.log.read()

    def _end(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(10)

    def stop(self):
        self._end()
        self.pty.close()
        self.log.close()
        self.dir.cleanup()


def send_bytes(words, folder=None):
    """What glimmora-send puts on the line for these words, and its status and error lines."""
    for _ in range(5):
        line = Pty()
        try:
            args = [SEND, '--device', line.path, '--pause', '0']
            if folder:
                args += ['--dir', folder]
            run = subprocess.run(args + ['--'] + list(words), capture_output=True, text=True,
                                 timeout=30, env=dict(os.environ, LANGUAGE='de', LANG='C.UTF-8'))
            got = line.drain(0.2)
        finally:
            line.close()
        # Status 3: the device's name is locked by a program elsewhere on this machine
        # that had a terminal of the same number; another terminal is free of it.
        if run.returncode != 3:
            break
    return got, run.returncode, run.stderr.splitlines()


def browser(width=360, height=740, language='de'):
    """Headless Chromium at this size, asking for this language."""
    from selenium import webdriver
    from selenium.webdriver.chrome.options import Options
    from selenium.webdriver.chrome.service import Service
    options = Options()
    for arg in ('--headless=new', '--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage',
                '--no-first-run', '--disable-extensions', '--lang=' + language,
                '--window-size=%d,%d' % (width, height)):
        options.add_argument(arg)
    options.add_experimental_option('prefs', {'intl.accept_languages': language})
    options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
    driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
    # The size of the page's viewport, not of a window frame around it.
    driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
        'width': width, 'height': height, 'deviceScaleFactor': 1, 'mobile': width < 600})
    return driver


def open_page(driver, url, timeout=20):
    """Loads the page and waits until its connection is open and the state shown."""
    driver.get(url)
    if not wait_for(lambda: driver.execute_script('return document.body.dataset.ready === "1"'),
                    timeout):
        raise AssertionError('the page did not become ready: ' + driver.page_source[:500])

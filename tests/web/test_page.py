"""The web page in a real headless Chromium against the real bridge, its adapter a
pseudo-terminal: the bytes of every section's buttons, refusals, the key, the push to
every page, the phone layout and the language."""

import os
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(__file__))
import webface  # noqa: E402
from webface import wait_for  # noqa: E402

WHY_NOT = webface.why_no_web_face()
SOURCE = os.path.join(os.path.dirname(__file__), '..', '..')

# What is typed and clicked on the page, and the same as glimmora-send's words: both
# must put the same bytes on the line. The clock-reading words (uhr, timer alarm) are
# left out, as their bytes depend on the second they run in.
CASES = [
    # name, boxes typed, buttons clicked, glimmora-send's words
    ('Count', {'Z_Dat': '5'}, ['Z_Plus'], ['zaehlen', '5']),
    ('CountBack', {'Z_Dat': '-5'}, ['Z_Plus'], ['zaehlen', '-5']),
    ('CountRounded', {'Z_Dat': '2.5'}, ['Z_Plus'], ['zaehlen', '2.5']),
    ('CounterReset', {}, ['Z_Reset'], ['zaehler', 'reset']),
    ('CounterShow', {}, ['Z_Anz'], ['zaehler', 'anzeigen']),
    ('StopwatchFrom', {'S_Zeit': '0100'}, ['S_Set'], ['stoppuhr', '0100']),
    ('StopwatchReset', {}, ['S_Reset'], ['stoppuhr', 'reset']),
    ('StopwatchStop', {}, ['Command1'], ['stoppuhr', 'stop']),
    ('StopwatchStart', {}, ['Command2'], ['stoppuhr', 'start']),
    ('TimerRunTime', {'T_Zeit': '0500'}, ['T_Set'], ['timer', '0500']),
    ('TimerStop', {}, ['T_Stop'], ['timer', 'stop']),
    ('TimerStart', {}, ['T_Start'], ['timer', 'start']),
    ('Data0', {'D_Dat(0)': '123456'}, ['D_Send(0)'], ['daten', '123456']),
    ('Data1', {'D_Dat(1)': '42'}, ['D_Send(1)'], ['daten', '42']),
    ('BrightnessAuto', {}, ['A_Hell(0)'], ['helligkeit', 'auto']),
    ('BrightnessLeast', {}, ['A_Hell(1)'], ['helligkeit', 'auto-min']),
    ('Brightness1', {}, ['A_Hell(2)'], ['helligkeit', '1']),
    ('Brightness75', {}, ['A_Hell(8)'], ['helligkeit', '75']),
    ('Brightness99', {}, ['A_Hell(9)'], ['helligkeit', '99']),
    ('ColourTimeStart', {}, ['A_FSet(0)'], ['farbe', 'zeit', 'rt']),
    ('ColourTime', {}, ['A_Fup(0)'] * 3 + ['A_FSet(0)'], ['farbe', 'zeit', 'gn']),
    ('ColourDateLast', {}, ['A_Fup(1)'] * 16 + ['A_FSet(1)'], ['farbe', 'datum', 'drgb']),
    ('ColourDownAtStart', {}, ['A_Fdwn(0)', 'A_FSet(0)'], ['farbe', 'zeit', 'rt']),
    ('ColourUpDown', {}, ['A_Fup(1)', 'A_Fup(1)', 'A_Fdwn(1)', 'A_FSet(1)'],
     ['farbe', 'datum', 'or']),
    ('Rgb3', {'A_FIDat(3)': '777'}, ['A_FITx(3)'], ['rgb', '3', '777']),
    ('Rgb6', {'A_FIDat(6)': '5'}, ['A_FITx(6)'], ['rgb', '6', '5']),
    ('DigitColours', {}, ['A_FIdxup(1)'] + ['A_FIdxup(2)'] * 2 + ['A_FIdxup(3)'] * 3
     + ['A_FIdxup(4)'] * 4 + ['A_FIdxup(5)'] * 5 + ['A_FIdxSet(0)'],
     ['farbindex', 'rt', 'or', 'ge', 'gn', 'gnbl', 'blgn']),
    ('DigitColoursDown', {}, ['A_FIdxup(0)', 'A_FIdxdwn(0)', 'A_FIdxdwn(0)', 'A_FIdxSet(0)'],
     ['farbindex', 'rt', 'rt', 'rt', 'rt', 'rt', 'rt']),
    ('Alarm', {'A_Dat': '0730'}, ['A_Set'], ['wecker', '0730']),
    ('AlarmOff', {}, ['A_Aus'], ['wecker', 'aus']),
    ('AlarmShow', {}, ['A_Anz'], ['wecker', 'anzeigen']),
    ('ClockByHand', {'U_Dat': '1405'}, ['U_Set'], ['uhr', 'stellen', '1405']),
    ('Date', {}, ['U_PCD'], ['datum']),
    ('TimeSignal', {}, ['U_00'], ['zeitzeichen']),
    ('Pattern', {'R_Dat': '543210'}, ['R_Muster'], ['zufall', 'muster', '543210']),
    ('RandomShort', {}, ['R_Kurz'], ['zufall', 'kurz']),
    ('RandomLong', {}, ['R_Roll'], ['zufall', 'lang']),
    ('RandomRun', {}, ['R_Zuf'], ['zufall']),
    ('RandomStop', {}, ['R_Stop'], ['zufall', 'stop']),
    ('Direct0', {'TxDat(0)': '31'}, ['Send(0)'], ['kdo', '31']),
    ('Direct5', {'TxDat(5)': '8215'}, ['Send(5)'], ['kdo', '8215']),
    ('Direct9', {'TxDat(9)': '6-'}, ['Send(9)'], ['kdo', '6-']),
    ('StartPulse', {}, ['iStart'], ['startimpuls']),
    ('Pulse200', {}, ['i200'], ['impuls200']),
    ('Pulse1000', {}, ['i1000'], ['impuls1000']),
    ('Sensor', {}, ['LDR'], ['sensor']),
    ('ShowDate', {}, ['A_Datum'], ['anzeige', 'datum']),
    ('ShowTime', {}, ['A_Zeit'], ['anzeige', 'zeit']),
    ('UploadPresets', {}, ['I_Set'], ['impulse', '60', '50', '30', '50', '80']),
    ('UploadTyped', {'ms(0)': '70', 'ms(4)': '255'}, ['I_Set'],
     ['impulse', '70', '50', '30', '50', '255']),
    ('UploadStepped', {}, ['msUp(0)', 'msUp(0)', 'msDown(2)', 'I_Set'],
     ['impulse', '64', '50', '28', '50', '80']),
    ('UploadAfterPreset', {'ms(1)': '10'}, ['msUp(1)', 'Preset', 'I_Set'],
     ['impulse', '60', '50', '30', '50', '80']),
]

# What the bridge's rules refuse: the window's text in red, and not a byte.
REFUSALS = [
    ('CountOutOfRange', {'Z_Dat': '32767'}, 'Z_Plus', ['zaehlen', '32767']),
    ('StopwatchOutOfRange', {'S_Zeit': '90001'}, 'S_Set', ['stoppuhr', '90001']),
    ('DataTooLong', {'D_Dat(1)': '1234567'}, 'D_Send(1)', ['daten', '1234567']),
    ('RgbOutOfRange', {'A_FIDat(1)': '1000'}, 'A_FITx(1)', ['rgb', '1', '1000']),
    ('AlarmFormat', {'A_Dat': '12'}, 'A_Set', ['wecker', '12']),
    ('ClockFormat', {'U_Dat': '1'}, 'U_Set', ['uhr', 'stellen', '1']),
    ('PatternTooLong', {'R_Dat': '1234567'}, 'R_Muster', ['zufall', 'muster', '1234567']),
    ('BadCharacter', {'TxDat(2)': '1a'}, 'Send(2)', ['kdo', '1a']),
    ('EightCharacters', {'TxDat(3)': '01234567'}, 'Send(3)', ['kdo', '01234567']),
    ('KeyAssignment', {}, 'SetTa', ['tasten', 'belegen']),
]


def type_into(driver, box, text):
    e = driver.find_element('id', box)
    e.clear()
    if text:
        e.send_keys(text)


def click(driver, name):
    driver.execute_script('arguments[0].scrollIntoView({block: "center"})',
                          driver.find_element('id', name))
    driver.find_element('id', name).click()


def text_of(driver, name):
    """The text as the element holds it, blanks and all."""
    return driver.execute_script('return document.getElementById(arguments[0]).textContent', name)


def status_line(driver):
    h = driver.find_element('id', 'Hilfe')
    return h.text, h.get_attribute('class').split()


def history_commands(driver):
    return driver.execute_script(
        'return [...document.querySelectorAll("#VerlaufZeilen tr")]'
        '.map(r => [r.cells[1].textContent.replace(/\u200b/g, ""), r.cells[2].textContent])')


def echo_of(words):
    """The echo line of the last frame of these words, as glimmora-send prints it."""
    out = subprocess.run([webface.SEND, '-n', '--'] + list(words), capture_output=True,
                         text=True, env=dict(os.environ, LANGUAGE='de')).stdout
    return out.splitlines()[-1]


def english_of(context, german):
    """The English of a window text, from the translations the window uses."""
    tree = ET.parse(os.path.join(SOURCE, 'translations', 'glimmora_en.ts'))
    for c in tree.getroot().iter('context'):
        if c.findtext('name') != context:
            continue
        for m in c.iter('message'):
            if m.findtext('source') == german:
                return m.findtext('translation')
    return None


@unittest.skipIf(WHY_NOT, WHY_NOT)
class PageOnOneBridge(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.bridge = webface.Bridge()
        cls.driver = webface.browser(360, 740)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.bridge.stop()

    def fresh_page(self):
        self.driver.get(self.bridge.url('/'))
        self.driver.execute_script('localStorage.clear()')
        webface.open_page(self.driver, self.bridge.url('/'))
        self.bridge.pty.drain(0.1)

    def test_buttons_send_the_bytes_of_the_words(self):
        for name, boxes, buttons, words in CASES:
            with self.subTest(name):
                expected, status, err = webface.send_bytes(words)
                self.assertEqual(status, 0, err)
                self.assertTrue(expected)
                self.fresh_page()
                for box, text in boxes.items():
                    type_into(self.driver, box, text)
                for button in buttons:
                    click(self.driver, button)
                got = self.bridge.pty.read(len(expected))
                got += self.bridge.pty.drain(0.2)
                self.assertEqual(list(got), list(expected))
                # The echo line shows the last frame as the window does.
                echo = echo_of(words)
                wait_for(lambda: text_of(self.driver, 'TxKontrolle') == echo, 10)
                self.assertEqual(text_of(self.driver, 'TxKontrolle'), echo)

    def test_refusals_show_the_windows_text_in_red(self):
        for name, boxes, button, words in REFUSALS:
            with self.subTest(name):
                _, status, err = webface.send_bytes(words)
                self.assertEqual(status, 1, err)
                text = err[0][len('glimmora-send:'):]
                self.fresh_page()
                for box, typed in boxes.items():
                    type_into(self.driver, box, typed)
                click(self.driver, button)
                wait_for(lambda: status_line(self.driver)[0] == text.strip(), 10)
                shown, classes = status_line(self.driver)
                self.assertEqual(shown, text.strip())
                self.assertIn('red', classes)
                self.assertEqual(self.bridge.pty.drain(0.3), b'')

    def test_pulse_arrows_say_the_windows_limits(self):
        self.fresh_page()
        # The start pulse cannot go below 16 ms: refused with the window's text.
        for _ in range(25):
            click(self.driver, 'msDown(0)')
        shown, _ = status_line(self.driver)
        self.assertEqual(shown, 'Fehler! Startimpuls mindestens 16 ms!')
        self.assertEqual(self.driver.find_element('id', 'ms(0)').get_attribute('value'), '16')
        for _ in range(100):
            click(self.driver, 'msUp(4)')
        self.assertEqual(status_line(self.driver)[0], 'max. Einzelimpulslänge 198 ms!')
        self.assertEqual(self.driver.find_element('id', 'ms(4)').get_attribute('value'), '198')

    def test_typed_box_texts_stay_in_this_browser(self):
        self.fresh_page()
        type_into(self.driver, 'TxDat(7)', '0123')
        type_into(self.driver, 'Z_Dat', '7')
        webface.open_page(self.driver, self.bridge.url('/'))
        self.assertEqual(self.driver.find_element('id', 'TxDat(7)').get_attribute('value'), '0123')
        self.assertEqual(self.driver.find_element('id', 'Z_Dat').get_attribute('value'), '7')
        # Untouched boxes start with the window's texts.
        self.assertEqual(self.driver.find_element('id', 'TxDat(5)').get_attribute('value'), '8215')
        self.assertEqual(self.driver.find_element('id', 'T_Zeit').get_attribute('value'), '015')

    def test_phone_layout_has_no_sideways_scrolling_and_big_controls(self):
        self.fresh_page()
        d = self.driver
        widths = d.execute_script('return [document.documentElement.scrollWidth, window.innerWidth]')
        self.assertLessEqual(widths[0], widths[1])
        sections = d.execute_script('return [...document.querySelectorAll("fieldset")].map(f => f.id)')
        self.assertEqual(sections, ['F_Interface', 'F_Counter', 'F_Stoppuhr', 'F_Timer',
                                    'F_Display', 'F_Anzeige', 'F_Idx', 'F_Wecker', 'F_Uhr',
                                    'F_Random', 'F_Direkt', 'F_Konfig'])
        # One column: each section below the one before.
        tops = d.execute_script('return [...document.querySelectorAll("fieldset")]'
                                '.map(f => [f.getBoundingClientRect().top, f.getBoundingClientRect().bottom])')
        for above, below in zip(tops, tops[1:]):
            self.assertLessEqual(above[1], below[0])
        ids = d.execute_script('return [...document.querySelectorAll("main button, main input")].map(e => e.id)')
        self.assertGreater(len(ids), 100)
        for id_ in ids:
            with self.subTest(id_):
                box = d.execute_script(
                    'const e = document.getElementById(arguments[0]);'
                    'e.scrollIntoView({block: "center"});'
                    'const r = e.getBoundingClientRect();'
                    'const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);'
                    'return [r.left, r.right, r.height, hit === e];', id_)
                self.assertGreaterEqual(box[0], 0)
                self.assertLessEqual(box[1], 360)
                self.assertGreaterEqual(box[2], 44)
                self.assertTrue(box[3], 'covered')
        self.assertEqual(d.execute_script('return window.scrollX'), 0)

    def test_nothing_refused_by_the_content_security_policy(self):
        # A script or style written inline, or a file from another host, shows up here.
        self.driver.get_log('browser')
        self.fresh_page()
        click(self.driver, 'Z_Anz')
        self.assertIsNotNone(self.bridge.pty.until(b'0-++'))
        severe = [e for e in self.driver.get_log('browser') if e['level'] == 'SEVERE']
        self.assertEqual(severe, [])
        hosts = self.driver.execute_script(
            'return performance.getEntriesByType("resource").map(r => new URL(r.name).host)')
        self.assertEqual(set(hosts), {'127.0.0.1:%d' % self.bridge.port})

    def test_german_captions_as_the_window(self):
        self.fresh_page()
        d = self.driver
        self.assertEqual(d.find_element('id', 'Z_Plus').text, 'Zählen')
        self.assertEqual(d.execute_script('return document.querySelector("#F_Counter legend").textContent'),
                         '0  Zähler/Counter')
        self.assertEqual(d.find_element('id', 'Ta').get_attribute('title'),
                         'Glimmora-Taste direkt drücken')


@unittest.skipIf(WHY_NOT, WHY_NOT)
class TheKey(unittest.TestCase):
    """Ta is held while pressed, and never stays held because of the browser or the net.
    The bridge lets it go by itself only after 10 s: a release well before that is the
    page's or the closed connection's."""

    Release = 7.0

    def setUp(self):
        self.bridge = webface.Bridge()
        self.driver = webface.browser(360, 740)
        webface.open_page(self.driver, self.bridge.url('/'))
        self.bridge.pty.drain(0.1)

    def tearDown(self):
        try:
            self.driver.quit()
        finally:
            self.bridge.stop()

    def hold(self):
        from selenium.webdriver.common.action_chains import ActionChains
        key = self.driver.find_element('id', 'Ta')
        self.driver.execute_script('arguments[0].scrollIntoView({block: "center"})', key)
        ActionChains(self.driver).click_and_hold(key).perform()
        self.assertEqual(self.bridge.pty.until(b'>'), b'>')

    def test_held_while_pressed(self):
        from selenium.webdriver.common.action_chains import ActionChains
        self.hold()
        key = self.driver.find_element('id', 'Ta')
        self.assertEqual(key.get_attribute('aria-pressed'), 'true')
        self.assertEqual(self.bridge.pty.drain(0.5), b'')
        ActionChains(self.driver).release().perform()
        self.assertEqual(self.bridge.pty.until(b'<', self.Release), b'<')
        self.assertEqual(key.get_attribute('aria-pressed'), 'false')

    def test_released_when_the_tab_closes(self):
        self.driver.switch_to.new_window('tab')
        webface.open_page(self.driver, self.bridge.url('/'))
        self.hold()
        self.driver.close()
        self.assertEqual(self.bridge.pty.until(b'<', self.Release), b'<')
        self.driver.switch_to.window(self.driver.window_handles[0])

    def test_released_when_the_page_is_hidden(self):
        self.hold()
        self.driver.switch_to.new_window('tab')  # the first tab is hidden now
        self.assertEqual(self.bridge.pty.until(b'<', self.Release), b'<')

    def test_released_when_the_connection_is_cut(self):
        self.hold()
        # Every connection to the web port is torn down, as a dropped network does.
        cut = subprocess.run(['ss', '-K', 'dst', '127.0.0.1', 'dport', '=', str(self.bridge.port)],
                             capture_output=True, text=True)
        if cut.returncode != 0:
            self.skipTest('connections cannot be cut here: ' + cut.stderr)
        self.assertEqual(self.bridge.pty.until(b'<', self.Release), b'<')
        d = self.driver
        self.assertFalse('held' in d.find_element('id', 'Ta').get_attribute('class').split())
        # The page connects again by itself, and the key works again.
        self.assertTrue(wait_for(lambda: d.execute_script(
            'return document.getElementById("Verbindung").hidden'), 20))
        from selenium.webdriver.common.action_chains import ActionChains
        ActionChains(d).release().perform()
        self.bridge.pty.drain(0.2)
        self.hold()
        ActionChains(d).release().perform()
        self.assertEqual(self.bridge.pty.until(b'<', self.Release), b'<')


@unittest.skipIf(WHY_NOT, WHY_NOT)
class EveryFaceSeesEveryCommand(unittest.TestCase):
    """Two browsers and MQTT on one bridge: each command's answer reaches every page."""

    @classmethod
    def setUpClass(cls):
        cls.broker = webface.Broker()
        cls.bridge = webface.Bridge(broker=cls.broker, clock_id='kueche')
        cls.first = webface.browser(360, 740)
        cls.second = webface.browser(1280, 900)
        for d in (cls.first, cls.second):
            webface.open_page(d, cls.bridge.url('/'))

    @classmethod
    def tearDownClass(cls):
        cls.first.quit()
        cls.second.quit()
        cls.bridge.stop()
        cls.broker.stop()

    def seen_by_both(self, command):
        for d in (self.first, self.second):
            rows = wait_for(lambda: [r for r in history_commands(d) if r[1] == command], 15)
            self.assertTrue(rows, command)
        return rows

    def test_a_click_shows_on_the_other_page(self):
        click(self.first, 'Z_Reset')
        self.seen_by_both('zaehler reset')
        self.assertEqual(status_line(self.second), status_line(self.first))
        click(self.second, 'A_Anz')
        self.seen_by_both('wecker anzeigen')
        self.assertEqual(text_of(self.first, 'TxKontrolle'), echo_of(['wecker', 'anzeigen']))

    def test_mqtt_commands_show_on_both_pages(self):
        self.broker.publish('glimmora/kueche/befehl', 'stoppuhr start')
        rows = self.seen_by_both('stoppuhr start')
        self.assertIn('glimmora/kueche/befehl', rows[0][0])
        self.assertIsNotNone(self.bridge.pty.until(b'1++'))


@unittest.skipIf(WHY_NOT, WHY_NOT)
class OtherClocks(unittest.TestCase):
    """With a second bridge on the broker, the picker sends to it, or to all."""

    @classmethod
    def setUpClass(cls):
        cls.broker = webface.Broker()
        cls.here = webface.Bridge(broker=cls.broker, clock_id='kueche')
        cls.there = webface.Bridge(broker=cls.broker, clock_id='flur')
        cls.driver = webface.browser(360, 740)
        webface.open_page(cls.driver, cls.here.url('/'))

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.here.stop()
        cls.there.stop()
        cls.broker.stop()

    def choose(self, value):
        from selenium.webdriver.support.ui import Select
        Select(self.driver.find_element('id', 'Uhr')).select_by_value(value)

    def test_picker_sends_to_the_clock_chosen(self):
        d = self.driver
        self.assertTrue(wait_for(lambda: 'flur' in self.here.state().get('clocks', []), 20),
                        self.here.journal())
        options = wait_for(lambda: [o.get_attribute('value') for o in
                                    d.find_elements('css selector', '#Uhr option')
                                    if o.get_attribute('value') == 'flur'] and
                           [o.get_attribute('value') for o in d.find_elements('css selector', '#Uhr option')], 20)
        self.assertEqual(options, ['', 'flur', 'alle'])
        self.assertTrue(d.find_element('id', 'UhrWahl').is_displayed())
        self.here.pty.drain(0.1)
        self.choose('flur')
        click(d, 'Z_Reset')
        self.assertIsNotNone(self.there.pty.until(b'00++'))
        self.assertEqual(self.here.pty.drain(0.5), b'')
        self.choose('alle')
        click(d, 'Z_Anz')
        self.assertIsNotNone(self.there.pty.until(b'0-++'))
        self.assertIsNotNone(self.here.pty.until(b'0-++'))
        self.choose('')
        click(d, 'R_Stop')
        self.assertIsNotNone(self.here.pty.until(b'8++'))
        self.assertEqual(self.there.pty.drain(0.5), b'')


@unittest.skipIf(WHY_NOT, WHY_NOT)
class BoxesOfTheFolder(unittest.TestCase):
    """The box texts of tavello.ini in the bridge's folder, unless typed in this browser."""

    def test_boxes_from_the_settings_file(self):
        texts = ['0123', '', '', '', '', '', '', '', '', '6-', '4711', '', '', '123', '', '', '', '']
        ini = ('3\r\n' + ''.join(t + '\r\n' for t in texts)).encode('latin-1')
        bridge = webface.Bridge(files={'tavello.ini': ini})
        d = webface.browser(360, 740)
        try:
            d.get(bridge.url('/'))
            d.execute_script('localStorage.clear(); localStorage.setItem("glimmora.box.TxDat(9)", "77")')
            webface.open_page(d, bridge.url('/'))
            value = lambda box: d.find_element('id', box).get_attribute('value')
            self.assertEqual(value('TxDat(0)'), '0123')
            self.assertEqual(value('TxDat(9)'), '77')    # typed here before
            self.assertEqual(value('D_Dat(0)'), '4711')
            self.assertEqual(value('A_FIDat(2)'), '123')
            self.assertEqual(value('TxDat(5)'), '8215')  # not in the file: the window's
            self.assertEqual(value('A_FIDat(1)'), '999')
            click(d, 'Send(0)')
            self.assertIsNotNone(bridge.pty.until(b'0123++'))
        finally:
            d.quit()
            bridge.stop()


@unittest.skipIf(WHY_NOT, WHY_NOT)
class Login(unittest.TestCase):
    """With a password file the page asks for the password before it connects."""

    def test_the_page_logs_in_and_then_sends(self):
        hashed = subprocess.run(['openssl', 'passwd', '-6', 'Uhr geheim'], capture_output=True,
                                text=True, check=True).stdout
        bridge = webface.Bridge(files={'web.hash': hashed.encode()},
                                extra=['--web-password-file', 'WEBHASH'], ready=False)
        d = webface.browser(360, 740)
        try:
            d.get(bridge.url('/'))
            form = d.find_element('id', 'Login')
            self.assertTrue(wait_for(form.is_displayed, 15))
            self.assertIsNone(d.execute_script('return document.body.dataset.ready || null'))
            d.find_element('id', 'Passwort').send_keys('falsch')
            d.find_element('id', 'Anmelden').click()
            self.assertTrue(wait_for(lambda: d.find_element('id', 'Passwort').get_attribute('value') == '', 20))
            self.assertTrue(form.is_displayed())
            d.find_element('id', 'Passwort').send_keys('Uhr geheim')
            d.find_element('id', 'Anmelden').click()
            self.assertTrue(wait_for(lambda: d.execute_script('return document.body.dataset.ready === "1"'), 20))
            self.assertFalse(form.is_displayed())
            click(d, 'Z_Reset')
            self.assertIsNotNone(bridge.pty.until(b'00++'))
        finally:
            d.quit()
            bridge.stop()


@unittest.skipIf(WHY_NOT, WHY_NOT)
class English(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.bridge = webface.Bridge()

    @classmethod
    def tearDownClass(cls):
        cls.bridge.stop()

    def test_by_accept_language_and_by_the_switch(self):
        d = webface.browser(360, 740, language='en')
        try:
            webface.open_page(d, self.bridge.url('/'))
            legend = 'return document.querySelector("#F_Counter legend").textContent'
            self.assertEqual(d.execute_script(legend), english_of('Form1', '0  Zähler/Counter'))
            self.assertEqual(d.find_element('id', 'Z_Plus').text, english_of('Form1', 'Zählen'))
            self.assertEqual(text_of(d, 'Hilfe'), english_of('Form1', ' Zuerst COM-Port einschalten!'))
            d.find_element('id', 'Sprache').click()
            self.assertEqual(d.execute_script(legend), '0  Zähler/Counter')
            self.assertEqual(d.find_element('id', 'Z_Plus').text, 'Zählen')
        finally:
            d.quit()


if __name__ == '__main__':
    if WHY_NOT:
        print('skipped: ' + WHY_NOT)
        sys.exit(77)  # CTest's skip status
    unittest.main()

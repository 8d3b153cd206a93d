#!/usr/bin/python3
"""The web page on loopback: the size of its files, and the time from the start of a
navigation until the page is usable (its WebSocket open and the bridge's state shown),
as the page's Performance API marks it, in headless Chromium against the real bridge.

    bench/page_load.py [ROUNDS]        (default 21; needs the build in build/)
"""

import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', 'tests', 'web'))
import webface  # noqa: E402

PAGE = os.path.join(os.path.dirname(__file__), '..', 'src', 'web', 'page')


def main():
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 21
    why = webface.why_no_web_face()
    if why:
        print('page_load: ' + why)
        return 1
    files = sorted(os.listdir(PAGE))
    sizes = {name: os.path.getsize(os.path.join(PAGE, name)) for name in files}
    bridge = webface.Bridge()
    driver = webface.browser(360, 740)
    try:
        driver.execute_cdp_cmd('Network.enable', {})
        driver.execute_cdp_cmd('Network.setCacheDisabled', {'cacheDisabled': True})
        ready = []
        foreign = set()
        for _ in range(rounds + 1):
            webface.open_page(driver, bridge.url('/'))
            ready.append(driver.execute_script(
                'return performance.getEntriesByName("glimmora-ready")[0].startTime'))
            foreign |= set(driver.execute_script(
                'return performance.getEntriesByType("resource").map(r => new URL(r.name).origin)'
                '.filter(o => o !== location.origin)'))
        ready = ready[1:]  # the first start of the browser's renderer left out
    finally:
        driver.quit()
        bridge.stop()
    print('| file | bytes |')
    print('|---|---|')
    for name, size in sizes.items():
        print('| %s | %d |' % (name, size))
    print('| all | %d (%.1f KiB; goal at most 48 KiB) |' % (sum(sizes.values()),
                                                          sum(sizes.values()) / 1024))
    print()
    print('navigation start -> WebSocket open and state shown, %d loads without cache: '
          'median %.1f ms, min %.1f ms, max %.1f ms (goal at most 150 ms)'
          % (rounds, statistics.median(ready), min(ready), max(ready)))
    print('requests to another host: %s' % (', '.join(sorted(foreign)) or 'none'))
    return 0


if __name__ == '__main__':
    sys.exit(main())

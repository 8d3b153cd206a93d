#!/usr/bin/python3
"""The screenshots of docs/web.md: the page of the real bridge (its adapter a
pseudo-terminal) in headless Chromium, on a phone (360x740) and a desktop (1280x900),
in German and English, after a few commands.

    tools/web_screenshots.py [OUTDIR]      (default docs/; needs the build in build/)
"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', 'tests', 'web'))
import webface  # noqa: E402

SHOTS = [('web-phone.png', 360, 740, 'de'), ('web-phone-en.png', 360, 740, 'en'),
         ('web-desktop.png', 1280, 900, 'de'), ('web-desktop-en.png', 1280, 900, 'en')]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'docs')
    why = webface.why_no_web_face()
    if why:
        print('web_screenshots: ' + why)
        return 1
    bridge = webface.Bridge()
    try:
        for name, width, height, language in SHOTS:
            d = webface.browser(width, height, language)
            try:
                webface.open_page(d, bridge.url('/'))
                for button in ('A_Hell(8)', 'Z_Plus'):
                    d.find_element('id', button).click()
                    webface.wait_for(lambda: bridge.pty.drain(0.1), 5)
                d.execute_script('window.scrollTo(0, 0)')
                time.sleep(0.3)
                d.save_screenshot(os.path.join(out, name))
            finally:
                d.quit()
    finally:
        bridge.stop()
    return 0


if __name__ == '__main__':
    sys.exit(main())

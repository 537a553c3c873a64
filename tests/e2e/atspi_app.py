"""A running program's application object on the AT-SPI bus, for the end-to-end scripts."""
import time

import pyatspi


def find_application(name, seconds):
    """The application NAME once it shows up on the accessibility bus; None after SECONDS."""
    limit = time.monotonic() + seconds
    while time.monotonic() < limit:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        time.sleep(0.1)
    return None

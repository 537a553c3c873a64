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


def find_descendant(acc, test):
    """The first of ACC and its descendants, depth first, for which TEST holds; else None."""
    if test(acc):
        return acc
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        found = find_descendant(child, test) if child is not None else None
        if found is not None:
            return found
    return None

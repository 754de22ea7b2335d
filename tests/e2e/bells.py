"""The bells that programs ring on the private X server, counted as the server
sees them (the keyboard extension's bell notices), through Xlib.

    bells = Bells()          # once DISPLAY names the desktop's server
    ... something that should beep once ...
    check(bells.since_last() == 1, "one beep")

since_last() rings a bell of its own, named, and counts the others that the
server announced before it: a program's bell that the server took before the
mark is counted, one it takes after it goes to the next count. A program's bell
reaches the server before what the program shows (through AT-SPI) changes, so
a case that has waited for the change counts the bell that came with it.
"""

import ctypes
import ctypes.util
import select
import time

from desktop import Failure, LIMIT

XKB_USE_CORE_KBD = 0x0100
XKB_BELL_NOTIFY = 8
XKB_BELL_NOTIFY_MASK = 1 << XKB_BELL_NOTIFY


class BellNotifyEvent(ctypes.Structure):
    """Xlib's XkbBellNotifyEvent."""
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("time", ctypes.c_ulong), ("xkb_type", ctypes.c_int),
                ("device", ctypes.c_int), ("percent", ctypes.c_int), ("pitch", ctypes.c_int),
                ("duration", ctypes.c_int), ("bell_class", ctypes.c_int), ("bell_id", ctypes.c_int),
                ("name", ctypes.c_ulong), ("window", ctypes.c_ulong), ("event_only", ctypes.c_int)]


class Event(ctypes.Union):
    """Xlib's XEvent: any event, 24 longs."""
    _fields_ = [("type", ctypes.c_int), ("bell", BellNotifyEvent), ("pad", ctypes.c_long * 24)]


class Bells:
    def __init__(self):
        self.x = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XInternAtom.restype = ctypes.c_ulong
        self.x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        for name in ("XkbSelectEvents", "XkbBell", "XPending", "XNextEvent", "XFlush", "XConnectionNumber",
                     "XkbQueryExtension", "XCloseDisplay"):
            getattr(self.x, name).argtypes = None
        self.display = ctypes.c_void_p(self.x.XOpenDisplay(None))
        if not self.display:
            raise Failure("cannot open the X display to count bells")
        opcode, base, error = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
        major, minor = ctypes.c_int(1), ctypes.c_int(0)
        if not self.x.XkbQueryExtension(self.display, ctypes.byref(opcode), ctypes.byref(base),
                                        ctypes.byref(error), ctypes.byref(major), ctypes.byref(minor)):
            raise Failure("the X server has no keyboard extension to count bells with")
        self.event_base = base.value
        self.x.XkbSelectEvents(self.display, ctypes.c_uint(XKB_USE_CORE_KBD),
                               ctypes.c_ulong(XKB_BELL_NOTIFY_MASK), ctypes.c_ulong(XKB_BELL_NOTIFY_MASK))
        self.mark = self.x.XInternAtom(self.display, b"E2E_BELL_MARK", 0)
        self.x.XFlush(self.display)

    def since_last(self):
        """The bells rung since the last call (or since the counting began)."""
        self.x.XkbBell(self.display, ctypes.c_ulong(0), ctypes.c_int(0), ctypes.c_ulong(self.mark))
        self.x.XFlush(self.display)
        count = 0
        end = time.monotonic() + LIMIT
        event = Event()
        while True:
            while self.x.XPending(self.display):
                self.x.XNextEvent(self.display, ctypes.byref(event))
                if event.type != self.event_base or event.bell.xkb_type != XKB_BELL_NOTIFY:
                    continue
                if event.bell.name == self.mark:
                    return count
                count += 1
            left = end - time.monotonic()
            if left <= 0:
                raise Failure(f"waited {LIMIT} s for the X server to announce a bell")
            select.select([self.x.XConnectionNumber(self.display)], [], [], left)

    def close(self):
        self.x.XCloseDisplay(self.display)

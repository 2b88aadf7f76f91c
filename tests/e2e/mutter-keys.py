#!/usr/bin/python3
# Real key presses in GNOME's compositor (mutter) through its remote desktop D-Bus API, as a
# remote desktop client sends them: each line of standard input names keys pressed together
# ("Alt_L+F4"), pressed in order and released in reverse; "sent" is written once they are.
# "ready" once the session runs. Run in mutter's session bus.
import ctypes
import sys
import time

from gi.repository import Gio, GLib

Service = 'org.gnome.Mutter.RemoteDesktop'
Session = Service + '.Session'
bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
xkb = ctypes.CDLL('libxkbcommon.so.0')
xkb.xkb_keysym_from_name.restype = ctypes.c_uint32


def call(path, interface, method, arguments=None, reply=None):
    return bus.call_sync(Service, path, interface, method, arguments,
                         GLib.VariantType(reply) if reply else None,
                         Gio.DBusCallFlags.NONE, 5000, None)


def keysym(name):
    value = xkb.xkb_keysym_from_name(name.encode(), 0)
    if not value:
        sys.exit('unknown key ' + name)
    return value


# mutter offers the service once it has started.
for attempt in range(100):
    try:
        session = call('/org/gnome/Mutter/RemoteDesktop', Service, 'CreateSession', None,
                       '(o)').unpack()[0]
        break
    except GLib.Error:
        time.sleep(0.1)
else:
    sys.exit('mutter offers no remote desktop')
call(session, Session, 'Start')
print('ready', flush=True)
for line in sys.stdin:
    if not line.strip():
        continue
    names = line.split()[0].split('+')
    for name in names:
        call(session, Session, 'NotifyKeyboardKeysym', GLib.Variant('(ub)', (keysym(name), True)))
    for name in reversed(names):
        call(session, Session, 'NotifyKeyboardKeysym', GLib.Variant('(ub)', (keysym(name), False)))
    print('sent', flush=True)

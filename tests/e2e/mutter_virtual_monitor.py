#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
'''A monitor plugged into a headless GNOME session while this runs: a virtual monitor of
Mutter's screen cast (on the session bus). Prints the PipeWire node of its stream once
Mutter offers it; the monitor appears when a consumer of that stream settles its size, and
goes when this process ends (Mutter closes a screen cast whose caller is gone).'''
import dbus
import dbus.mainloop.glib
from gi.repository import GLib

NAME = 'org.gnome.Mutter.ScreenCast'

dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
cast = dbus.Interface(bus.get_object(NAME, '/org/gnome/Mutter/ScreenCast'), NAME)
session_path = cast.CreateSession(dbus.Dictionary({}, signature='sv'))
session = dbus.Interface(bus.get_object(NAME, session_path), NAME + '.Session')
stream_path = session.RecordVirtual(
    dbus.Dictionary({'cursor-mode': dbus.UInt32(1)}, signature='sv'))  # the pointer drawn in
bus.add_signal_receiver(lambda node: print(int(node), flush=True), 'PipeWireStreamAdded',
                        NAME + '.Stream', NAME, stream_path)
session.Start()
GLib.MainLoop().run()

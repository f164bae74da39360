#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# A scheduled start against a real D-Bus: logind (python3-dbusmock's template) on a private
# system bus and a GNOME idle monitor on a private session bus, the program on a private X
# display. Away (locked, or idle for the break length): no window, nothing written, and the
# process ends once the user is back. Active: the break window comes. Already open: ends.
#   test_scheduled_start.py PROGRAM
import os
import subprocess
import time
import unittest

import dbus
import dbusmock

from scheduled_fixture import (BREAK_LENGTH_S, LOGIND, MUTTER, SESSION_IFACE,
                               ScheduledStartFixture, tree, wait_until)


class ScheduledStartOnDBus(ScheduledStartFixture):
    def test_locked_then_unlocked(self):
        self.set_session(LockedHint=True)
        before = tree(self.home)
        process = self.start('--podle-rozvrhu')
        self.assert_waits_away(process)
        self.assertIn('zdroje: logind', self.log_of(process))
        # Input arrives with the unlock: the idle count starts again.
        self.set_idle(200)
        self.session.SetLockedHint(False, dbus_interface=SESSION_IFACE)
        self.assert_ended_quietly(process, before)

    def test_idle_for_the_break_length_then_input(self):
        self.set_idle(BREAK_LENGTH_S * 1000)
        before = tree(self.home)
        process = self.start('--podle-rozvrhu')
        self.assert_waits_away(process)
        self.assertIn(MUTTER, self.log_of(process))
        self.set_idle(BREAK_LENGTH_S * 1000 + 2000)  # still away at the next look
        self.assertFalse(wait_until(lambda: process.poll() is not None, 0.5))
        self.set_idle(300)
        self.assert_ended_quietly(process, before)

    def test_idle_by_logind_then_active(self):
        since_us = int((time.time() - 2 * BREAK_LENGTH_S) * 1e6)
        self.set_session(IdleHint=True, IdleSinceHint=dbus.UInt64(since_us))
        self.set_idle(1000)  # logind's word is taken once the desktop has called it idle
        before = tree(self.home)
        process = self.start('--podle-rozvrhu')
        self.assert_waits_away(process)
        self.set_idle(100)
        self.set_session(IdleHint=False, IdleSinceHint=dbus.UInt64(int(time.time() * 1e6)))
        self.assert_ended_quietly(process, before)

    def test_idle_short_of_the_break_length_gives_the_break(self):
        self.set_idle(BREAK_LENGTH_S * 1000 - 1)
        process = self.start('--podle-rozvrhu')
        self.assertTrue(wait_until(lambda: self.windows_of(process), 15), self.log_of(process))
        self.assertIn('přestávka začíná', self.log_of(process))
        self.assertIn('zamčeno: ne', self.log_of(process))

    def test_screen_saver_locked_without_logind_session(self):
        # logind knows no graphical session of the user (a desktop that does not tell it):
        # the screen saver on the session bus says the session is locked.
        user = self.get_dbus(system_bus=True).get_object(
            LOGIND, f'/org/freedesktop/login1/user/{os.getuid()}')
        user.Set('org.freedesktop.login1.User', 'Display',
                 dbus.Struct(('', dbus.ObjectPath('/')), signature='so'),
                 dbus_interface=dbus.PROPERTIES_IFACE)
        saver_name = 'org.freedesktop.ScreenSaver'
        server = self.spawn_server(saver_name, '/org/freedesktop/ScreenSaver', saver_name,
                                   stdout=subprocess.DEVNULL)
        try:
            saver = self.get_dbus().get_object(saver_name, '/org/freedesktop/ScreenSaver')
            saver.AddProperty(saver_name, 'TestActive', True, dbus_interface=dbusmock.MOCK_IFACE)
            saver.AddMethod(saver_name, 'GetActive', '', 'b',
                            f'ret = self.Get("{saver_name}", "TestActive")',
                            dbus_interface=dbusmock.MOCK_IFACE)
            before = tree(self.home)
            process = self.start('--podle-rozvrhu')
            self.assert_waits_away(process)
            self.assertIn('zamčeno: ano', self.log_of(process))
            self.assertIn(f'{saver_name} (zámek)', self.log_of(process))
            self.assertNotIn('logind', self.log_of(process))
            saver.Set(saver_name, 'TestActive', False, dbus_interface=dbus.PROPERTIES_IFACE)
            saver.EmitSignal(saver_name, 'ActiveChanged', 'b', [False],
                             dbus_interface=dbusmock.MOCK_IFACE)
            self.assert_ended_quietly(process, before)
        finally:
            server.terminate()
            server.wait()

    def test_already_open(self):
        menu = self.start()  # a start from the menu
        self.assertTrue(wait_until(lambda: self.windows_of(menu), 15), self.log_of(menu))
        process = self.start('--podle-rozvrhu')
        self.assertTrue(wait_until(lambda: process.poll() is not None), self.log_of(process))
        self.assertEqual(process.returncode, 0)
        self.assertIn('okno otevřené: ano', self.log_of(process))
        self.assertIn('přestávka se nekoná', self.log_of(process))
        # And a start from the menu still opens its window beside it.
        second = self.start()
        self.assertTrue(wait_until(lambda: self.windows_of(second), 15), self.log_of(second))


if __name__ == '__main__':
    unittest.main(verbosity=2)

#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# A scheduled start's warning against a notification server mocked on the private session
# bus (python3-dbusmock's notification_daemon template): what the notification says and
# offers, each action, and its closing. A server without actions, and none at all, give the
# program's own window.
#   test_scheduled_warning.py PROGRAM
import os
import subprocess
import unittest

import dbus
import dbusmock

from scheduled_fixture import ScheduledStartFixture, wait_until

NOTIFICATIONS = 'org.freedesktop.Notifications'
PATH = '/org/freedesktop/Notifications'
WARNS = 'upozorňuji, že přestávka brzy začne'
POSTPONED = 'přestávka je odložena'
STARTS = 'přestávka začíná'


class WarningOnDBus(ScheduledStartFixture):
    schedule_keys = 'upozorneni=30\r\nodlozeni=5\r\nmax_odlozeni=1\r\n'

    def notification_server(self, capabilities):
        server, obj = self.spawn_server_template(
            'notification_daemon', {'capabilities': capabilities}, stdout=subprocess.DEVNULL)
        self.services.append(server)
        return obj

    def calls(self, server, method):
        return [call[1] for call in server.GetMethodCalls(method, dbus_interface=dbusmock.MOCK_IFACE)]

    def invoke(self, server, notification_id, key):
        server.EmitSignal(NOTIFICATIONS, 'ActionInvoked', 'us',
                          [dbus.UInt32(notification_id), key], dbus_interface=dbusmock.MOCK_IFACE)

    def warned_by_notification(self, server, process):
        self.assertTrue(wait_until(lambda: self.calls(server, 'Notify'), 15), self.log_of(process))
        self.assertIn(WARNS, self.log_of(process))
        self.assertEqual(self.windows_of(process), [])  # no window of its own, no break yet
        return self.calls(server, 'Notify')[0]

    def test_the_notification_and_the_break_at_once(self):
        server = self.notification_server('body actions')
        process = self.start('--podle-rozvrhu')
        app, replaces, icon, summary, body, actions, hints, timeout = \
            self.warned_by_notification(server, process)
        self.assertEqual((app, replaces, icon), ('Odpočník', 0, 'cz.odpocnik.Odpocnik'))
        self.assertEqual(summary, 'Přestávka za 30 sekund')
        self.assertEqual(body, 'Můžete ji odložit o 5 minut (ještě 1x), nebo začít hned.')
        self.assertEqual(list(actions), ['odlozit', 'Odložit o 5 minut', 'hned', 'Přestávka hned'])
        self.assertEqual(hints['desktop-entry'], 'cz.odpocnik.Odpocnik')
        self.assertEqual(timeout, 30000)
        self.invoke(server, 1, 'hned')
        self.assertTrue(wait_until(lambda: self.windows_of(process), 15), self.log_of(process))
        self.assertIn(STARTS, self.log_of(process))
        self.assertTrue(wait_until(lambda: self.calls(server, 'CloseNotification')))
        self.assertEqual(self.calls(server, 'CloseNotification')[0][0], 1)

    def test_postpone_closes_it_and_counts_it(self):
        server = self.notification_server('actions body')
        process = self.start('--podle-rozvrhu')
        self.warned_by_notification(server, process)
        self.invoke(server, 2, 'odlozit')  # another program's notification: nothing
        self.invoke(server, 1, 'default')  # a click on the body: nothing either
        self.invoke(server, 1, 'odlozit')
        self.assertTrue(wait_until(lambda: POSTPONED in self.log_of(process)), self.log_of(process))
        self.assertEqual(self.log_of(process).count(POSTPONED), 1)
        self.assertTrue(wait_until(lambda: self.calls(server, 'CloseNotification')))
        self.assertIsNone(process.poll())
        self.assertEqual(self.windows_of(process), [])
        with open(os.path.join(self.data, 'odlozene.odn'), 'rb') as f:
            self.assertRegex(f.read(), rb'^\d{6} 1\r\n$')

    def test_a_postpone_that_cannot_be_counted_still_moves_the_break(self):
        os.mkdir(os.path.join(self.data, 'odlozene.odn'))
        server = self.notification_server('actions')
        process = self.start('--podle-rozvrhu')
        self.warned_by_notification(server, process)
        self.invoke(server, 1, 'odlozit')
        self.assertTrue(wait_until(lambda: 'odložení nelze zapsat' in self.log_of(process)),
                        self.log_of(process))
        self.assertIn(POSTPONED, self.log_of(process))
        self.assertIsNone(process.poll())
        self.assertEqual(self.windows_of(process), [])

    def test_a_dismissed_notification_changes_nothing(self):
        server = self.notification_server('actions')
        process = self.start('--podle-rozvrhu')
        self.warned_by_notification(server, process)
        server.EmitSignal(NOTIFICATIONS, 'NotificationClosed', 'uu', [dbus.UInt32(1), dbus.UInt32(2)],
                          dbus_interface=dbusmock.MOCK_IFACE)
        # Neither the break nor a second warning: the warning's time runs out as it would.
        self.assertFalse(wait_until(lambda: self.windows_of(process), 3))
        self.assertEqual(len(self.calls(server, 'Notify')), 1)
        self.assertIsNone(process.poll())

    def test_a_lock_during_the_warning_closes_it(self):
        server = self.notification_server('actions')
        process = self.start('--podle-rozvrhu')
        self.warned_by_notification(server, process)
        self.set_session(LockedHint=True)
        self.assertTrue(wait_until(lambda: self.calls(server, 'CloseNotification')),
                        self.log_of(process))
        self.assertIn('uživatel je pryč', self.log_of(process))

    def test_without_actions_or_server_the_window_of_its_own(self):
        for capabilities in ('body body-markup', None):
            with self.subTest(capabilities=capabilities):
                server = self.notification_server(capabilities) if capabilities else None
                process = self.start('--podle-rozvrhu')
                self.assertTrue(wait_until(lambda: WARNS in self.log_of(process), 15))
                self.assertTrue(wait_until(lambda: self.windows_of(process), 10),
                                self.log_of(process))
                self.assertNotIn(STARTS, self.log_of(process))
                if server:
                    self.assertEqual(self.calls(server, 'Notify'), [])
                process.kill()
                process.wait()
                for service in self.services:
                    service.terminate()
                    service.wait()
                self.services.clear()


if __name__ == '__main__':
    unittest.main(verbosity=2)

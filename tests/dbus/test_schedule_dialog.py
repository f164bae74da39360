#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# The schedule window's test binary against python3-dbusmock's systemd template on a private
# session bus, with what the window needs and the template lacks added: LoadUnit, Reload,
# EnableUnitFiles, DisableUnitFiles, RestartUnit, the unit file state and the timer's
# properties. Then once more with no manager on the bus.
#   test_schedule_dialog.py TEST_BINARY
import os
import subprocess
import sys
import unittest

import dbus
import dbusmock

BINARY = sys.argv.pop(1)
MANAGER = 'org.freedesktop.systemd1.Manager'
UNIT = 'org.freedesktop.systemd1.Unit'
TIMER = 'org.freedesktop.systemd1.Timer'
UNIT_STATE = "objects[self.units['odpocnik.timer']].UpdateProperties('%s', {'UnitFileState': '%%s'})" % UNIT


class ScheduleDialogOnDBus(dbusmock.DBusTestCase):
    @classmethod
    def setUpClass(cls):
        cls.start_session_bus()

    def run_binary(self, *functions):
        env = dict(os.environ, QT_QPA_PLATFORM='offscreen', LC_ALL='C.UTF-8',
                   DBUS_SESSION_BUS_ADDRESS=os.environ['DBUS_SESSION_BUS_ADDRESS'])
        result = subprocess.run([BINARY, *functions], env=env, stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, timeout=120, check=False)
        sys.stdout.write(result.stdout.decode('utf-8', 'replace'))
        self.assertEqual(result.returncode, 0)

    def test_with_a_manager(self):
        server, manager = self.spawn_server_template('systemd', {}, stdout=subprocess.DEVNULL,
                                                     system_bus=False)
        try:
            manager.AddMockUnit('odpocnik.timer', interface_name=dbusmock.MOCK_IFACE)
            unit = dbus.Interface(self.get_dbus(False).get_object(
                'org.freedesktop.systemd1', '/org/freedesktop/systemd1/unit/odpocnik_timer'),
                dbusmock.MOCK_IFACE)
            unit.AddProperties(UNIT, {'UnitFileState': 'disabled'})
            unit.AddProperties(TIMER, {'NextElapseUSecRealtime': dbus.UInt64(0),
                                       'NextElapseUSecMonotonic': dbus.UInt64(0)})
            mock = dbus.Interface(manager, dbusmock.MOCK_IFACE)
            mock.AddMethods(MANAGER, [
                ('LoadUnit', 's', 'o', 'ret = dbus.ObjectPath(self.units[args[0]])'),
                ('Reload', '', '', ''),
                ('EnableUnitFiles', 'asbb', 'ba(sss)', UNIT_STATE % 'enabled' + '; ret = (False, [])'),
                ('DisableUnitFiles', 'asb', 'a(sss)', UNIT_STATE % 'disabled' + '; ret = []'),
                ('RestartUnit', 'ss', 'o', "ret = dbus.ObjectPath('/org/freedesktop/systemd1/job/99')"),
            ])
            mock.AddMethod('cz.odpocnik.Test', 'CallNames', '', 'as',
                           'ret = [c[1] for c in self.call_log]')
            functions = ['switchingOnWritesTheIntervalThenReloadsEnablesAndStarts',
                         'aNewIntervalRestartsARunningTimer', 'switchingOffStopsAndDisables',
                         'anErrorOfTheManagerIsShownWithItsText',
                         'aFieldOutsideItsLimitsWritesNothing']
            self.run_binary(*functions)
        finally:
            server.terminate()
            server.wait()

    def test_without_a_manager(self):
        self.run_binary('noManager')


if __name__ == '__main__':
    unittest.main(testRunner=unittest.TextTestRunner(stream=sys.stdout, verbosity=2))

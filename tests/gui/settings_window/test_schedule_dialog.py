#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# The schedule window's test binary against python3-dbusmock's systemd template on a private
# session bus, with what the window needs and the template lacks added: LoadUnit, Reload,
# EnableUnitFiles, DisableUnitFiles, Subscribe, the unit file state, the timer's properties
# and its service. Then once more with no manager on the bus, and the program's --nastaveni
# and --rozvrh.
#   test_schedule_dialog.py TEST_BINARY PROGRAM
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

import dbus
import dbusmock
from private_display import start_xvfb, wait_until

BINARY = os.path.abspath(sys.argv.pop(1))
PROGRAM = os.path.abspath(sys.argv.pop(1))
SOURCE_DIR = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))


def listing(folder):
    '''Every path below folder with its kind, size and modification time.'''
    found = []
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(root, name)
            st = os.lstat(path)
            found.append((os.path.relpath(path, folder), st.st_mode, st.st_size, st.st_mtime_ns))
    return sorted(found)
MANAGER = 'org.freedesktop.systemd1.Manager'
UNIT = 'org.freedesktop.systemd1.Unit'
TIMER = 'org.freedesktop.systemd1.Timer'
UNIT_STATE = "objects[self.units['odpocnik.timer']].UpdateProperties('%s', {'UnitFileState': '%%s'})" % UNIT


class ScheduleDialogOnDBus(dbusmock.DBusTestCase):
    @classmethod
    def setUpClass(cls):
        cls.start_session_bus()

    def run_binary(self, *functions):
        env = dict(os.environ, QT_QPA_PLATFORM='offscreen', LC_ALL='C.UTF-8', ODP_SOURCE_DIR=SOURCE_DIR,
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
            manager.AddMockUnit('odpocnik.service', interface_name=dbusmock.MOCK_IFACE)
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
                ('Subscribe', '', '', ''),
                ('Unsubscribe', '', '', ''),
            ])
            mock.AddMethod('cz.odpocnik.Test', 'CallNames', '', 'as',
                           'ret = [c[1] for c in self.call_log]')
            functions = ['switchingOnWritesTheIntervalThenEnablesReloadsAndStarts',
                         'aNewIntervalStopsReloadsAndStartsARunningTimer',
                         'switchingOffStopsAndDisables',
                         'anErrorOfTheManagerIsShownWithItsText',
                         'aFieldOutsideItsLimitsWritesNothing', 'theWindowFollowsWhatTheManagerSays']
            self.run_binary(*functions)
        finally:
            server.terminate()
            server.wait()

    def test_without_a_manager(self):
        self.run_binary('noManager', 'theUnitsWithTheDropInPassVerification')

    def open_and_close_unsaved(self, option, title):
        '''odpocnik OPTION on a private X display: a listing of HOME while the window is open
        and after it was closed without saving is the one from before.'''
        work = tempfile.mkdtemp(prefix='odp-nastaveni.')
        try:
            home = os.path.join(work, 'home')
            os.makedirs(os.path.join(home, '.config'))
            before = listing(home)
            xvfb, display = start_xvfb(work)
            try:
                env = {k: v for k, v in os.environ.items()
                       if k not in ('XDG_CONFIG_HOME', 'XDG_DATA_HOME', 'WAYLAND_DISPLAY')}
                env.update(HOME=home, DISPLAY=display, QT_QPA_PLATFORM='xcb', LC_ALL='C.UTF-8')
                program = subprocess.Popen([PROGRAM, option], env=env, cwd=work,
                                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
                # Only once it is viewable can it take the focus (before, X refuses it).
                search = ['xdotool', 'search', '--onlyvisible', '--name', title]
                found = lambda: subprocess.run(search, env=env, stdout=subprocess.PIPE,
                                               check=False).stdout.split()
                self.assertTrue(wait_until(found, 20), 'no settings window')
                self.assertEqual(listing(home), before)
                # No window manager here: focus it directly, then Esc closes it unsaved.
                subprocess.run(['xdotool', 'windowfocus', '--sync', found()[0], 'key', 'Escape'],
                               env=env, check=False)
                out, _ = program.communicate(timeout=30)
                self.assertEqual(program.returncode, 0, out)
                self.assertEqual(listing(home), before)
            finally:
                xvfb.terminate()
                xvfb.wait()
        finally:
            shutil.rmtree(work, ignore_errors=True)

    def test_the_options_touch_nothing_until_saved(self):
        for option in ('--nastaveni', '--rozvrh'):
            with self.subTest(option=option):
                self.open_and_close_unsaved(option, '^Nastavení$')


if __name__ == '__main__':
    unittest.main(testRunner=unittest.TextTestRunner(stream=sys.stdout, verbosity=2))

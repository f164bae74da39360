# SPDX-License-Identifier: GPL-3.0-or-later
# What the scheduled start's tests share: logind (python3-dbusmock's template) on a private
# system bus, a GNOME idle monitor on a private session bus, a private X display, and a user
# whose settings and data are under a $HOME of the test's own. The program is the first
# argument of the test script.
import os
import shutil
import signal
import subprocess
import sys
import tempfile

import dbus
import dbusmock
from private_display import start_xvfb, wait_until

PROGRAM = sys.argv.pop(1)
LOGIND = 'org.freedesktop.login1'
SESSION_IFACE = 'org.freedesktop.login1.Session'
MUTTER = 'org.gnome.Mutter.IdleMonitor'
MUTTER_PATH = '/org/gnome/Mutter/IdleMonitor/Core'
BREAK_LENGTH_S = 60


def tree(folder):
    '''Every file below folder with its bytes and modification time.'''
    found = {}
    for root, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(root, name)
            with open(path, 'rb') as f:
                found[os.path.relpath(path, folder)] = (f.read(), os.stat(path).st_mtime_ns)
    return found


class ScheduledStartFixture(dbusmock.DBusTestCase):
    # Without a warning the break comes at the moment the look decides it; a suite of the
    # warning sets its own.
    schedule_keys = 'upozorneni=0\r\n'

    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix='odp-dbus.')
        cls.start_system_bus()
        cls.start_session_bus()
        cls.xvfb, cls.display = start_xvfb(cls.work)

    @classmethod
    def tearDownClass(cls):
        cls.xvfb.terminate()
        cls.xvfb.wait()
        shutil.rmtree(cls.work, ignore_errors=True)
        super().tearDownClass()

    def setUp(self):
        # A user as an installed program sees one: settings and data under $HOME.
        self.home = tempfile.mkdtemp(dir=self.work)
        self.runtime = os.path.join(self.home, 'run')
        os.mkdir(self.runtime, 0o700)
        config = os.path.join(self.home, 'config', 'odpocnik')
        self.data = os.path.join(self.home, 'data')
        os.makedirs(config)
        os.makedirs(self.data)
        self.settings_file = os.path.join(config, 'odpocnik.INI')
        with open(self.settings_file, 'wb') as f:
            f.write(f'[Systemove]\r\ncesta={self.data}/\r\n[Limity]\r\nprestavka={BREAK_LENGTH_S}'
                    f'\r\n[Rozvrh]\r\n{self.schedule_keys}'.encode())
        for name in ('odpocnik.dat', 'statistika.odn', 'aktualne.txt'):
            open(os.path.join(self.data, name), 'wb').close()
        self.program = os.path.join(self.home, 'bin', 'odpocnik')
        os.makedirs(os.path.dirname(self.program))
        shutil.copy(PROGRAM, self.program)
        self.processes = []
        self.services = []  # further mocked services and helpers of a test, ended after it

        self.logind_server, self.logind = self.spawn_server_template(
            'logind', {}, stdout=subprocess.DEVNULL)
        # The template's GetUser joins the number to a text and fails; logind's answers.
        self.logind.AddMethod('org.freedesktop.login1.Manager', 'GetUser', 'u', 'o',
                              'ret = "/org/freedesktop/login1/user/%d" % args[0]',
                              dbus_interface=dbusmock.MOCK_IFACE)
        self.session_path = self.logind.AddSession('c1', 'seat0', dbus.UInt32(os.getuid()),
                                                   'odp', True, dbus_interface=dbusmock.MOCK_IFACE)
        system = self.get_dbus(system_bus=True)
        # A user service has no session of its own: logind names the user's display session.
        user = system.get_object(LOGIND, f'/org/freedesktop/login1/user/{os.getuid()}')
        user.Set('org.freedesktop.login1.User', 'Display',
                 dbus.Struct(('c1', dbus.ObjectPath(self.session_path)), signature='so'),
                 dbus_interface=dbus.PROPERTIES_IFACE)
        self.session = system.get_object(LOGIND, self.session_path)

        self.mutter_server = self.spawn_server(MUTTER, MUTTER_PATH, MUTTER,
                                               stdout=subprocess.DEVNULL)
        self.mutter = self.get_dbus().get_object(MUTTER, MUTTER_PATH)
        self.mutter.AddProperty(MUTTER, 'TestIdle', dbus.UInt64(1000),
                                dbus_interface=dbusmock.MOCK_IFACE)
        self.mutter.AddMethod(MUTTER, 'GetIdletime', '', 't',
                              f'ret = self.Get("{MUTTER}", "TestIdle")',
                              dbus_interface=dbusmock.MOCK_IFACE)

    def tearDown(self):
        for process in self.processes:
            if process.poll() is None:
                process.kill()
            process.wait()
            process.log.close()
        for service in self.services:
            if service.poll() is None:
                service.kill()
            service.wait()
        for server in (self.logind_server, self.mutter_server):
            server.terminate()
            server.wait()

    def mock(self, name, path, interface):
        '''A further service mocked on the session bus, ended with the test.'''
        self.services.append(self.spawn_server(name, path, interface, stdout=subprocess.DEVNULL))
        return self.get_dbus().get_object(name, path)

    def set_idle(self, ms):
        self.mutter.Set(MUTTER, 'TestIdle', dbus.UInt64(ms), dbus_interface=dbus.PROPERTIES_IFACE)

    def set_session(self, **properties):
        for name, value in properties.items():
            self.session.Set(SESSION_IFACE, name, value, dbus_interface=dbus.PROPERTIES_IFACE)

    def start(self, *args, **extra_env):
        env = {key: value for key, value in os.environ.items()
               if key not in ('XDG_SESSION_ID', 'WAYLAND_DISPLAY', 'XDG_SESSION_TYPE',
                              'QT_QPA_PLATFORM', 'SESSION_MANAGER', 'LC_ALL',
                              'PIPEWIRE_RUNTIME_DIR', 'PIPEWIRE_REMOTE', 'GSETTINGS_SCHEMA_DIR')}
        # The sound server and PipeWire of the test's own runtime folder, if it starts any.
        env.update(DISPLAY=self.display, HOME=self.home, LANG='cs_CZ.UTF-8',
                   GSETTINGS_BACKEND='memory', PULSE_SERVER=f'unix:{self.runtime}/pulse/native',
                   XDG_CONFIG_HOME=os.path.join(self.home, 'config'),
                   XDG_DATA_HOME=os.path.join(self.home, 'share'), XDG_RUNTIME_DIR=self.runtime)
        env.update(extra_env)
        log = open(os.path.join(self.home, f'program{len(self.processes)}.log'), 'w+')
        process = subprocess.Popen([self.program, *args], env=env, stdout=log, stderr=log,
                                   cwd=self.home)
        process.log = log
        self.processes.append(process)
        return process

    def log_of(self, process):
        process.log.seek(0)
        return process.log.read()

    def windows_of(self, process):
        found = subprocess.run(['xdotool', 'search', '--onlyvisible', '--pid', str(process.pid)],
                               env=dict(os.environ, DISPLAY=self.display),
                               capture_output=True, text=True)
        return found.stdout.split()

    def assert_waits_away(self, process):
        self.assertTrue(wait_until(lambda: 'uživatel je pryč' in self.log_of(process)),
                        self.log_of(process))
        self.assertIsNone(process.poll())
        self.assertEqual(self.windows_of(process), [])

    def assert_ended_quietly(self, process, before):
        self.assertTrue(wait_until(lambda: process.poll() is not None), self.log_of(process))
        self.assertEqual(process.returncode, 0, self.log_of(process))
        self.assertIn('přestávka se nekoná', self.log_of(process))
        self.assertEqual(tree(self.home).keys() - {f'program{i}.log' for i in range(9)},
                         before.keys() - {f'program{i}.log' for i in range(9)})
        for name, content in before.items():
            if not name.startswith('program'):
                self.assertEqual(tree(self.home)[name], content, name)


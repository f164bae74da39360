#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# A scheduled start while the user is busy with another application: a film or a slide show
# that keeps the desktop awake (GNOME's session manager, KDE's power management, logind's
# inhibitors), do not disturb (the notification server, GNOME's setting), a recording from a
# microphone (a private PulseAudio) and a screen cast (a private PipeWire). Each is seen
# while it lasts; once it is gone the break comes at the next look. cekat_pri_hovoru=0 and a
# service that never answers are here too.
#   test_scheduled_busy.py PROGRAM
import os
import shutil
import signal
import subprocess
import unittest

import dbus
import dbusmock

from scheduled_fixture import LOGIND, ScheduledStartFixture, wait_until

WAITS_FOR_FILM = 'aplikace nechce nečinnost'
STARTS = 'přestávka začíná'

# (service, object path, interface, method, its in-signature, code that answers from the
# mock's TestValue property)
INHIBITOR_SERVICES = [
    ('org.gnome.SessionManager', '/org/gnome/SessionManager', 'org.gnome.SessionManager',
     'IsInhibited', 'u', 'ret = args[0] == 8 and self.Get("{iface}", "TestValue")'),
    ('org.freedesktop.PowerManagement', '/org/freedesktop/PowerManagement/Inhibit',
     'org.freedesktop.PowerManagement.Inhibit', 'HasInhibit', '',
     'ret = self.Get("{iface}", "TestValue")'),
    ('org.kde.Solid.PowerManagement.PolicyAgent', '/org/kde/Solid/PowerManagement/PolicyAgent',
     'org.kde.Solid.PowerManagement.PolicyAgent', 'HasInhibition', 'u',
     'ret = args[0] == 4 and self.Get("{iface}", "TestValue")'),
]


class BusyOnDBus(ScheduledStartFixture):
    def mock_answering(self, name, path, interface, method, in_signature, code, value):
        obj = self.mock(name, path, interface)
        obj.AddProperty(interface, 'TestValue', value, dbus_interface=dbusmock.MOCK_IFACE)
        obj.AddMethod(interface, method, in_signature, 'b', code.format(iface=interface),
                      dbus_interface=dbusmock.MOCK_IFACE)
        return obj

    def helper(self, *command, **env):
        process = subprocess.Popen(command, env=dict(os.environ, **env),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.services.append(process)
        return process

    def assert_waits(self, process, why):
        self.assertTrue(wait_until(lambda: why in self.log_of(process), 15), self.log_of(process))
        self.assertIsNone(process.poll())
        self.assertEqual(self.windows_of(process), [])

    def assert_break_comes(self, process):
        self.assertTrue(wait_until(lambda: self.windows_of(process), 15), self.log_of(process))
        self.assertIn(STARTS, self.log_of(process))

    def test_an_application_keeping_the_desktop_awake_holds_the_break(self):
        for name, path, interface, method, signature, code in INHIBITOR_SERVICES:
            with self.subTest(name):
                obj = self.mock_answering(name, path, interface, method, signature, code, True)
                process = self.start('--podle-rozvrhu')
                self.assert_waits(process, WAITS_FOR_FILM)
                self.assertIn('nečinnost zakázána: ano', self.log_of(process))
                self.assertIn(f'{name} (nečinnost zakázána)', self.log_of(process))
                obj.Set(interface, 'TestValue', False, dbus_interface=dbus.PROPERTIES_IFACE)
                self.assert_break_comes(process)
                process.kill()
                server = self.services.pop()
                server.terminate()
                server.wait()

    def test_logind_inhibitors_count_only_idle_blocks_of_the_users_other_processes(self):
        uid = os.getuid()
        not_ours = [('idle', 'gdm', 'greeter', 'block', uid + 1, 42),
                    ('idle', 'film', 'playing', 'delay', uid, 43),
                    ('sleep:shutdown', 'updates', 'installing', 'block', uid, 44)]
        ours = not_ours + [('handle-lid-switch:idle', 'slides', 'presenting', 'block', uid, 45)]
        self.logind.AddProperty('org.freedesktop.login1.Manager', 'TestInhibitors',
                                dbus.Array(not_ours, signature='(ssssuu)'),
                                dbus_interface=dbusmock.MOCK_IFACE)
        self.logind.AddMethod('org.freedesktop.login1.Manager', 'ListInhibitors', '',
                              'a(ssssuu)',
                              'ret = self.Get("org.freedesktop.login1.Manager", "TestInhibitors")',
                              dbus_interface=dbusmock.MOCK_IFACE)
        process = self.start('--podle-rozvrhu')
        self.assert_break_comes(process)
        self.assertIn('login1.ListInhibitors', self.log_of(process))
        self.assertIn('nečinnost zakázána: ne', self.log_of(process))
        process.kill()
        self.logind.Set('org.freedesktop.login1.Manager', 'TestInhibitors',
                        dbus.Array(ours, signature='(ssssuu)'),
                        dbus_interface=dbus.PROPERTIES_IFACE)
        self.assert_waits(self.start('--podle-rozvrhu'), WAITS_FOR_FILM)

    def test_do_not_disturb_of_the_notification_server(self):
        name = 'org.freedesktop.Notifications'
        server = self.mock(name, '/org/freedesktop/Notifications', name)
        server.AddProperty(name, 'Inhibited', True, dbus_interface=dbusmock.MOCK_IFACE)
        process = self.start('--podle-rozvrhu')
        self.assert_waits(process, 'je zapnuto Nerušit')
        self.assertIn(f'{name} (nerušit)', self.log_of(process))
        server.Set(name, 'Inhibited', False, dbus_interface=dbus.PROPERTIES_IFACE)
        self.assert_break_comes(process)

    def test_do_not_disturb_in_gnome_settings(self):
        # GNOME's schema, compiled into a folder of the test's own, and the setting in a
        # keyfile under the user's configuration.
        schemas = os.path.join(self.home, 'schemas')
        os.makedirs(schemas)
        with open(os.path.join(schemas, 'org.gnome.desktop.notifications.gschema.xml'), 'w') as f:
            f.write('<schemalist><schema id="org.gnome.desktop.notifications" '
                    'path="/org/gnome/desktop/notifications/"><key name="show-banners" '
                    'type="b"><default>true</default></key></schema></schemalist>')
        subprocess.run(['glib-compile-schemas', schemas], check=True)
        keyfile = os.path.join(self.home, 'config', 'glib-2.0', 'settings', 'keyfile')
        os.makedirs(os.path.dirname(keyfile))
        with open(keyfile, 'w') as f:
            f.write('[org/gnome/desktop/notifications]\nshow-banners=false\n')
        settings = dict(GSETTINGS_BACKEND='keyfile', GSETTINGS_SCHEMA_DIR=schemas)
        self.assert_waits(self.start('--podle-rozvrhu', **settings), 'je zapnuto Nerušit')
        with open(keyfile, 'w') as f:
            f.write('[org/gnome/desktop/notifications]\nshow-banners=true\n')
        process = self.start('--podle-rozvrhu', **settings)
        self.assert_break_comes(process)
        self.assertIn('GSettings (nerušit)', self.log_of(process))

    def test_calls_off_in_the_settings(self):
        with open(self.settings_file, 'ab') as f:
            f.write(b'cekat_pri_hovoru=0\r\n')  # into the fixture's [Rozvrh]
        name, path, interface, method, signature, code = INHIBITOR_SERVICES[0]
        self.mock_answering(name, path, interface, method, signature, code, True)
        process = self.start('--podle-rozvrhu')
        self.assert_break_comes(process)
        self.assertIn('nečinnost zakázána: ano', self.log_of(process))

    def test_a_service_that_never_answers_holds_nothing_up(self):
        name, path, interface, method, signature, _ = INHIBITOR_SERVICES[0]
        obj = self.mock(name, path, interface)
        obj.AddMethod(interface, method, signature, 'b', 'import time; time.sleep(3600)',
                      dbus_interface=dbusmock.MOCK_IFACE)
        process = self.start('--podle-rozvrhu')
        self.assert_break_comes(process)
        log = self.log_of(process)
        self.assertNotIn(name, log)
        self.assertIn('org.gnome.Mutter.IdleMonitor', log)  # the others still answered
        self.assertIn('zdroje: logind', log)

    def start_pulseaudio(self):
        pulse = os.path.join(self.runtime, 'pulse')
        os.makedirs(pulse)
        self.helper('pulseaudio', '-n', '--daemonize=no', '--exit-idle-time=-1',
                    '--use-pid-file=no', '--disable-shm=yes',
                    '--load=module-null-source source_name=odp_mic',
                    '--load=module-null-sink sink_name=odp_out',
                    f'--load=module-native-protocol-unix auth-anonymous=1 socket={pulse}/native',
                    HOME=pulse, XDG_RUNTIME_DIR=pulse)
        self.assertTrue(wait_until(lambda: os.path.exists(f'{pulse}/native'), 20))
        return dict(PULSE_SERVER=f'unix:{pulse}/native', HOME=pulse, XDG_RUNTIME_DIR=pulse)

    def test_recording_from_a_microphone_holds_the_break(self):
        pulse = self.start_pulseaudio()
        recorder = self.helper('parecord', '--raw', '-d', 'odp_mic', '/dev/null', **pulse)
        self.wait_for_recorder(pulse)
        process = self.start('--podle-rozvrhu')
        self.assert_waits(process, 'probíhá hovor')
        self.assertIn('hovor: ano', self.log_of(process))
        recorder.send_signal(signal.SIGINT)
        self.assert_break_comes(process)
        self.assertIn('PulseAudio (nahrávání)', self.log_of(process))

    def test_recording_an_output_is_no_call(self):
        pulse = self.start_pulseaudio()
        self.helper('parecord', '--raw', '-d', 'odp_out.monitor', '/dev/null', **pulse)
        self.wait_for_recorder(pulse)
        process = self.start('--podle-rozvrhu')
        self.assert_break_comes(process)
        self.assertIn('hovor: ne', self.log_of(process))
        self.assertIn('PulseAudio (nahrávání)', self.log_of(process))

    def wait_for_recorder(self, pulse):
        '''The recorder is connected before the program looks.'''
        def recording():
            outputs = subprocess.run(['pactl', 'list', 'short', 'source-outputs'],
                                     env=dict(os.environ, **pulse), capture_output=True,
                                     text=True)
            return bool(outputs.stdout.strip())
        self.assertTrue(wait_until(recording, 20))

    def test_a_screen_cast_holds_the_break(self):
        env = dict(XDG_RUNTIME_DIR=self.runtime, HOME=self.home, PIPEWIRE_RUNTIME_DIR=self.runtime)
        self.helper('pipewire', **env)
        self.assertTrue(wait_until(lambda: os.path.exists(f'{self.runtime}/pipewire-0'), 20))
        # A video source node provided by a client, as a compositor provides a screen cast.
        cast = self.helper('gst-launch-1.0', 'videotestsrc', 'is-live=true', '!',
                           'pipewiresink', 'mode=provide',
                           'stream-properties=props,media.class=Video/Source', **env)
        self.assertTrue(wait_until(lambda: 'Video/Source' in subprocess.run(
            ['pw-cli', 'ls', 'Node'], env=dict(os.environ, **env), capture_output=True,
            text=True).stdout, 20))
        process = self.start('--podle-rozvrhu')
        self.assert_waits(process, 'obrazovka se sdílí')
        self.assertIn('PipeWire (sdílení obrazovky)', self.log_of(process))
        cast.send_signal(signal.SIGINT)
        self.assert_break_comes(process)
        self.assertIn('sdílení obrazovky: ne', self.log_of(process))


if __name__ == '__main__':
    unittest.main(verbosity=2)

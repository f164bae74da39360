#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# The time of a scheduled start's look at the session, with every source answering, with
# one desktop service that never answers, with logind listing 300,000 inhibitors, and with
# 50 processes of the user holding 19,000 open files each; and the camera scan alone as on a
# computer with a camera. Everything is private: two D-Bus buses with
# logind, GNOME's idle monitor, session manager, screen saver and notification server
# mocked (python3-dbusmock), a PulseAudio with a microphone being recorded, a PipeWire with
# a screen cast, an X display.
#   bench/scheduled_look.py BUILD_DIR [LOOKS]
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import dbus
import dbusmock

build = os.path.abspath(sys.argv[1])
looks = sys.argv[2] if len(sys.argv) > 2 else '20'
work = tempfile.mkdtemp(prefix='odp-look.')
runtime = os.path.join(work, 'run')
os.mkdir(runtime, 0o700)
started = []


def wait_for(condition, limit_s=20.0):
    deadline = time.monotonic() + limit_s
    while not condition():
        if time.monotonic() > deadline:
            sys.exit('a private service did not come up')
        time.sleep(0.05)


def helper(*command, **env):
    process = subprocess.Popen(command, env=dict(os.environ, **env), stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    started.append(process)
    return process


def mock(name, path, interface, method, signature, out, code):
    server = dbusmock.DBusTestCase.spawn_server(name, path, interface, stdout=subprocess.DEVNULL)
    started.append(server)
    obj = dbus.SessionBus().get_object(name, path)
    obj.AddMethod(interface, method, signature, out, code, dbus_interface=dbusmock.MOCK_IFACE)
    return server


def look(title, count=looks):
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime, HOME=work, GSETTINGS_BACKEND='memory',
               PULSE_SERVER=f'unix:{runtime}/pulse/native')
    env.pop('XDG_SESSION_ID', None)
    out = subprocess.run([f'{build}/bench/bench_session_look', count], env=env,
                         capture_output=True, text=True, check=True).stdout
    print(f'{title} (goal: every look within the deadline of 500 ms): {out.strip()}')


def camera_scan(title):
    out = subprocess.run([f'{build}/bench/bench_camera_scan', '5'], capture_output=True,
                         text=True, check=True).stdout
    print(f'{title}, with a camera device: {out.strip()}')


# Processes of the user's, each holding FILES open files (/dev/null): a parent opens them,
# then forks, so every child has a table of its own at the cost of one.
HOLDER = '''
import os, resource, signal, sys
processes, files = int(sys.argv[1]), int(sys.argv[2])
hard = resource.getrlimit(resource.RLIMIT_NOFILE)[1]
resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
held = [os.open('/dev/null', os.O_RDONLY) for _ in range(files)]
for _ in range(processes - 1):
    if os.fork() == 0:
        break
else:
    print('ready', flush=True)
signal.pause()
'''


def hold_open_files(processes, files):
    holder = subprocess.Popen([sys.executable, '-c', HOLDER, str(processes), str(files)],
                              stdout=subprocess.PIPE, text=True, start_new_session=True)
    if holder.stdout.readline().strip() != 'ready':
        sys.exit('the processes holding open files did not start')
    return holder


try:
    dbusmock.DBusTestCase.start_system_bus()
    dbusmock.DBusTestCase.start_session_bus()
    with open(os.path.join(work, 'display'), 'w') as fd:
        started.append(subprocess.Popen(
            ['Xvfb', '-displayfd', str(fd.fileno()), '-screen', '0', '1024x768x24', '-nolisten',
             'tcp'], pass_fds=[fd.fileno()], stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL))
    wait_for(lambda: os.path.getsize(os.path.join(work, 'display')) > 0)
    with open(os.path.join(work, 'display')) as f:
        os.environ['DISPLAY'] = ':' + f.read().strip()

    logind, logind_obj = dbusmock.DBusTestCase.spawn_server_template(
        'logind', {}, stdout=subprocess.DEVNULL)
    started.append(logind)
    logind_obj.AddMethod('org.freedesktop.login1.Manager', 'GetUser', 'u', 'o',
                         'ret = "/org/freedesktop/login1/user/%d" % args[0]',
                         dbus_interface=dbusmock.MOCK_IFACE)
    session_path = logind_obj.AddSession('c1', 'seat0', dbus.UInt32(os.getuid()), 'odp', True,
                                         dbus_interface=dbusmock.MOCK_IFACE)
    dbus.SystemBus().get_object(
        'org.freedesktop.login1', f'/org/freedesktop/login1/user/{os.getuid()}').Set(
        'org.freedesktop.login1.User', 'Display',
        dbus.Struct(('c1', dbus.ObjectPath(session_path)), signature='so'),
        dbus_interface=dbus.PROPERTIES_IFACE)
    mock('org.gnome.Mutter.IdleMonitor', '/org/gnome/Mutter/IdleMonitor/Core',
         'org.gnome.Mutter.IdleMonitor', 'GetIdletime', '', 't', 'ret = dbus.UInt64(1000)')
    mock('org.gnome.ScreenSaver', '/org/gnome/ScreenSaver', 'org.gnome.ScreenSaver',
         'GetActive', '', 'b', 'ret = False')
    mock('org.freedesktop.Notifications', '/org/freedesktop/Notifications',
         'org.freedesktop.Notifications', 'GetServerInformation', '', 'ssss',
         'ret = ("n", "v", "1", "1.2")')
    manager = mock('org.gnome.SessionManager', '/org/gnome/SessionManager',
                   'org.gnome.SessionManager', 'IsInhibited', 'u', 'b', 'ret = False')

    pulse = os.path.join(runtime, 'pulse')
    os.makedirs(pulse)
    pulse_env = dict(HOME=pulse, XDG_RUNTIME_DIR=pulse, PULSE_SERVER=f'unix:{pulse}/native')
    helper('pulseaudio', '-n', '--daemonize=no', '--exit-idle-time=-1', '--use-pid-file=no',
           '--disable-shm=yes', '--load=module-null-source source_name=odp_mic',
           f'--load=module-native-protocol-unix auth-anonymous=1 socket={pulse}/native',
           HOME=pulse, XDG_RUNTIME_DIR=pulse)
    wait_for(lambda: os.path.exists(f'{pulse}/native'))
    helper('parecord', '--raw', '-d', 'odp_mic', '/dev/null', **pulse_env)
    pipewire_env = dict(XDG_RUNTIME_DIR=runtime, HOME=work)
    helper('pipewire', **pipewire_env)
    wait_for(lambda: os.path.exists(f'{runtime}/pipewire-0'))
    helper('gst-launch-1.0', 'videotestsrc', 'is-live=true', '!', 'pipewiresink', 'mode=provide',
           'stream-properties=props,media.class=Video/Source', **pipewire_env)
    wait_for(lambda: 'Video/Source' in subprocess.run(
        ['pw-cli', 'ls', 'Node'], env=dict(os.environ, **pipewire_env), capture_output=True,
        text=True).stdout)
    time.sleep(0.5)  # the recorder connected too

    look('every service answering')
    camera_scan('every service answering')
    manager.terminate()
    manager.wait()
    hung = mock('org.gnome.SessionManager', '/org/gnome/SessionManager',
                'org.gnome.SessionManager', 'IsInhibited', 'u', 'b', 'import time; time.sleep(3600)')
    look('org.gnome.SessionManager never answering')
    hung.kill()
    hung.wait()
    mock('org.gnome.SessionManager', '/org/gnome/SessionManager', 'org.gnome.SessionManager',
         'IsInhibited', 'u', 'b', 'ret = False')

    # None held by this user: every entry has to be read.
    logind_obj.AddMethod('org.freedesktop.login1.Manager', 'ListInhibitors', '', 'a(ssssuu)',
                         'ret = [("sleep", "updates", "installing", "delay", 0, 1)] * 300000',
                         dbus_interface=dbusmock.MOCK_IFACE)
    look('logind listing 300,000 inhibitors', '5')
    logind_obj.AddMethod('org.freedesktop.login1.Manager', 'ListInhibitors', '', 'a(ssssuu)',
                         'ret = []', dbus_interface=dbusmock.MOCK_IFACE)

    holder = hold_open_files(50, 19000)
    try:
        look('50 processes holding 19,000 open files each', '5')
        camera_scan('50 processes holding 19,000 open files each')
    finally:
        os.killpg(holder.pid, signal.SIGKILL)
        holder.wait()
finally:
    for process in reversed(started):
        process.kill()
        process.wait()
    dbusmock.DBusTestCase.stop_dbus(dbusmock.DBusTestCase.session_bus_pid)
    dbusmock.DBusTestCase.stop_dbus(dbusmock.DBusTestCase.system_bus_pid)
    shutil.rmtree(work, ignore_errors=True)

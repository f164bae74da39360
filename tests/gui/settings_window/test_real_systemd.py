#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# The schedule window and the units from dist/ against the distribution's own systemd user
# manager, run privately for a throwaway user (user_manager.py says how), with a private X
# display for the break window the timer opens. The Qt Test binary drives the window through
# reading the drop-ins, switching on, a new interval, switching off and a timer that fires;
# it runs as the user, beside the manager. Skips (77) where no manager can run.
#   test_real_systemd.py TEST_BINARY PROGRAM SOURCE_DIR
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import user_manager  # noqa: E402
from private_display import start_xvfb  # noqa: E402

user_manager.enter_private_mounts()

BINARY, PROGRAM, SOURCE_DIR = (os.path.abspath(a) for a in sys.argv[1:4])
FUNCTIONS = ['theManagerReadsTheDropInsAsTheWindowDoes',
             'switchingOnCountsTheIntervalFromTheSave',
             'aNewIntervalCountsFromTheSaveAndBringsNoBreak',
             'switchingOffStopsAndDisables',
             'aBreakComesAndTheNextIntervalCountsFromItsEnd']


def install(manager, work):
    '''The units as the package installs them, the service starting a copy of the built
    program; settings that let a scheduled start begin the break whatever the session does.'''
    bin_dir = os.path.join(work, 'bin')
    os.makedirs(bin_dir)
    program = shutil.copy(PROGRAM, os.path.join(bin_dir, 'odpocnik'))
    binary = shutil.copy(BINARY, os.path.join(bin_dir, os.path.basename(BINARY)))
    with open(os.path.join(SOURCE_DIR, 'dist', 'odpocnik.timer')) as f:
        manager.write_unit('odpocnik.timer', f.read())
    with open(os.path.join(SOURCE_DIR, 'dist', 'odpocnik.service.in')) as f:
        service = f.read()
    if '@ODP_INSTALLED_BINARY@' not in service:
        raise AssertionError('the service names no program')
    manager.write_unit('odpocnik.service', service.replace('@ODP_INSTALLED_BINARY@', program))
    # The test's own: what the break prints, in a file to show when something fails.
    log = os.path.join(work, 'service.log')
    open(log, 'w').close()
    os.lchown(log, manager.uid, manager.uid)
    manager.write_unit('odpocnik.service.d/test-log.conf',
                       f'[Service]\nStandardOutput=append:{log}\nStandardError=inherit\n')
    data = os.path.join(manager.home, '.local', 'share', 'odpocnik')
    os.makedirs(data)
    for name in ('odpocnik.dat', 'statistika.odn', 'aktualne.txt'):
        open(os.path.join(data, name), 'wb').close()
    settings = os.path.join(manager.home, '.config', 'odpocnik', 'odpocnik.INI')
    os.makedirs(os.path.dirname(settings))
    with open(settings, 'wb') as f:
        f.write(f'[Systemove]\r\ncesta={data}/\r\n[Limity]\r\nprestavka=60\r\n[Rozvrh]\r\n'
                'prirozena_prestavka=0\r\nnejdelsi_cekani=0\r\ncekat_pri_hovoru=0\r\n'
                'upozorneni=0\r\n'.encode())
    for path in (data, settings):
        for root, dirs, files in os.walk(os.path.dirname(path)):
            for name in dirs + files:
                manager.give(os.path.join(root, name))
        manager.give(path)
    return binary


def main():
    work = tempfile.mkdtemp(prefix='odp-systemd.')
    manager = user_manager.UserManager(work)
    xvfb = None
    try:
        xvfb, manager.display = start_xvfb(work)
        manager.start()
        print(f'systemd user manager for uid {manager.uid}, cgroup {manager.cgroup}', flush=True)
        binary = install(manager, work)
        manager.systemctl('daemon-reload')
        # What a graphical session imports into the manager; nothing the machine's own
        # environment files add for accessibility.
        # The sanitizers' options of a sanitizer build, for the break as for the test binary.
        sanitizers = {k: v for k, v in os.environ.items()
                      if k in ('ASAN_OPTIONS', 'LSAN_OPTIONS', 'UBSAN_OPTIONS')}
        manager.systemctl('set-environment', f'DISPLAY={manager.display}',
                          *(f'{k}={v}' for k, v in sanitizers.items()))
        manager.systemctl('unset-environment', 'QT_ACCESSIBILITY')
        sys.stdout.flush()
        try:
            returncode = manager.run([binary, *FUNCTIONS], check=False, timeout=150,
                                     capture=False, QT_QPA_PLATFORM='offscreen',
                                     LC_ALL='C.UTF-8', **sanitizers,
                                     ODP_SERVICE_LOG=os.path.join(work, 'service.log')).returncode
        except subprocess.TimeoutExpired:
            print('the test binary did not end', flush=True)
            returncode = 1
        if returncode != 0 or os.environ.get('ODP_SHOW_UNITS'):
            print(manager.systemctl('list-units', '--all', '--no-legend', check=False).stdout)
        if returncode != 0:
            print('--- systemctl --user status', flush=True)
            print(manager.systemctl('status', '--all', 'odpocnik.timer', 'odpocnik.service',
                                    check=False).stdout)
            log = os.path.join(work, 'service.log')
            if os.path.exists(log):
                with open(log, errors='replace') as f:
                    print('--- the service\n' + f.read()[-5000:])
            print('--- the manager\n' + manager.log())
        return returncode
    finally:
        manager.stop()
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    sys.exit(main())

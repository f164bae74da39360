# SPDX-License-Identifier: GPL-3.0-or-later
# A private X display for the D-Bus tests, and the polling they wait with.
import os
import subprocess
import time


def wait_until(condition, limit_s=10.0):
    '''Polls a condition every 50 ms for up to limit_s seconds.'''
    deadline = time.monotonic() + limit_s
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.05)
    return condition()


def start_xvfb(folder):
    '''Xvfb on a display it picks itself; returns the process and the display's name.'''
    display_file = os.path.join(folder, 'display')
    with open(display_file, 'w') as fd:
        xvfb = subprocess.Popen(
            ['Xvfb', '-displayfd', str(fd.fileno()), '-screen', '0', '1024x768x24',
             '-nolisten', 'tcp', '-noreset'], pass_fds=[fd.fileno()],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if not wait_until(lambda: os.path.getsize(display_file) > 0):
        xvfb.kill()
        xvfb.wait()
        raise AssertionError('Xvfb did not start')
    with open(display_file) as f:
        return xvfb, ':' + f.read().strip()

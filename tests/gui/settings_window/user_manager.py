# SPDX-License-Identifier: GPL-3.0-or-later
# The distribution's own systemd user manager, run privately for a throwaway user: inside a
# mount namespace of the test's own (see enter_private_mounts) the user is added to a copy of
# /etc/passwd, /run/systemd/system exists as on a machine booted with systemd, the machine's
# /run/systemd and system bus are out of sight, and the manager's log goes to a file in place
# of /dev/console. It runs in a cgroup of its own, delegated to the user, with a runtime
# folder and a home of its own, and a session bus of its own (dbus-user-session's socket).
# Nothing of it is left once stop() has run.
import os
import pwd
import shutil
import signal
import subprocess
import sys
import threading
import time

from private_display import wait_until

MARK = 'ODP_PRIVATE_MOUNTS'
SKIP = 77
MANAGER = '/usr/lib/systemd/systemd'
MASKED = ('pipewire.socket', 'pipewire.service', 'pipewire-pulse.socket', 'pipewire-pulse.service',
          'wireplumber.service', 'pulseaudio.socket', 'pulseaudio.service')


def skip(reason):
    print(f'SKIP: {reason}', flush=True)
    sys.exit(SKIP)


def enter_private_mounts():
    '''Runs this script again in a mount namespace of its own (once), or says why it cannot.'''
    if os.environ.get(MARK) == '1':
        return
    if os.geteuid() != 0:
        skip('a private systemd user manager needs root here: a throwaway user, a private '
             'mount namespace and a delegated cgroup')
    for tool in (MANAGER, '/usr/bin/unshare', '/usr/bin/setpriv', '/usr/bin/systemctl'):
        if not os.access(tool, os.X_OK):
            skip(f'{tool} is missing')
    if not os.path.exists('/usr/lib/systemd/user/dbus.socket'):
        skip('dbus-user-session is missing: the user manager would have no session bus')
    if cgroup2_mount() is None:
        skip('no unified cgroup hierarchy is mounted: no cgroup can be delegated to the manager')
    if not root_is_a_mount_point():
        skip('the root folder is no mount point (a chroot): no private mount namespace can '
             'keep the test\'s mounts from the machine\'s')
    env = dict(os.environ, **{MARK: '1'})
    os.execvpe('unshare', ['unshare', '--mount', '--propagation', 'private',
                           sys.executable, *sys.argv], env)


def root_is_a_mount_point():
    '''Whether "/" is a mount of its own, which a private mount namespace needs.'''
    with open('/proc/self/mountinfo') as f:
        return any(line.split()[4] == '/' for line in f)


def cgroup2_mount():
    '''Where the unified cgroup hierarchy is mounted, or None.'''
    with open('/proc/self/mountinfo') as f:
        for line in f:
            fields = line.split()
            dash = fields.index('-')
            if fields[dash + 1] == 'cgroup2':
                return fields[4]
    return None


def free_uid():
    '''A user number nobody has, picked by the process number so two runs at once differ;
    below the range systemd gives its dynamic users (61184 and up).'''
    for step in range(1000):
        uid = 59000 + (os.getpid() + step) % 1000
        try:
            pwd.getpwuid(uid)
        except KeyError:
            return uid
    skip('no free user number')


class UserManager:
    def __init__(self, work):
        self.work = work
        self.uid = free_uid()
        self.name = 'odptest'
        self.home = os.path.join(work, 'home')
        self.runtime = os.path.join(work, 'run')
        self.log_path = os.path.join(work, 'manager.log')
        self.console_path = os.path.join(work, 'console.log')
        self.units = os.path.join(self.home, '.config', 'systemd', 'user')
        self.cgroup = None
        self._console = None
        self.process = None
        self.display = None

    # The folders, the user, the mounts and the cgroup, then the manager itself.
    def start(self):
        os.chmod(self.work, 0o755)
        for folder in (self.home, self.runtime):
            os.makedirs(folder)
            os.lchown(folder, self.uid, self.uid)
        os.chmod(self.runtime, 0o700)
        self._mount_private_views()
        self._make_cgroup()
        self._make_user_tree()
        env = self.base_env()
        env['SYSTEMD_LOG_LEVEL'] = 'debug'
        script = (f'echo $$ > {self.cgroup}/cgroup.procs && exec setpriv --reuid={self.uid} '
                  f'--regid={self.uid} --clear-groups {MANAGER} --user --log-target=console '
                  '--log-level=debug --unit=odpocnik-test.target')
        with open(self.log_path, 'a') as log:
            self.process = subprocess.Popen(['sh', '-c', script], env=env, cwd=self.home,
                                            stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        running = lambda: self.systemctl('is-system-running', check=False).stdout.strip()
        if not wait_until(lambda: running() in ('running', 'degraded'), 30):
            raise AssertionError(f'the user manager did not start: {running()}\n{self.log()}')
        # The manager takes the bus once its daemon runs; until then the window would find
        # nobody there.
        names = ['dbus-send', '--session', '--print-reply', '--dest=org.freedesktop.DBus',
                 '/org/freedesktop/DBus', 'org.freedesktop.DBus.NameHasOwner',
                 'string:org.freedesktop.systemd1']
        if not wait_until(lambda: 'true' in self.run(names, check=False).stdout, 30):
            raise AssertionError(f'the user manager is not on its bus\n{self.log()}')

    def _mount_private_views(self):
        subprocess.run(['mount', '-t', 'tmpfs', '-o', 'mode=755', 'tmpfs', '/run/systemd'],
                       check=True)
        os.mkdir('/run/systemd/system')
        if os.path.isdir('/run/dbus'):
            subprocess.run(['mount', '-t', 'tmpfs', '-o', 'mode=755', 'tmpfs', '/run/dbus'],
                           check=True)
        for name, line in (('passwd', f'{self.name}:x:{self.uid}:{self.uid}:Odpocnik test:'
                                      f'{self.home}:/bin/sh\n'),
                           ('group', f'{self.name}:x:{self.uid}:\n')):
            copy = os.path.join(self.work, name)
            shutil.copy(f'/etc/{name}', copy)
            with open(copy, 'a') as f:
                f.write(line)
            os.chmod(copy, 0o644)
            subprocess.run(['mount', '--bind', copy, f'/etc/{name}'], check=True)
        # The manager logs to the console only when it is a terminal: a pseudo-terminal of
        # the test's own, copied into a file.
        master, slave = os.openpty()
        os.chmod(os.ttyname(slave), 0o666)
        subprocess.run(['mount', '--bind', os.ttyname(slave), '/dev/console'], check=True)
        self._console = (master, slave)
        threading.Thread(target=self._copy_console, args=(master,), daemon=True).start()

    def _copy_console(self, master):
        with open(self.console_path, 'wb') as out:
            while True:
                try:
                    chunk = os.read(master, 65536)
                except OSError:
                    return
                if not chunk:
                    return
                out.write(chunk)
                out.flush()

    def _make_cgroup(self):
        mount = cgroup2_mount()
        if mount is None:
            skip('no unified cgroup hierarchy (cgroup2) to delegate to the user manager')
        cgroup = os.path.join(mount, f'odpocnik-test.{os.getpid()}')
        try:
            os.mkdir(cgroup)
        except OSError as error:
            skip(f'no cgroup can be delegated here ({cgroup}: {error.strerror})')
        self.cgroup = cgroup
        for name in ('', 'cgroup.procs', 'cgroup.threads', 'cgroup.subtree_control'):
            os.lchown(os.path.join(cgroup, name), self.uid, self.uid)

    def _make_user_tree(self):
        os.makedirs(self.units)
        # The session bus, rather than the machine's default target; and no sound servers,
        # which the sockets of the basic target would start for the break window.
        self.write_unit('odpocnik-test.target', '[Unit]\nDescription=Test\nWants=dbus.socket\n')
        for unit in MASKED:
            os.symlink('/dev/null', os.path.join(self.units, unit))
        for root, dirs, files in os.walk(self.home):
            for name in dirs + files + ['']:
                os.lchown(os.path.join(root, name), self.uid, self.uid)

    def write_unit(self, relative, text):
        path = os.path.join(self.units, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w') as f:
            f.write(text)
        self.give(path)
        return path

    def give(self, path):
        '''Hands a path below the home, and the folders above it, to the user.'''
        while path.startswith(self.home):
            os.lchown(path, self.uid, self.uid)
            path = os.path.dirname(path)

    # Commands as the user, with the user's session.
    def base_env(self):
        env = {'HOME': self.home, 'USER': self.name, 'LOGNAME': self.name, 'SHELL': '/bin/sh',
               'PATH': '/usr/local/bin:/usr/bin:/bin', 'LANG': 'C.UTF-8',
               'XDG_RUNTIME_DIR': self.runtime,
               'DBUS_SESSION_BUS_ADDRESS': f'unix:path={self.runtime}/bus'}
        if self.display:
            env['DISPLAY'] = self.display
        return env

    def as_user(self, command):
        return ['setpriv', f'--reuid={self.uid}', f'--regid={self.uid}', '--clear-groups',
                *command]

    def run(self, command, check=True, timeout=60, capture=True, **extra_env):
        '''Runs the command as the user; without `capture` its output goes to ours as it
        comes.'''
        env = dict(self.base_env(), **extra_env)
        pipe = subprocess.PIPE if capture else None
        result = subprocess.run(self.as_user(command), env=env, cwd=self.home, text=True,
                                stdout=pipe, stderr=pipe, timeout=timeout)
        if check and result.returncode != 0:
            raise AssertionError(f'{command}: {result.returncode}\n{result.stdout}{result.stderr}')
        return result

    def systemctl(self, *args, check=True):
        return self.run(['systemctl', '--user', '--no-pager', *args], check=check)

    def show(self, unit, *properties):
        '''The properties' values as `systemctl show` prints them.'''
        args = [f'--property={name}' for name in properties]
        out = self.systemctl('show', unit, *args).stdout
        return dict(line.split('=', 1) for line in out.splitlines() if '=' in line)

    def log(self):
        text = ''
        for path in (self.log_path, self.console_path):
            if os.path.exists(path):
                with open(path, errors='replace') as f:
                    text += f.read()[-20000:]
        return text

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(30)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if self.cgroup:
            self._remove_cgroup(self.cgroup)
        if self._console:
            for fd in self._console:
                os.close(fd)
            self._console = None

    def _remove_cgroup(self, cgroup):
        '''Ends what is left in the cgroup, then removes it from the leaves up.'''
        for _ in range(100):
            pids = []
            for root, _, _ in os.walk(cgroup):
                with open(os.path.join(root, 'cgroup.procs')) as f:
                    pids += [int(p) for p in f.read().split()]
            if not pids:
                break
            for pid in pids:
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            time.sleep(0.05)
        for root, dirs, _ in sorted(os.walk(cgroup), key=lambda w: -len(w[0])):
            try:
                os.rmdir(root)
            except OSError:
                pass

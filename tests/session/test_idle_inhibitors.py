#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# The Qt Test binary of logind's inhibitors against python3-dbusmock's logind template on a
# private system bus, with a private session bus beside it where no desktop service runs.
# The binary sets the list the mock answers with itself.
#   test_idle_inhibitors.py TEST_BINARY
import os
import subprocess
import sys
import unittest

import dbusmock

BINARY = os.path.abspath(sys.argv.pop(1))


class IdleInhibitorsOnDBus(dbusmock.DBusTestCase):
    @classmethod
    def setUpClass(cls):
        cls.start_system_bus()
        cls.start_session_bus()

    def test_binary(self):
        server, _ = self.spawn_server_template('logind', {}, stdout=subprocess.DEVNULL)
        try:
            env = dict(os.environ, LC_ALL='C.UTF-8',
                       DBUS_SYSTEM_BUS_ADDRESS=os.environ['DBUS_SYSTEM_BUS_ADDRESS'],
                       DBUS_SESSION_BUS_ADDRESS=os.environ['DBUS_SESSION_BUS_ADDRESS'])
            result = subprocess.run([BINARY], env=env, stdout=subprocess.PIPE,
                                    stderr=subprocess.STDOUT, timeout=120, check=False)
            sys.stdout.write(result.stdout.decode('utf-8', 'replace'))
            self.assertEqual(result.returncode, 0)
        finally:
            server.terminate()
            server.wait()


if __name__ == '__main__':
    unittest.main(verbosity=2)

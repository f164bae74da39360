#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# A scheduled start whose sources answer with types other than they must have: every D-Bus
# question of a look, each answered by a mock (python3-dbusmock on private buses) with a
# wrong signature. The program must neither crash nor take the answer for a fact: the fact
# stays unknown (or comes from the next source), the source is not counted among those that
# answered, and the journal line names it with what it sent.
#   test_scheduled_answers.py PROGRAM
import os
import unittest
from dataclasses import dataclass, field
from typing import Callable

import dbus
import dbusmock

from scheduled_fixture import LOGIND, ScheduledStartFixture, wait_until

PREFIX = 'odpocnik --podle-rozvrhu: '
WRONG = 'odpověď jiného typu: '
MANAGER = 'org.freedesktop.login1.Manager'
USER = 'org.freedesktop.login1.User'
SESSION = 'org.freedesktop.login1.Session'
SAVERS = {'org.gnome.ScreenSaver': '/org/gnome/ScreenSaver',
          'org.freedesktop.ScreenSaver': '/org/freedesktop/ScreenSaver'}
UID = os.getuid()
# An idle block of another process of the user's, had it been read as one.
HOLDER_FIELDS = f'"idle", "slides", "presenting", "block", dbus.UInt32({UID}), dbus.UInt32(45)'
HOLDER = f'({HOLDER_FIELDS})'


@dataclass
class Case:
    name: str
    setup: Callable  # makes the source answer wrongly
    wrong: str       # how the journal names it, and what it sent instead of what it must
    says: list = field(default_factory=list)      # in the first line, the fact as unknown
    never: list = field(default_factory=list)     # in the first line, what a misreading gives
    env: dict = field(default_factory=dict)


def logind_method(method, in_signature, out_signature, code):
    return lambda t: t.logind.AddMethod(MANAGER, method, in_signature, out_signature, code,
                                        dbus_interface=dbusmock.MOCK_IFACE)


def list_inhibitors(out_signature, code):
    return logind_method('ListInhibitors', '', out_signature, code)


def display(value):
    return lambda t: t.user().Set(USER, 'Display', value, dbus_interface=dbus.PROPERTIES_IFACE)


def session_hint(**hints):
    return lambda t: t.set_session(**hints)


def without_logind_session(then):
    def setup(t):
        display(dbus.Struct(('', dbus.ObjectPath('/')), signature='so'))(t)
        then(t)
    return setup


def desktop_method(service, path, interface, method, in_signature, out_signature, code):
    return lambda t: t.mock_method(service, path, interface, method, in_signature,
                                   out_signature, code)


def screen_saver(service, method, code='ret = "ano"'):
    return desktop_method(service, SAVERS[service], service, method, '', 's', code)


def without_mutter(then):
    def setup(t):
        t.mutter_server.terminate()
        t.mutter_server.wait()
        then(t)
    return setup


def notifications_inhibited(value):
    def setup(t):
        name = 'org.freedesktop.Notifications'
        t.mock(name, '/org/freedesktop/Notifications', name).AddProperty(
            name, 'Inhibited', value, dbus_interface=dbusmock.MOCK_IFACE)
    return setup


LONG_AGO_US = 'dbus.UInt64(1)'
NOT_INHIBITED = ['nečinnost zakázána: ne']
CASES = [
    # logind's inhibitors: six fields an entry, and nothing else.
    Case('ListInhibitors a(ss)', list_inhibitors('a(ss)', 'ret = [("idle", "film")]'),
         f'{MANAGER}.ListInhibitors (a(ss) místo a(ssssuu))', NOT_INHIBITED,
         ['login1.ListInhibitors ']),
    Case('ListInhibitors aa(ssssuu)', list_inhibitors('aa(ssssuu)', f'ret = [[{HOLDER}]]'),
         f'{MANAGER}.ListInhibitors (aa(ssssuu) místo a(ssssuu))', NOT_INHIBITED,
         ['login1.ListInhibitors ']),
    Case('ListInhibitors av', list_inhibitors('av', 'ret = [dbus.String("idle")]'),
         f'{MANAGER}.ListInhibitors (av místo a(ssssuu))', NOT_INHIBITED,
         ['login1.ListInhibitors ']),
    Case('ListInhibitors a field short', list_inhibitors(
        'a(ssssu)', f'ret = [("idle", "slides", "presenting", "block", dbus.UInt32({UID}))]'),
         f'{MANAGER}.ListInhibitors (a(ssssu) místo a(ssssuu))', NOT_INHIBITED,
         ['login1.ListInhibitors ']),
    Case('ListInhibitors a field more', list_inhibitors(
        'a(ssssuus)', f'ret = [({HOLDER_FIELDS}, "x")]'),
         f'{MANAGER}.ListInhibitors (a(ssssuus) místo a(ssssuu))', NOT_INHIBITED,
         ['login1.ListInhibitors ']),
    Case('ListInhibitors nothing', list_inhibitors('', ''),
         f'{MANAGER}.ListInhibitors (nic místo a(ssssuu))', NOT_INHIBITED,
         ['login1.ListInhibitors ']),
    # Finding the user's session: a session's path, a user's path, the display's pair.
    Case('GetSession s', logind_method('GetSession', 's', 's', 'ret = "c1"'),
         f'{MANAGER}.GetSession (s místo o)', ['zdroje: logind'], env={'XDG_SESSION_ID': 'c1'}),
    Case('GetUser s', logind_method('GetUser', 'u', 's', 'ret = "1000"'),
         f'{MANAGER}.GetUser (s místo o)', ['zamčeno: ?'], ['zdroje: logind']),
    Case('Display s', display(dbus.String('c1')), f'{USER}.Display (s místo (so))',
         ['zamčeno: ?'], ['zdroje: logind']),
    Case('Display (si)', display(dbus.Struct(('c1', dbus.Int32(7)), signature='si')),
         f'{USER}.Display ((si) místo (so))', ['zamčeno: ?'], ['zdroje: logind']),
    # The session's hints, each of its own type inside GetAll's variants.
    Case('LockedHint s', session_hint(LockedHint=dbus.String('ano')),
         f'{SESSION}.LockedHint (s místo b)', ['zamčeno: ?']),
    Case('IdleHint s', session_hint(IdleHint=dbus.String('ano'),
                                    IdleSinceHint=dbus.UInt64(1)),
         f'{SESSION}.IdleHint (s místo b)', ['nečinnost: 1000 ms']),
    Case('IdleSinceHint s', session_hint(IdleHint=True, IdleSinceHint=dbus.String('1')),
         f'{SESSION}.IdleSinceHint (s místo t)', ['nečinnost: 1000 ms']),
    # The desktop's idle monitors and screen savers.
    Case('Mutter GetIdletime s', without_mutter(desktop_method(
        'org.gnome.Mutter.IdleMonitor', '/org/gnome/Mutter/IdleMonitor/Core',
        'org.gnome.Mutter.IdleMonitor', 'GetIdletime', '', 's', 'ret = "99999999"')),
         'org.gnome.Mutter.IdleMonitor.GetIdletime (s místo t)', ['MIT-SCREEN-SAVER'],
         ['nečinnost: 99999999 ms', 'org.gnome.Mutter.IdleMonitor ']),
    *(Case(f'{service} GetActive s',
           without_logind_session(screen_saver(service, 'GetActive')),
           f'{service}.GetActive (s místo b)', ['zamčeno: ?'], [f'{service} (zámek)'])
      for service in SAVERS),
    Case('GetSessionIdleTime s', without_mutter(screen_saver(
        'org.freedesktop.ScreenSaver', 'GetSessionIdleTime', 'ret = "99999999"')),
         'org.freedesktop.ScreenSaver.GetSessionIdleTime (s místo u)', ['nečinnost: ?'],
         ['(nečinnost) '], env={'XDG_SESSION_TYPE': 'wayland'}),
    # Idle inhibitors of the desktop and do not disturb.
    Case('IsInhibited s', desktop_method(
        'org.gnome.SessionManager', '/org/gnome/SessionManager', 'org.gnome.SessionManager',
        'IsInhibited', 'u', 's', 'ret = "ano"'),
         'org.gnome.SessionManager.IsInhibited (s místo b)', NOT_INHIBITED,
         ['org.gnome.SessionManager (nečinnost zakázána)']),
    Case('HasInhibit s', desktop_method(
        'org.freedesktop.PowerManagement', '/org/freedesktop/PowerManagement/Inhibit',
        'org.freedesktop.PowerManagement.Inhibit', 'HasInhibit', '', 's', 'ret = "ano"'),
         'org.freedesktop.PowerManagement.Inhibit.HasInhibit (s místo b)', NOT_INHIBITED,
         ['org.freedesktop.PowerManagement (nečinnost zakázána)']),
    Case('HasInhibition s', desktop_method(
        'org.kde.Solid.PowerManagement.PolicyAgent', '/org/kde/Solid/PowerManagement/PolicyAgent',
        'org.kde.Solid.PowerManagement.PolicyAgent', 'HasInhibition', 'u', 's', 'ret = "ano"'),
         'org.kde.Solid.PowerManagement.PolicyAgent.HasInhibition (s místo b)', NOT_INHIBITED,
         ['org.kde.Solid.PowerManagement.PolicyAgent (nečinnost zakázána)']),
    Case('Notifications Inhibited s', notifications_inhibited(dbus.String('ano')),
         'org.freedesktop.Notifications.Inhibited (s místo b)', ['nerušit: ne'],
         ['org.freedesktop.Notifications (nerušit)']),
]


class WrongAnswersOnDBus(ScheduledStartFixture):
    def user(self):
        return self.get_dbus(system_bus=True).get_object(
            LOGIND, f'/org/freedesktop/login1/user/{UID}')

    def mock_method(self, name, path, interface, method, in_signature, out_signature, code):
        self.mock(name, path, interface).AddMethod(interface, method, in_signature,
                                                   out_signature, code,
                                                   dbus_interface=dbusmock.MOCK_IFACE)

    def first_line(self, process):
        def line():
            return next((l for l in self.log_of(process).splitlines() if l.startswith(PREFIX)),
                        None)
        self.assertTrue(wait_until(lambda: line() or process.poll() is not None, 15))
        self.assertTrue(wait_until(line, 1),
                        f'ended with {process.returncode} before a line:\n{self.log_of(process)}')
        return line()

    def check(self, case):
        case.setup(self)
        process = self.start('--podle-rozvrhu', **case.env)
        line = self.first_line(process)
        # Still looking, waiting or showing the break: whichever, not killed by a signal.
        self.assertFalse(process.poll() is not None and process.returncode != 0,
                         self.log_of(process))
        wrong = line[line.find(WRONG) + len(WRONG):] if WRONG in line else ''
        self.assertIn(case.wrong, wrong, line)
        for text in case.says:
            self.assertIn(text, line)
        sources = line[line.find('zdroje: '):]
        for text in case.never:
            self.assertNotIn(text, line if text.startswith('nečinnost') else sources)


def each_case(case):
    return lambda self: self.check(case)


for number, case in enumerate(CASES):
    setattr(WrongAnswersOnDBus, f'test_{number:02}_{case.name.replace(" ", "_")}',
            each_case(case))


if __name__ == '__main__':
    unittest.main(verbosity=2)

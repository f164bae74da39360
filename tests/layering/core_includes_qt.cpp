// SPDX-License-Identifier: GPL-3.0-or-later
// Must not compile: the core links no Qt.
#include <QObject>

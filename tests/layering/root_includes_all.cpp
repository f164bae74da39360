// SPDX-License-Identifier: GPL-3.0-or-later
// Compiles: the composition root sees every layer. Proves the probes above fail for their
// layer, not for a fault of the probe itself.
#include "app/commands.h"
#include "core/files/settings.h"
#include "gui/main_window/Unit6.h"
#include "session/desktop_session.h"

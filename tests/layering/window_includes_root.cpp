// SPDX-License-Identifier: GPL-3.0-or-later
// Must not compile: nothing below the composition root reaches up into it.
#include "app/commands.h"

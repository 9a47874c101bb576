// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AppIdentity.h"

namespace orv {

// The program's identity, named here and nowhere else: settings paths,
// MIME type, desktop entry and file names all follow from it.
const CAppIdentity& ProgramIdentity();

// Gives the framework the program's identity and Qt its organisation and
// application names (the settings paths). Safe to call more than once;
// before or after the application object is made.
void InstallProgramIdentity();

}  // namespace orv

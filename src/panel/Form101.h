// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DialogTemplate.h"

namespace orv {

// Form 101: every control of the programmer panel with its id, kind,
// caption, position and size in dialog units, in Tab order.
const DlgTemplate& Form101();

// The entries of the two type lists; an entry's index is the type value.
// Translated where shown, in the view's context.
extern const char* const kReverbTypes[8];
extern const char* const kChorusTypes[8];

}  // namespace orv

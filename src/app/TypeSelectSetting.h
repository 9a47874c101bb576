// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GsMessages.h"

class QSettings;

namespace orv {

// How the reverb and chorus types go to the module, kept in the program's
// settings under "Settings/TypeSelect" as "cc", "gs" or "both".
extern const char* const kTypeSelectKey;  // "Settings/TypeSelect"

// The kept way. With none kept: both for a profile that holds nothing yet
// (a first start), the controllers for one that holds other settings: the
// program sent those before the choice was there, and keeps sending them
// until the user chooses. A kept text that is none of the three counts as
// none kept.
GsTypeSelect ReadTypeSelectSetting(const QSettings& profile);
void WriteTypeSelectSetting(QSettings& profile, GsTypeSelect select);
// At the window's start: ReadTypeSelectSetting, and on a first start the
// choice written, so that the profile's later settings do not turn it into
// an old profile's.
GsTypeSelect TakeTypeSelectSetting(QSettings& profile);

// The program's own settings store, the one the window keeps its settings
// in; the controllers when it cannot be read.
GsTypeSelect ReadTypeSelectSetting();

}  // namespace orv

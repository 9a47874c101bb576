// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

class QSettings;

namespace orv {

// The GS device identifier that the program's data sets carry, kept in the
// program's settings (not in the settings file) under "Settings/DeviceId" as
// the device shows it: "1" to "32", or "all" for the broadcast.
extern const char* const kDeviceIdKey;  // "Settings/DeviceId"

// The kept identifier as the byte on the wire; 10 (17) when none is kept or
// the kept text is no identifier.
uint8_t ReadDeviceIdSetting(const QSettings& profile);
void WriteDeviceIdSetting(QSettings& profile, uint8_t deviceByte);

// The program's own settings store, the one the window keeps its settings in.
uint8_t ReadDeviceIdSetting();

}  // namespace orv

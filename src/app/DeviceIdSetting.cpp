// SPDX-License-Identifier: GPL-3.0-or-later
#include "DeviceIdSetting.h"

#include "GsMessages.h"
#include "ProfileStore.h"
#include "ProgramIdentity.h"
#include "Prompts.h"

#include <QSettings>

namespace orv {

// Keeps the device byte in the settings as its display text, converted on each read and write; the
// overload without arguments opens the program's own store first.
const char* const kDeviceIdKey = "Settings/DeviceId";

uint8_t ReadDeviceIdSetting(const QSettings& profile)
{
    const QString text = profile.value(QString::fromLatin1(kDeviceIdKey)).toString();
    // A missing key reads as an empty text, and a text that yields no byte falls back to
    // kGsDeviceId.
    return GsDeviceByteFromText(text.toStdString()).value_or(kGsDeviceId);
}

void WriteDeviceIdSetting(QSettings& profile, uint8_t deviceByte)
{
    profile.setValue(QString::fromLatin1(kDeviceIdKey), QString::fromStdString(GsDeviceIdText(deviceByte)));
    profile.sync();
}

uint8_t ReadDeviceIdSetting()
{
    const CAppIdentity& identity = ProgramIdentity();
    const auto profile = OpenProfileStore(identity.strOrganization, identity.strAppName);
    return profile ? ReadDeviceIdSetting(*profile) : kGsDeviceId;
}

}  // namespace orv

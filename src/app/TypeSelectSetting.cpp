// SPDX-License-Identifier: GPL-3.0-or-later
#include "TypeSelectSetting.h"

#include "ProfileStore.h"
#include "ProgramIdentity.h"

#include <QSettings>

namespace orv {

// Keeps the type select as text, with a default that depends on whether the profile holds any key.
// TakeTypeSelectSetting must therefore run before other settings are written: a first key of
// another kind would turn the default from Both to Controllers.
const char* const kTypeSelectKey = "Settings/TypeSelect";

namespace {

std::optional<GsTypeSelect> KeptTypeSelect(const QSettings& profile)
{
    return GsTypeSelectFromText(profile.value(QString::fromLatin1(kTypeSelectKey)).toString().toStdString());
}

}  // namespace

GsTypeSelect ReadTypeSelectSetting(const QSettings& profile)
{
    if (const std::optional<GsTypeSelect> kept = KeptTypeSelect(profile)) return *kept;
    // A profile whose only key is an unreadable type select is not empty, so it gives Controllers.
    return profile.allKeys().isEmpty() ? GsTypeSelect::Both : GsTypeSelect::Controllers;
}

void WriteTypeSelectSetting(QSettings& profile, GsTypeSelect select)
{
    profile.setValue(QString::fromLatin1(kTypeSelectKey), QString::fromStdString(GsTypeSelectText(select)));
    profile.sync();
}

GsTypeSelect TakeTypeSelectSetting(QSettings& profile)
{
    const GsTypeSelect select = ReadTypeSelectSetting(profile);
    // A profile with other settings is left unwritten and goes on reading as Controllers.
    if (!KeptTypeSelect(profile) && profile.allKeys().isEmpty()) WriteTypeSelectSetting(profile, select);
    return select;
}

GsTypeSelect ReadTypeSelectSetting()
{
    const CAppIdentity& identity = ProgramIdentity();
    const auto profile = OpenProfileStore(identity.strOrganization, identity.strAppName);
    // A store that cannot be read is there all the same: no first start.
    return profile ? ReadTypeSelectSetting(*profile) : GsTypeSelect::Controllers;
}

}  // namespace orv

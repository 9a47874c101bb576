// SPDX-License-Identifier: GPL-3.0-or-later
#include "RememberedPorts.h"

#include "ProfileStore.h"

#include <QSettings>

namespace orv {

// Keeps the last chosen port names in the profile, opened anew by each call, where a profile that
// cannot be opened reads as no choice and drops a write.
QString RememberedOutputPort()
{
    const auto profile = OpenCurrentProfile();
    return profile ? profile->value(QString::fromLatin1(kOutputPortKey)).toString() : QString();
}

void RememberOutputPort(const QString& name)
{
    auto profile = OpenCurrentProfile();
    if (!profile || profile->value(QString::fromLatin1(kOutputPortKey)).toString() == name) return;
    profile->setValue(QString::fromLatin1(kOutputPortKey), name);
    profile->sync();
}

std::optional<std::string> RememberedInputPort()
{
    const auto profile = OpenCurrentProfile();
    const QString key = QString::fromLatin1(kInputPortKey);
    // A stored empty name is itself a choice, so the key's presence decides and not its value; the
    // value alone could not tell the two apart.
    if (!profile || !profile->contains(key)) return std::nullopt;
    return profile->value(key).toString().toStdString();
}

void RememberInputPort(const std::string& name)
{
    if (auto profile = OpenCurrentProfile()) {
        profile->setValue(QString::fromLatin1(kInputPortKey), QString::fromStdString(name));
        profile->sync();
    }
}

}  // namespace orv

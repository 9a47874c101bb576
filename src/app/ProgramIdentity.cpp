// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramIdentity.h"

#include <QCoreApplication>

namespace orv {

const CAppIdentity& ProgramIdentity()
{
    static const CAppIdentity identity = {
        QStringLiteral("Local AppWizard-Generated Applications"),
        QStringLiteral("OrvaneProg"),
        QStringLiteral("org.orvaneprog.OrvaneProg"),
        QStringLiteral(".orv"),
        QStringLiteral("OrvaneProg.Document"),
        QT_TRANSLATE_NOOP("orv::COrvaneProgDoc", "Orvane Save (*.orv)"),
        "orv::COrvaneProgDoc",
    };
    return identity;
}

void InstallProgramIdentity()
{
    const CAppIdentity& identity = ProgramIdentity();
    SetAppIdentity(identity);
    QCoreApplication::setOrganizationName(identity.strOrganization);
    QCoreApplication::setApplicationName(identity.strAppName);
}

}  // namespace orv

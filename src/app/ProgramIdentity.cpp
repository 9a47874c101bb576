// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramIdentity.h"

#include <QCoreApplication>

namespace orv {

const CAppIdentity& ProgramIdentity()
{
    // The registry key on Windows; a folder named after the program
    // elsewhere (~/.config/OrvaneProg), where the key's words were once used.
#ifdef Q_OS_WIN
    static const QString organization = QStringLiteral("Local AppWizard-Generated Applications");
    static const QString former;
#else
    static const QString organization = QStringLiteral("OrvaneProg");
    static const QString former = QStringLiteral("Local AppWizard-Generated Applications");
#endif
    static const CAppIdentity identity = {
        organization,
        QStringLiteral("OrvaneProg"),
        QStringLiteral("org.orvaneprog.OrvaneProg"),
        QStringLiteral(".orv"),
        QStringLiteral("OrvaneProg.Document"),
        QT_TRANSLATE_NOOP("orv::COrvaneProgDoc", "Orvane settings (*.orv)"),
        "orv::COrvaneProgDoc",
        former,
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace orv {

// Picks the first UI language that has a program translation in one of the folders, tried in their
// given order. At most one program translation is installed, with Qt's own for that language
// beside it when that loads.
QStringList ProgramTranslationFolders()
{
    const QDir binDir(QCoreApplication::applicationDirPath());
    return {binDir.filePath(QStringLiteral("../share/orvaneprog/translations")),
            binDir.filePath(QStringLiteral("translations"))};
}

void InstallTranslations(QCoreApplication& app, const QStringList& folders)
{
    // The user's languages in order; English is the source, so a user who
    // puts it before a shipped language gets English.
    for (const QString& name : QLocale().uiLanguages()) {
        const QLocale language(name);
        if (language.language() == QLocale::English || language.language() == QLocale::C) return;
        auto* own = new QTranslator(&app);
        for (const QString& folder : folders) {
            // The locale's shorter names are tried too: de_AT can be served by orvaneprog_de.qm.
            // After a failure the same translator tries the next folder.
            if (!own->load(language, QStringLiteral("orvaneprog"), QStringLiteral("_"), folder)) continue;
            QCoreApplication::installTranslator(own);
            auto* qt = new QTranslator(&app);
            if (qt->load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
                QCoreApplication::installTranslator(qt);
            else
                delete qt;
            return;
        }
        // Otherwise the unused translator would live on as the application's child.
        delete own;
    }
}

}  // namespace orv

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class QCoreApplication;

namespace orv {

// Loads the program's translation and Qt's own for the user's UI languages
// (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG), first match wins; English, the
// source language, when none is shipped. Call once, after the application
// object exists and before the first text is made.
//
// The program's .qm files are looked for in the given folders, first match
// wins.
void InstallTranslations(QCoreApplication& app, const QStringList& folders);
// The folders of the running program: the data folder of its prefix
// (PREFIX/share/orvaneprog/translations), then "translations" beside the
// binary, where a build puts them, so an uninstalled build speaks the same
// languages.
QStringList ProgramTranslationFolders();

}  // namespace orv

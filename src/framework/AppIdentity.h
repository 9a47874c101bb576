// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace orv {

// Who the program is, for the framework's settings, boxes, recovery copies
// and file dialogs. The program fills it once at its start (SetAppIdentity),
// before anything reads it; the framework never names the program itself.
struct CAppIdentity {
    QString strOrganization;  // the settings folder
    QString strAppName;       // the settings file, the box caption, the state folder
    QString strDesktopId;     // the desktop entry's name, also the icon's
    QString strExtension;     // the documents' file extension, with its dot
    QString strFileTypeId;    // the documents' registered file type
    // The file dialogs' filter for documents, untranslated, and the context
    // its translation is found in.
    const char* pszFilterName = "";
    const char* pszFilterContext = "";
    // Where the settings folder was before (empty: nowhere else): a store
    // found there, and none in strOrganization, is moved once.
    QString strFormerOrganization;
};

void SetAppIdentity(const CAppIdentity& identity);
// Empty fields until the program has set it.
const CAppIdentity& AppIdentity();

}  // namespace orv

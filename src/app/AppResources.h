// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CFrameWnd.h"
#include "DialogTemplate.h"

#include <vector>

namespace orv {

enum : int {
    IDR_MAINFRAME = 128,     // menu, accelerators, icon, document template string
    IDR_ORVANETYPE = 129,    // the settings file's icon
    IDD_ABOUTBOX = 100,
    IDC_ABOUT_HOMEPAGE = 1200,  // the About box's homepage line
    IDC_ABOUT_VERSION = 1201,   // the About box's version line
    IDS_AFX_APP_TITLE = 57344,
    ID_FILE_EXPORT_SETUP = 32771,  // File > Export Setup...
    ID_FILE_IMPORT_SETUP = 32772,  // File > Import Setup...
    ID_VIEW_STATUS_BAR = 32773,    // View > Status Bar
    ID_DEVICE_FIND = 32774,        // Device > Find Device...
    ID_DEVICE_GET_SETUP = 32775,   // Device > Get Setup from Device
    ID_DEVICE_VERIFY = 32776,      // Device > Verify Setup
    ID_DEVICE_FOLLOW = 32777,      // Device > Follow Input
};

// String 128: the document template's seven fields, the file type's from
// the program's identity.
QString DocTemplateString();

const std::vector<MenuDef>& MainMenu();
const std::vector<AccelDef>& MainAccelerators();
const DlgTemplate& AboutBox();

}  // namespace orv

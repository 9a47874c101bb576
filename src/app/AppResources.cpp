// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppResources.h"

#include "CWinApp.h"
#include "ProgramIdentity.h"
#include "Version.h"

#include <QCoreApplication>

namespace orv {

// Holds the fixed data the main window and the About box are built from, plus the document
// template string. Menu, accelerators and dialog template are function-local statics: built on the
// first call, returned by const reference and valid until the program ends, while the string is
// put together anew on each call. Texts inside QT_TRANSLATE_NOOP are merely marked, so the tables
// hold the English source text, and whoever shows it must look it up under the context named
// beside it.
QString DocTemplateString()
{
    const CAppIdentity& identity = ProgramIdentity();
    // The seven fields are split by newlines: the second is empty, and the identity fills the
    // fourth to sixth. Arguments handed over in one arg() call are replaced in a single pass, so a
    // '%2' inside a value would stay as it is.
    return QStringLiteral("Orvane Programmer\n\nOrvane settings\n%1\n%2\n%3\nOrvane settings")
        .arg(QString::fromLatin1(identity.pszFilterName), identity.strExtension, identity.strFileTypeId);
}

// A key shown after the tab in a label is text and binds nothing; it has to be kept in step with
// MainAccelerators() by hand.
const std::vector<MenuDef>& MainMenu()
{
    static const std::vector<MenuDef> menu = {
        {QT_TRANSLATE_NOOP("orv::CMainFrame", "&File"),
         {
             {QT_TRANSLATE_NOOP("orv::CMainFrame", "&Open...\tCtrl+O"), ID_FILE_OPEN},
             {QT_TRANSLATE_NOOP("orv::CMainFrame", "&Save\tCtrl+S"), ID_FILE_SAVE},
             {QT_TRANSLATE_NOOP("orv::CMainFrame", "Save &As..."), ID_FILE_SAVE_AS},
             {QT_TRANSLATE_NOOP("orv::CMainFrame", "&Import Setup..."), ID_FILE_IMPORT_SETUP},
             {QT_TRANSLATE_NOOP("orv::CMainFrame", "&Export Setup..."), ID_FILE_EXPORT_SETUP},
             {nullptr, 0},
             {QT_TRANSLATE_NOOP("orv::CMainFrame", "Recent File"), ID_FILE_MRU_FILE1, true},
             {nullptr, 0},
             {QT_TRANSLATE_NOOP("orv::CMainFrame", "E&xit"), ID_APP_EXIT},
         }},
        {QT_TRANSLATE_NOOP("orv::CMainFrame", "&View"),
         {{QT_TRANSLATE_NOOP("orv::CMainFrame", "&Status Bar"), ID_VIEW_STATUS_BAR}}},
        // Input Port and Device ID come before Find Device... (CInputPortMenu, CDeviceIdMenu).
        {QT_TRANSLATE_NOOP("orv::CMainFrame", "&Device"),
         {{QT_TRANSLATE_NOOP("orv::CMainFrame", "&Find Device..."), ID_DEVICE_FIND},
          {QT_TRANSLATE_NOOP("orv::CMainFrame", "&Get Setup from Device"), ID_DEVICE_GET_SETUP},
          {QT_TRANSLATE_NOOP("orv::CMainFrame", "&Verify Setup"), ID_DEVICE_VERIFY},
          {QT_TRANSLATE_NOOP("orv::CMainFrame", "F&ollow Input"), ID_DEVICE_FOLLOW}}},
        {QT_TRANSLATE_NOOP("orv::CMainFrame", "&Help"), {{QT_TRANSLATE_NOOP("orv::CMainFrame", "&About Orvane Programmer..."), ID_APP_ABOUT}}},
    };
    return menu;
}

// The edit keys are left to the panel's entries, where they cut, copy and
// paste; elsewhere nothing answers them.
const std::vector<AccelDef>& MainAccelerators()
{
    // Ctrl+O and Ctrl+S repeat commands of the File menu; ID_FILE_NEW has a key here but no entry
    // in MainMenu().
    static const std::vector<AccelDef> accelerators = {
        {QKeySequence(Qt::CTRL | Qt::Key_N), ID_FILE_NEW},
        {QKeySequence(Qt::CTRL | Qt::Key_O), ID_FILE_OPEN},
        {QKeySequence(Qt::CTRL | Qt::Key_S), ID_FILE_SAVE},
    };
    return accelerators;
}

// Items give x, y, width and height in the template's units. The long lines end at 40 + 188 = 228,
// as does the button at 178 + 50, inside the width of 235.
const DlgTemplate& AboutBox()
{
    // The version line's %1 is filled in by CAboutDialog; the copyright
    // holder's name and the address stay as they are in every language.
    static const DlgTemplate box{
        QT_TRANSLATE_NOOP("orv::CAboutDialog", "About OrvaneProg"),
        235,
        84,
        {
            {ControlKind::Icon, IDR_MAINFRAME, nullptr, 11, 17, 20, 20},
            {ControlKind::LabelLeft, IDC_ABOUT_VERSION, QT_TRANSLATE_NOOP("orv::CAboutDialog", "Orvane Programmer Version %1"),
             40, 10, 130, 8},
            {ControlKind::LabelLeft, 0, ORVANEPROG_COPYRIGHT, 40, 26, 188, 8},
            {ControlKind::LabelLeft, 0,
             QT_TRANSLATE_NOOP("orv::CAboutDialog",
                               "This program is free software under the GNU General Public License, version 3 or later, "
                               "and comes with no warranty."),
             40, 40, 188, 24},
            {ControlKind::LabelLeft, IDC_ABOUT_HOMEPAGE, ORVANEPROG_HOMEPAGE, 40, 66, 188, 10},
            {ControlKind::DefPushButton, 1, QT_TRANSLATE_NOOP("orv::CAboutDialog", "OK"), 178, 7, 50, 14},
        },
        "orv::CAboutDialog"};
    return box;
}

}  // namespace orv

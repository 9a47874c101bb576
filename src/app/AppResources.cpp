#include "AppResources.h"

#include "CWinApp.h"
#include "Version.h"

namespace orv {

const char* const kAppTitle = "OrvaneProg";
const char* const kDocTemplateString =
    "Orvane Programmer\n\nOrvane Save\nOrvane Save (*.orv)\n.orv\nOrvaneProg.Document\nOrvane Save";

const std::vector<MenuDef>& MainMenu()
{
    static const std::vector<MenuDef> menu = {
        {"&File",
         {
             {"&Open...\tCtrl+O", ID_FILE_OPEN},
             {"&Save\tCtrl+S", ID_FILE_SAVE},
             {"Save &As...", ID_FILE_SAVE_AS},
             {"&Import Setup...", ID_FILE_IMPORT_SETUP},
             {"&Export Setup...", ID_FILE_EXPORT_SETUP},
             {nullptr, 0},
             {"Recent File", ID_FILE_MRU_FILE1, true},
             {nullptr, 0},
             {"E&xit", ID_APP_EXIT},
         }},
        {"&Help", {{"&About Orvane Programmer...", ID_APP_ABOUT}}},
    };
    return menu;
}

// The edit keys are left to the panel's entries, where they cut, copy and
// paste; elsewhere nothing answers them.
const std::vector<AccelDef>& MainAccelerators()
{
    static const std::vector<AccelDef> accelerators = {
        {QKeySequence(Qt::CTRL | Qt::Key_N), ID_FILE_NEW},
        {QKeySequence(Qt::CTRL | Qt::Key_O), ID_FILE_OPEN},
        {QKeySequence(Qt::CTRL | Qt::Key_S), ID_FILE_SAVE},
    };
    return accelerators;
}

const DlgTemplate& AboutBox()
{
    static const DlgTemplate box{
        "About OrvaneProg",
        235,
        84,
        {
            {ControlKind::Icon, IDR_MAINFRAME, nullptr, 11, 17, 20, 20},
            {ControlKind::LabelLeft, 0, "Orvane Programmer Version " ORVANEPROG_VERSION, 40, 10, 130, 8},
            {ControlKind::LabelLeft, 0, ORVANEPROG_COPYRIGHT, 40, 26, 188, 8},
            {ControlKind::LabelLeft, 0,
             "This program is free software under the GNU General Public License, version 3 or later, "
             "and comes with no warranty.",
             40, 40, 188, 24},
            {ControlKind::LabelLeft, IDC_ABOUT_HOMEPAGE, ORVANEPROG_HOMEPAGE, 40, 66, 188, 10},
            {ControlKind::DefPushButton, 1, "OK", 178, 7, 50, 14},
        }};
    return box;
}

}  // namespace orv

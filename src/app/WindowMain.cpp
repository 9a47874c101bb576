// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowMain.h"

#include "CMidiStartup.h"
#include "COrvaneProgApp.h"
#include "CWinApp.h"
#include "ProgramIdentity.h"
#include "RegularFile.h"
#include "Translations.h"
#include "WidgetPrompts.h"

#include <QApplication>
#include <QIcon>

// The one symbol the module shows: everything else in it is its own.
extern "C" __attribute__((visibility("default"))) int OrvaneProgWindowMain(int argc, char* argv[],
                                                                        orv::MidiOutputCreator createMidi)
{
    // Only the window thread takes the end signals: every thread started
    // from here on (Qt's, the MIDI system's) has them blocked, until the
    // application takes them (CWinApp::EnableSignalClose).
    orv::CWinApp::BlockEndSignals();
    // Opened once the window is shown (see COrvaneProgApp::InitInstance).
    orv::CMidiStartup midi(createMidi);
    QApplication qapp(argc, argv);
    // Without the switches Qt took for itself; file names may be no UTF-8:
    // their bytes are kept (QApplication's own arguments would replace them).
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << orv::DecodeFileName(QByteArray(argv[i]));
    orv::InstallProgramIdentity();
    orv::InstallTranslations(qapp, orv::ProgramTranslationFolders());
    QGuiApplication::setDesktopFileName(orv::ProgramIdentity().strDesktopId);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/orvaneprog.png")));

    orv::InstallWidgetPrompts();

    int code = 0;
    {
        orv::COrvaneProgApp app(arguments);
        app.SetMidiStartup(&midi);
        code = app.Run();
    }
    return code;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "CConsoleCommands.h"
#include "CMidiStartup.h"
#include "COrvaneProgApp.h"
#include "CWinApp.h"
#include "DeviceLink.h"
#include "MidiOutput.h"
#include "MidiOutputFactory.h"
#include "ProgramIdentity.h"
#include "RegularFile.h"
#include "Translations.h"
#include "WidgetPrompts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// The commands without a window need no display: no QApplication, and a
// MIDI client only for the commands that send or list.
int RunConsoleCommand(int argc, char* argv[], const QStringList& arguments)
{
    QCoreApplication core(argc, argv);
    orv::InstallProgramIdentity();
    orv::InstallTranslations(core, orv::ProgramTranslationFolders());
    std::unique_ptr<orv::CMidiOutput> midi;
    orv::CDeviceLink link;
    int code = orv::CConsoleCommands(arguments, link, [&midi]() -> orv::CMidiOutput& {
                   if (!midi) midi = orv::CreateMidiOutput();
                   return *midi;
               }).Run();
    // --send has flushed before it spoke; closing flushes whatever is left.
    link.SetOutput(nullptr);
    midi.reset();
    return code;
}

}  // namespace

int main(int argc, char* argv[])
{
    QStringList arguments;
    // File names may be no UTF-8; their bytes are kept (QApplication's
    // own arguments would replace them).
    for (int i = 0; i < argc; ++i) arguments << orv::DecodeFileName(QByteArray(argv[i]));
    // A MIDI system the program does not know is said at once, not guessed.
    if (std::string api; !orv::CheckMidiApiSetting(api)) {
        std::fprintf(stderr, "orvaneprog: ORVANEPROG_MIDI_API must be alsa, jack or none, not '%s'\n", api.c_str());
        return 2;
    }
    if (orv::CConsoleCommands::IsConsoleCommand(arguments)) return RunConsoleCommand(argc, argv, arguments);

    // Only the window thread takes the end signals: every thread started
    // from here on (Qt's, the MIDI system's) has them blocked, until the
    // application takes them (CWinApp::EnableSignalClose).
    orv::CWinApp::BlockEndSignals();
    // Opened once the window is shown (see COrvaneProgApp::InitInstance).
    orv::CMidiStartup midi;
    QApplication qapp(argc, argv);
    // Without the switches Qt took for itself.
    arguments.clear();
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

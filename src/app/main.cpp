#include "CConsoleCommands.h"
#include "COrvaneProgApp.h"
#include "MidiOutput.h"
#include "RtMidiOutput.h"
#include "WidgetPrompts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>

#include <memory>

namespace {

void SetApplicationNames()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
    QCoreApplication::setApplicationName(QStringLiteral("OrvaneProg"));
}

// The commands without a window need no display: no QApplication, and a
// MIDI client only for the commands that send or list.
int RunConsoleCommand(int argc, char* argv[])
{
    QCoreApplication core(argc, argv);
    SetApplicationNames();
    std::unique_ptr<orv::CRtMidiOutput> midi;
    int code = orv::CConsoleCommands(QCoreApplication::arguments(), [&midi]() -> orv::CMidiOutput& {
                   if (!midi) midi = std::make_unique<orv::CRtMidiOutput>();
                   return *midi;
               }).Run();
    // --send has flushed before it spoke; closing flushes whatever is left.
    midi.reset();
    return code;
}

}  // namespace

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    if (orv::CConsoleCommands::IsConsoleCommand(arguments)) return RunConsoleCommand(argc, argv);

    QApplication qapp(argc, argv);
    SetApplicationNames();
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orvaneprog.OrvaneProg"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/orvaneprog.png")));

    orv::CRtMidiOutput midi;
    orv::SetMidiOutput(&midi);
    orv::InstallWidgetPrompts();

    int code = 0;
    {
        orv::COrvaneProgApp app(QApplication::arguments());
        code = app.Run();
    }
    orv::SetMidiOutput(nullptr);
    return code;
}

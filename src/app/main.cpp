#include "COrvaneProgApp.h"
#include "MidiOutput.h"
#include "RtMidiOutput.h"
#include "WidgetPrompts.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication qapp(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
    QApplication::setApplicationName(QStringLiteral("OrvaneProg"));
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

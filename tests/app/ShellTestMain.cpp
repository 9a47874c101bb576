// SPDX-License-Identifier: GPL-3.0-or-later
// The shell tests need one QApplication. Started as
//     app_shell_tests --send-request NAME HEX
// the program is instead the other process of an open request: it writes
// the bytes HEX to the local socket NAME and ends; and with
//     app_shell_tests --modified-program FILE [--close]
// it is the program itself, started on FILE (recorded MIDI, prompts
// answered with their defaults), whose user types 7 as the test program and
// so modifies the document; it prints "ready" and runs until it is ended.
// With --close the user then closes the window and the real save prompt
// stays open, unanswered.

#include "CFrameWnd.h"
#include "COrvaneProgApp.h"
#include "MidiOutput.h"
#include "OrvaneProgDoc.h"
#include "OrvaneProgView.h"
#include "PanelIds.h"
#include "ProgramIdentity.h"
#include "RecordingMidiOutput.h"
#include "WidgetPrompts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QLocalSocket>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {

int SendRequest(const char* name, const char* hex)
{
    QLocalSocket socket;
    socket.connectToServer(QString::fromLocal8Bit(name));
    if (!socket.waitForConnected(5000)) return 2;
    socket.write(QByteArray::fromHex(hex));
    if (!socket.waitForBytesWritten(5000)) return 3;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(5000);
    return 0;
}

int RunModifiedProgram(const char* file, bool bClose)
{
    orv::InstallProgramIdentity();
    orv::CRecordingMidiOutput out{{"Port A"}};
    int code = 0;
    {
        orv::COrvaneProgApp app({QStringLiteral("orvaneprog"), QString::fromLocal8Bit(file)});
        app.DeviceLink().SetOutput(&out);
        QTimer::singleShot(0, [&app, bClose] {
            auto* edit = app.View()->Item<QLineEdit>(orv::IDC_EDIT_TEST_PATCH);
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, QStringLiteral("7"));
            if (bClose) {
                orv::InstallWidgetPrompts();
                // Said from inside the prompt's own loop.
                QTimer::singleShot(100, [] {
                    std::printf(QApplication::activeModalWidget() ? "ready\n" : "no prompt\n");
                    std::fflush(stdout);
                });
                app.m_pMainWnd->close();
                return;
            }
            std::printf(app.Document()->IsModified() ? "ready\n" : "not modified\n");
            std::fflush(stdout);
        });
        code = app.Run();
    }
    return code;
}

}  // namespace

int main(int argc, char** argv)
{
    // The tests compare English texts, the system's reasons (strerror)
    // among them, whatever the machine's language.
    qputenv("LANGUAGE", "en");
    if (argc == 4 && std::strcmp(argv[1], "--send-request") == 0) {
        QCoreApplication app(argc, argv);
        return SendRequest(argv[2], argv[3]);
    }
    if (argc >= 3 && std::strcmp(argv[1], "--modified-program") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return RunModifiedProgram(argv[2], argc == 4 && std::strcmp(argv[3], "--close") == 0);
    }
    // Widget tests run offscreen, also when CTest lists them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    orv::InstallProgramIdentity();
    return RUN_ALL_TESTS();
}

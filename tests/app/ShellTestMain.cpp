// The shell tests need one QApplication. Started as
//     app_shell_tests --send-request NAME HEX
// the program is instead the other process of an open request: it writes
// the bytes HEX to the local socket NAME and ends.

#include <QApplication>
#include <QCoreApplication>
#include <QLocalSocket>

#include <gtest/gtest.h>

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

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--send-request") == 0) {
        QCoreApplication app(argc, argv);
        return SendRequest(argv[2], argv[3]);
    }
    // Widget tests run offscreen, also when CTest lists them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
    QApplication::setApplicationName(QStringLiteral("OrvaneProg"));
    return RUN_ALL_TESTS();
}

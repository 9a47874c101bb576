// SPDX-License-Identifier: GPL-3.0-or-later
// --send against servers of long periods (22050 Hz, 8192 frames: 371 ms),
// the built program as a process. Each test starts a server of its own, one
// at a time: libjack serves one server per process.

#include "ConsoleRunner.h"
#include "FullResend.h"
#include "JackReceiver.h"
#include "JackServer.h"
#include "OrvaneProgDoc.h"
#include "ShellFixture.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>

#include <chrono>
#include <csignal>
#include <memory>
#include <thread>

namespace orv::test {
namespace {

class CommandSlowServerTest : public CProcessStateTest {
protected:
    static CJackServer::Options SlowServer()
    {
        CJackServer::Options options;
        options.sampleRate = 22050;
        options.periodFrames = 8192;
        return options;
    }
    static QString NameOf(const CJackReceiver& r) { return QString::fromStdString(r.PortName()); }
    CProgramRun Run(const QStringList& args) const { return RunOrvaneProg(args, m_home.Environment()); }
    QString FullFile(std::vector<MidiMessage>* messages)
    {
        // A profile from before the type setting: the types go as
        // controllers, as this document sends them.
        WriteFile(m_home.ProfilePath(), "[Settings]\nTypeSelect=cc\n");
        CDeviceLink link;
        COrvaneProgDoc doc(link);
        SetEveryValue(doc);
        const QString path = m_home.File(QStringLiteral("full.orv"));
        EXPECT_TRUE(doc.OnSaveDocument(path));
        *messages = doc.RestoreMessages();
        return path;
    }
    static std::vector<MidiMessage> Received(const CJackReceiver& r)
    {
        std::vector<MidiMessage> messages;
        for (const auto& e : r.Events()) messages.push_back(e.bytes);
        return messages;
    }

    CTempHome m_home;
};

// A server with long periods (22050 Hz, 8192 frames: 371 ms), where a
// send that only queued its messages would end before any had left: --send
// says "Sent" only when every message has reached the port, to a program's
// port at once and to a hardware port at the cable's pace.
struct LongPeriodCase {
    const char* name;
    unsigned long portFlags;
    QStringList extra;
};
void PrintTo(const LongPeriodCase& c, std::ostream* os) { *os << c.name; }

class CommandLongPeriodTest : public CommandSlowServerTest, public ::testing::WithParamInterface<LongPeriodCase> {};

TEST_P(CommandLongPeriodTest, SendEndsOnlyWhenEveryMessageHasLeft)
{
    std::vector<MidiMessage> messages;
    const QString file = FullFile(&messages);
    CJackServer server(SlowServer());
    if (!server.IsRunning()) GTEST_SKIP() << "no JACK server: " << server.Error();
    {
        CJackReceiver receiver("orv9-slow", "in", GetParam().portFlags);
        ASSERT_TRUE(receiver.IsRunning()) << receiver.Error();
        const CProgramRun run = Run(QStringList{"--send", file, "--port", NameOf(receiver)} + GetParam().extra);
        EXPECT_EQ(run.nExitCode, 0) << run.strErr.toStdString();
        EXPECT_TRUE(run.strOut.startsWith(QStringLiteral("Sent 335 messages to port "))) << run.strOut.toStdString();
        // Already there when the program has ended, not merely queued.
        EXPECT_EQ(Received(receiver), messages);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // clients before their server
}

INSTANTIATE_TEST_SUITE_P(
    Ports, CommandLongPeriodTest,
    ::testing::Values(LongPeriodCase{"Software", 0, {}}, LongPeriodCase{"Hardware", JackPortIsPhysical, {}},
                      LongPeriodCase{"ForcedToCable", 0, {"--pace", "cable"}}),
    [](const ::testing::TestParamInfo<LongPeriodCase>& param) { return std::string(param.param.name); });

// The server stops taking messages while a paced send is under way (it is
// frozen: SIGSTOP): exit 1, the message says how many of the 335 left and
// why, and the program ends while the server is still frozen, its client
// left to the operating system once its closing has waited its bound.
TEST_F(CommandSlowServerTest, SendWhoseServerStopsTakingSaysHowManyLeft)
{
    std::vector<MidiMessage> messages;
    const QString file = FullFile(&messages);
    CJackServer server(SlowServer());
    if (!server.IsRunning()) GTEST_SKIP() << "no JACK server: " << server.Error();
    auto receiver = std::make_unique<CJackReceiver>("orv9-hw", "in", JackPortIsPhysical);
    ASSERT_TRUE(receiver->IsRunning()) << receiver->Error();
    QProcess program;
    QProcessEnvironment env = m_home.Environment();
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(ORVANEPROG_PATH), {"--send", file, "--port", NameOf(*receiver)});
    // The first cycle's share has arrived; the rest needs at least one more.
    ASSERT_TRUE(receiver->WaitForEvents(1, std::chrono::seconds(10)));
    server.Pause(true);
    const std::size_t arrived = receiver->Events().size();
    QByteArray printed;
    program.setReadChannel(QProcess::StandardError);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!printed.endsWith('\n') && std::chrono::steady_clock::now() < deadline)
        if (program.waitForReadyRead(1000)) printed += program.readAllStandardError();
    const bool endedFrozen = program.waitForFinished(30000);
    server.Pause(false);
    const bool finished = endedFrozen || program.waitForFinished(30000);
    // The server, going on, takes a while to let go of the client the
    // program left it; the receiver's closing waits for that.
    receiver.reset();
    ASSERT_TRUE(finished);
    EXPECT_TRUE(endedFrozen) << "the program waited for the frozen server";
    ASSERT_LT(arrived, messages.size());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    const QString err = QString::fromLocal8Bit(printed + program.readAllStandardError());
    EXPECT_EQ(QString::fromLocal8Bit(program.readAllStandardOutput()), QString());
    const QRegularExpression said(QStringLiteral("^orvaneprog: only (\\d+) of 335 messages left for port "
                                                 "\"orv9-hw-\\d+:in\": The JACK server stopped taking MIDI messages.\n$"));
    const QRegularExpressionMatch match = said.match(err);
    ASSERT_TRUE(match.hasMatch()) << err.toStdString();
    const std::size_t left = match.captured(1).toULong();
    EXPECT_GE(left, arrived);
    EXPECT_LT(left, messages.size());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // clients before their server
}

}  // namespace
}  // namespace orv::test

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

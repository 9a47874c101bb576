// SPDX-License-Identifier: GPL-3.0-or-later
// --find-device and --list-ports --inputs, end to end: the built program
// against a private JACK server with GS modules written for the tests and a
// plain receiver that never answers.

#include "ConsoleRunner.h"
#include "GsModule.h"
#include "JackReceiver.h"
#include "JackServer.h"
#include "FullResend.h"
#include "OrvaneProgDoc.h"
#include "ShellFixture.h"

#include <QApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include <chrono>
#include <memory>
#include <thread>

namespace orv::test {
namespace {

struct CRig {
    std::unique_ptr<CJackServer> server;
    std::unique_ptr<CJackReceiver> mute;  // a port that takes and never answers
};
CRig* g_rig = nullptr;

class FindDeviceJackTest : public CProcessStateTest {
protected:
    void SetUp() override
    {
        if (!g_rig->server->IsRunning()) GTEST_SKIP() << "no JACK server: " << g_rig->server->Error();
        ASSERT_TRUE(g_rig->mute->IsRunning()) << g_rig->mute->Error();
    }
    CProgramRun Run(const QStringList& args) const
    {
        QProcessEnvironment env = m_home.Environment();
        env.insert(QStringLiteral("ORVANEPROG_MIDI_API"), QStringLiteral("jack"));
        return RunOrvaneProg(args, env);
    }
    static std::unique_ptr<CJackGsModule> Module(uint8_t deviceByte, std::size_t split = 0, bool silent = false)
    {
        CJackGsModule::Options options;
        options.model.deviceByte = deviceByte;
        options.model.bSilent = silent;
        options.nSplitBytes = split;
        auto module = std::make_unique<CJackGsModule>(options, "orvfind-module");
        EXPECT_TRUE(module->IsRunning()) << module->Error();
        return module;
    }
    static QStringList Lines(const QString& out) { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

    CTempHome m_home;
};

TEST_F(FindDeviceJackTest, TheModuleIsFoundBehindItsPortsWithItsDeviceId)
{
    struct Case {
        uint8_t deviceByte;
        std::size_t split;  // the reply in pieces of this many bytes, F8 and FE between them
        const char* shown;
    };
    for (const Case& c : {Case{0x00, 0, "1"}, Case{0x10, 0, "17"}, Case{0x1F, 0, "32"}, Case{0x10, 4, "17"}}) {
        SCOPED_TRACE(c.shown);
        const auto module = Module(c.deviceByte, c.split);
        const CProgramRun run = Run({"--find-device"});
        ASSERT_EQ(run.nExitCode, 0) << run.strErr.toStdString();
        const QString expected = QStringLiteral("%1\t%2\t%3\t41\t42 00\t0E 00\t00 03 00 00\tUse device ID %3")
                                     .arg(QString::fromStdString(module->InPortName()),
                                          QString::fromStdString(module->OutPortName()), QLatin1String(c.shown));
        EXPECT_EQ(Lines(run.strOut), QStringList{expected}) << run.strOut.toStdString();
        // Asked once, through its own port only.
        EXPECT_EQ(module->Received().size(), 1u);
    }
}

TEST_F(FindDeviceJackTest, PortAndInputNarrowTheSearchAndInputsAreListed)
{
    const auto module = Module(0x10);
    const QString out = QString::fromStdString(module->OutPortName());
    const CProgramRun inputs = Run({"--list-ports", "--inputs"});
    ASSERT_EQ(inputs.nExitCode, 0) << inputs.strErr.toStdString();
    bool listed = false;
    for (const QString& line : Lines(inputs.strOut)) listed = listed || line.section(QLatin1Char('\t'), 1) == out;
    EXPECT_TRUE(listed) << inputs.strOut.toStdString();

    const CProgramRun narrowed = Run({"--find-device", "--port", "orvfind-module", "--input", out});
    ASSERT_EQ(narrowed.nExitCode, 0) << narrowed.strErr.toStdString();
    EXPECT_EQ(Lines(narrowed.strOut).size(), 1);
    // Asked through the port that does not answer, heard nowhere.
    const CProgramRun mute = Run({"--find-device", "--port", QString::fromStdString(g_rig->mute->PortName()),
                                  "--timeout", "50"});
    EXPECT_EQ(mute.nExitCode, 1);
    EXPECT_TRUE(mute.strErr.contains(QStringLiteral("no device answered on 1 port in"))) << mute.strErr.toStdString();
}

TEST_F(FindDeviceJackTest, NoAnswerEndsWithExitOneAndTheCount)
{
    const auto module = Module(0x10, 0, true);
    const CProgramRun run = Run({"--find-device", "--timeout", "50"});
    EXPECT_EQ(run.nExitCode, 1);
    EXPECT_EQ(run.strOut, QString());
    const QRegularExpression said(QStringLiteral("^orvaneprog: no device answered on (\\d+) ports in (\\d+) ms\\n$"));
    const QRegularExpressionMatch match = said.match(run.strErr);
    ASSERT_TRUE(match.hasMatch()) << run.strErr.toStdString();
    // The module's port and the mute one at least.
    EXPECT_GE(match.captured(1).toInt(), 2);
    EXPECT_EQ(module->Received().size(), 1u);
}

// --send --verify, --verify and --get against a module through its pair.
TEST_F(FindDeviceJackTest, GetAndVerifyReadTheModuleBack)
{
    const auto module = Module(0x10);
    CDeviceLink link;
    COrvaneProgDoc doc(link);
    SetEveryValue(doc);
    const QString file = m_home.File(QStringLiteral("full.orv"));
    ASSERT_TRUE(doc.OnSaveDocument(file));
    const QString in = QString::fromStdString(module->InPortName());
    const QString out = QString::fromStdString(module->OutPortName());

    // No input named, none chosen in the window: the module's own output
    // is the one its client has, and is taken.
    // A first start sends the types as GS macros too, and a verify reads them back.
    const CProgramRun sent = Run({"--send", file, "--port", in, "--verify"});
    ASSERT_EQ(sent.nExitCode, 0) << sent.strErr.toStdString();
    EXPECT_TRUE(sent.strOut.endsWith(QStringLiteral("The device holds the setup: 26 of 26 parameters read back are equal.\n")))
        << sent.strOut.toStdString();

    const QString got = m_home.File(QStringLiteral("got.orv"));
    const CProgramRun get = Run({"--get", got, "--port", in, "--input", out});
    ASSERT_EQ(get.nExitCode, 0) << get.strErr.toStdString();
    COrvaneProgDoc back(link);
    ASSERT_TRUE(back.OnOpenDocument(got));
    EXPECT_EQ(back.m_nReverbLevel, 100);
    EXPECT_EQ(back.m_nChorusDelay, 40);
    EXPECT_EQ(back.m_bChannelOn, doc.m_bChannelOn);

    // A file that differs from what the module holds.
    doc.m_nReverbTime = 10;
    const QString other = m_home.File(QStringLiteral("other.orv"));
    ASSERT_TRUE(doc.OnSaveDocument(other));
    const CProgramRun differs = Run({"--verify", other, "--port", in});
    EXPECT_EQ(differs.nExitCode, 1);
    EXPECT_TRUE(differs.strErr.contains(QStringLiteral("reverb time: sent 10, the device reports 64")))
        << differs.strErr.toStdString();

    // Silent: nothing is written, exit 1 with what was not answered.
    CJackGsModule::Options quiet;
    quiet.model.bSilent = true;
    CJackGsModule silent(quiet, "orvfind-silent");
    ASSERT_TRUE(silent.IsRunning());
    const QString none = m_home.File(QStringLiteral("none.orv"));
    const CProgramRun nothing = Run({"--get", none, "--port", QString::fromStdString(silent.InPortName()), "--timeout", "20"});
    EXPECT_EQ(nothing.nExitCode, 1);
    EXPECT_TRUE(nothing.strErr.contains(QStringLiteral("did not answer for 40 01 30"))) << nothing.strErr.toStdString();
    EXPECT_FALSE(QFileInfo::exists(none));
    // A module gone silent fails a verify too.
    const CProgramRun gone = Run({"--verify", file, "--port", QString::fromStdString(silent.InPortName()), "--timeout", "20"});
    EXPECT_EQ(gone.nExitCode, 1);
    EXPECT_TRUE(gone.strErr.contains(QStringLiteral("26 were not answered"))) << gone.strErr.toStdString();
}

}  // namespace
}  // namespace orv::test

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    orv::test::CRig rig;
    rig.server = std::make_unique<orv::test::CJackServer>();
    if (rig.server->IsRunning()) rig.mute = std::make_unique<orv::test::CJackReceiver>("orvfind-mute");
    orv::test::g_rig = &rig;
    const int result = RUN_ALL_TESTS();
    // Clients before their server.
    rig.mute.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    rig.server.reset();
    return result;
}

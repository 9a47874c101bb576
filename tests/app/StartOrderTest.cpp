// SPDX-License-Identifier: GPL-3.0-or-later
// The start as a user sees it: the built program on a private X display
// with a JACK server up and the remembered port at a receiver. The window
// maps first; then the start's program change reaches the receiver, and for
// a file named at start, the file's whole restore after it.

#include "FullResend.h"
#include "JackReceiver.h"
#include "JackServer.h"
#include "OrvaneProgDoc.h"
#include "OrvaneProgView.h"
#include "ShellFixture.h"
#include "XDisplay.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace orv::test {
namespace {

using namespace std::chrono_literals;

struct CRig {
    std::unique_ptr<CJackServer> server;
    std::unique_ptr<CJackReceiver> synth;
    std::unique_ptr<CXvfb> display;
};
CRig* g_rig = nullptr;

class StartOrderTest : public CProcessStateTest {
protected:
    void SetUp() override
    {
        if (!g_rig->display->IsRunning()) GTEST_SKIP() << g_rig->display->Error();
        if (!g_rig->server->IsRunning()) GTEST_SKIP() << "no JACK server: " << g_rig->server->Error();
        ASSERT_TRUE(g_rig->synth->IsRunning()) << g_rig->synth->Error();
        g_rig->synth->Clear();
        // The port of the last run is the receiver's: the start sends there.
        QSettings profile(m_home.ProfilePath(), QSettings::IniFormat);
        profile.setValue(QString::fromLatin1(CPortList::kPortKey),
                         QString::fromStdString(g_rig->synth->PortName()));
    }

    CTempHome m_home;
};

TEST_F(StartOrderTest, TheWindowMapsThenTheProgramChangeThenTheFileArrives)
{
    CDeviceLink link;
    COrvaneProgDoc full(link);
    SetEveryValue(full);
    const QString path = m_home.File(QStringLiteral("full.orv"));
    ASSERT_TRUE(full.OnSaveDocument(path));

    struct Case {
        const char* name;
        QStringList args;
        std::vector<MidiMessage> restore;  // after the program change
    };
    const Case cases[] = {
        {"no file", {}, {}},
        {"a file named at start", {path}, full.RestoreMessages()},
    };
    CJackReceiver& synth = *g_rig->synth;
    CXMapWatcher watcher(g_rig->display->Display());
    ASSERT_TRUE(watcher.IsConnected());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        synth.Clear();
        watcher.Discard();

        QProcessEnvironment env = m_home.Environment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), QString::fromStdString(g_rig->display->Display()));
        env.remove(QStringLiteral("JACK_NO_START_SERVER"));
        QProcess program;
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(ORVANEPROG_PATH), c.args);
        ASSERT_TRUE(program.waitForStarted(5000));

        const int64_t mappedUs = watcher.WaitForMap(10s);
        // What the receiver had when the map was read (the read follows the
        // map within microseconds; a connection takes JACK cycles).
        const std::size_t beforeMap = synth.Events().size();
        const std::size_t expected = 1 + c.restore.size();
        synth.WaitForEventsThenCycles(expected, 10s);  // and nothing after it
        const std::vector<CJackReceiver::Event> events = synth.Events();

        program.terminate();
        if (!program.waitForFinished(10000)) program.kill();
        program.waitForFinished(5000);

        ASSERT_GE(mappedUs, 0) << "the window did not map";
        ASSERT_EQ(events.size(), expected);
        EXPECT_EQ(beforeMap, 0u) << "a message arrived before the window mapped";
        EXPECT_EQ(HexBytes(events[0].bytes), "C0 00");
        for (std::size_t i = 0; i < c.restore.size(); ++i)
            EXPECT_EQ(HexBytes(events[i + 1].bytes), HexBytes(c.restore[i])) << "message " << i + 1;
    }
}

}  // namespace
}  // namespace orv::test

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    orv::test::CRig rig;
    rig.display = std::make_unique<orv::test::CXvfb>();
    rig.server = std::make_unique<orv::test::CJackServer>();
    if (rig.server->IsRunning()) rig.synth = std::make_unique<orv::test::CJackReceiver>("orvstart-synth");
    orv::test::g_rig = &rig;
    const int result = RUN_ALL_TESTS();
    // Clients before their server.
    rig.synth.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    rig.server.reset();
    rig.display.reset();
    return result;
}

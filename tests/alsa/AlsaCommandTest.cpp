// SPDX-License-Identifier: GPL-3.0-or-later
// The commands that reach a port, end to end on a real ALSA sequencer: the
// built program against receivers of the tests (sequencer clients that keep
// every message, and the cable side of a snd-virmidi card), and the
// window's start with a file named at start. Without a
// sequencer in the kernel every case is skipped with the reason;
// scripts/test-alsa.sh runs them in a guest kernel that has one.

#include "AlsaReceiver.h"
#include "ConsoleRunner.h"
#include "FullResend.h"
#include "OrvaneProgDoc.h"
#include "SetupMessages.h"
#include "ShellFixture.h"

#include <QApplication>
#include <QProcess>

#include <chrono>
#include <map>
#include <memory>

namespace orv::test {
namespace {

using namespace std::chrono_literals;

constexpr auto kArrival = 20s;  // generous: the guest runs without acceleration
constexpr std::size_t kRestoreCount = 335;

class AlsaCommandTest : public CProcessStateTest {
protected:
    void SetUp() override
    {
        std::string why;
        if (!HaveSequencer(why)) {
            if (qEnvironmentVariableIsSet("ORVTEST_ALSA_REQUIRED")) FAIL() << why;
            GTEST_SKIP() << why;
        }
        // A profile from before the type setting: the types go as
        // controllers, as the documents compared with send them.
        WriteFile(m_home.ProfilePath(), "[Settings]\nTypeSelect=cc\n");
    }

    CProgramRun Run(const QStringList& args, const QStringList& extraEnv = {}) const
    {
        QProcessEnvironment env = m_home.Environment();
        env.insert(QStringLiteral("ORVANEPROG_MIDI_API"), QStringLiteral("alsa"));
        env.remove(QStringLiteral("JACK_NO_START_SERVER"));
        for (const QString& pair : extraEnv) env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
        return RunOrvaneProg(args, env, 120000);
    }
    QString FullFile(std::vector<MidiMessage>* messages = nullptr)
    {
        CDeviceLink link;
        COrvaneProgDoc doc(link);
        SetEveryValue(doc);
        const QString path = m_home.File(QStringLiteral("full.orv"));
        EXPECT_TRUE(doc.OnSaveDocument(path));
        if (messages) *messages = doc.RestoreMessages();
        return path;
    }
    // The device numbers --list-ports gives, by name.
    std::map<std::string, QString> Listed() const
    {
        std::map<std::string, QString> devices;
        const CProgramRun run = Run({"--list-ports"});
        EXPECT_EQ(run.nExitCode, 0) << run.strErr.toStdString();
        for (const QString& line : run.strOut.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            devices[line.section(QLatin1Char('\t'), 1).toStdString()] = line.section(QLatin1Char('\t'), 0, 0);
        return devices;
    }
    static std::vector<MidiMessage> Messages(const CAlsaEventLog& log)
    {
        std::vector<MidiMessage> messages;
        for (const CAlsaEvent& e : log.Events()) messages.push_back(e.bytes);
        return messages;
    }

    CTempHome m_home;
};

TEST_F(AlsaCommandTest, ListPortsNamesEveryPortAndTheSystemWhenAsked)
{
    CAlsaReceiver synth("orvtest-synth");
    ASSERT_TRUE(synth.IsRunning()) << synth.Error();
    CVirmidiCable cable;
    ASSERT_TRUE(cable.IsRunning()) << cable.Error();

    const CProgramRun run = Run({"--list-ports"});
    EXPECT_EQ(run.nExitCode, 0) << run.strErr.toStdString();
    EXPECT_EQ(run.strErr, QString());
    const std::map<std::string, QString> listed = Listed();
    for (const std::string& name : {synth.PortName(), cable.PortName(), std::string("Midi Through:Midi Through Port-0")})
        EXPECT_EQ(listed.count(name), 1u) << name << " in\n" << run.strOut.toStdString();

    const CProgramRun logged = Run({"--list-ports"}, {"QT_LOGGING_RULES=orvaneprog.midi=true"});
    EXPECT_EQ(logged.nExitCode, 0);
    EXPECT_EQ(logged.strOut, run.strOut);
    EXPECT_TRUE(logged.strErr.contains(QStringLiteral("on ALSA"))) << logged.strErr.toStdString();
}

// --send puts the restore on the wire in its order, message for message, to
// a program's port and to a hardware-like port's cable, whichever pacing.
TEST_F(AlsaCommandTest, SendPutsTheRestoreOnTheWireInOrder)
{
    std::vector<MidiMessage> messages;
    const QString file = FullFile(&messages);
    ASSERT_EQ(messages.size(), kRestoreCount);
    CAlsaReceiver synth("orvtest-synth");
    ASSERT_TRUE(synth.IsRunning()) << synth.Error();
    CVirmidiCable cable;
    ASSERT_TRUE(cable.IsRunning()) << cable.Error();
    const std::map<std::string, QString> listed = Listed();

    struct Case {
        CAlsaEventLog* log;
        std::string port;
        const char* pace;
    };
    for (const Case& c : {Case{&synth.Log(), synth.PortName(), nullptr}, Case{&cable.Log(), cable.PortName(), nullptr},
                          Case{&synth.Log(), synth.PortName(), "cable"}, Case{&cable.Log(), cable.PortName(), "none"}}) {
        const std::string what = c.port + (c.pace ? std::string(" --pace ") + c.pace : std::string());
        synth.Log().Clear();
        cable.Log().Clear();
        QStringList args{"--send", file, "--port", QString::fromStdString(c.port)};
        if (c.pace) args << "--pace" << c.pace;
        const CProgramRun run = Run(args);
        ASSERT_EQ(run.nExitCode, 0) << what << run.strErr.toStdString();
        EXPECT_EQ(run.strOut, QStringLiteral("Sent 335 messages to port %1 \"%2\".\n")
                                  .arg(listed.at(c.port), QString::fromStdString(c.port)))
            << what;
        ASSERT_TRUE(c.log->WaitForEvents(messages.size(), kArrival)) << what << ": " << c.log->Count();
        EXPECT_EQ(Messages(*c.log), messages) << what;
        EXPECT_EQ((c.log == &synth.Log() ? cable.Log() : synth.Log()).Count(), 0u) << what;
    }
}

// A receiver that reads slowly, with a small input pool, gets every message
// of the restore: the program never hands the sequencer more than it takes.
TEST_F(AlsaCommandTest, SlowReceiverGetsEveryMessage)
{
    std::vector<MidiMessage> messages;
    const QString file = FullFile(&messages);
    CAlsaReceiver slow("orvtest-slow", SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION, 1ms, 40);
    ASSERT_TRUE(slow.IsRunning()) << slow.Error();

    const CProgramRun run = Run({"--send", file, "--port", QString::fromStdString(slow.PortName())});
    EXPECT_EQ(run.nExitCode, 0) << run.strErr.toStdString();
    EXPECT_TRUE(run.strOut.startsWith(QStringLiteral("Sent 335 messages"))) << run.strOut.toStdString();
    ASSERT_TRUE(slow.Log().WaitForEvents(messages.size(), kArrival)) << slow.Log().Count();
    EXPECT_EQ(Messages(slow.Log()), messages);
    EXPECT_EQ(slow.Overflows(), 0u);
}

// A slow program behind the Midi Through port (as aseqdump -p 14:0 is),
// with the port's own pacing (the cable's: the sequencer types it as a
// port) and with none: every message arrives and none overflowed it.
TEST_F(AlsaCommandTest, SlowReceiverBehindMidiThroughGetsEveryMessage)
{
    std::vector<MidiMessage> messages;
    const QString file = FullFile(&messages);
    CAlsaReceiver slow("orvtest-slow", SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION, 2ms, 40);
    ASSERT_TRUE(slow.IsRunning()) << slow.Error();
    ASSERT_TRUE(slow.ListenTo(14, 0)) << slow.Error();

    for (const char* pace : {"auto", "none"}) {
        slow.Log().Clear();
        QStringList args{"--send", file, "--port", "Midi Through:Midi Through Port-0"};
        if (QLatin1String(pace) != QLatin1String("auto")) args << "--pace" << pace;
        const CProgramRun run = Run(args);
        EXPECT_EQ(run.nExitCode, 0) << pace << run.strErr.toStdString();
        ASSERT_TRUE(slow.Log().WaitForEvents(messages.size(), kArrival)) << pace << ": " << slow.Log().Count();
        EXPECT_EQ(Messages(slow.Log()), messages) << pace;
    }
    EXPECT_EQ(slow.Overflows(), 0u);
}

// The port the window remembers is found by its name when its client comes
// back under another number.
TEST_F(AlsaCommandTest, RememberedPortIsFoundByNameUnderANewClientNumber)
{
    std::vector<MidiMessage> messages;
    const QString file = FullFile(&messages);
    auto synth = std::make_unique<CAlsaReceiver>("orvtest-synth");
    ASSERT_TRUE(synth->IsRunning()) << synth->Error();
    const int firstClient = synth->Client();
    const std::map<std::string, QString> before = Listed();
    // The name the program lists for it, as the window would remember it.
    std::string remembered;
    for (const auto& [name, device] : before)
        if (name.rfind("orvtest-synth:", 0) == 0) remembered = name;
    ASSERT_FALSE(remembered.empty());
    WriteFile(m_home.ProfilePath(), QByteArray("[Settings]\nPort=") + remembered.c_str() + "\n");

    synth.reset();
    CAlsaReceiver taker("orvtest-taker");  // takes the old number
    synth = std::make_unique<CAlsaReceiver>("orvtest-synth");
    ASSERT_TRUE(synth->IsRunning()) << synth->Error();
    ASSERT_NE(synth->Client(), firstClient);
    EXPECT_EQ(Listed().count(remembered), 1u) << "the name changed with the number";

    const CProgramRun run = Run({"--send", file});
    EXPECT_EQ(run.nExitCode, 0) << run.strErr.toStdString();
    ASSERT_TRUE(synth->Log().WaitForEvents(messages.size(), kArrival)) << synth->Log().Count();
    EXPECT_EQ(Messages(synth->Log()), messages);
    EXPECT_EQ(taker.Log().Count(), 0u);
}

// The window's start on ALSA (offscreen: the map's order is the JACK
// suite's case): the start's program change reaches the remembered port,
// then, for a file named at start, the file's whole restore in order.
TEST_F(AlsaCommandTest, StartSendsTheProgramChangeThenTheFileNamedAtStart)
{
    CAlsaReceiver synth("orvtest-synth");
    ASSERT_TRUE(synth.IsRunning()) << synth.Error();
    WriteFile(m_home.ProfilePath(), QByteArray("[Settings]\nPort=") + synth.PortName().c_str() + "\n");
    // The file keeps the number of its port in the list of the moment.
    CDeviceLink link;
    COrvaneProgDoc doc(link);
    SetEveryValue(doc);
    doc.m_nPort = Listed().at(synth.PortName()).toInt();
    const QString file = m_home.File(QStringLiteral("full.orv"));
    ASSERT_TRUE(doc.OnSaveDocument(file));
    const std::vector<MidiMessage> restore = doc.RestoreMessages();

    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "a file named at start" : "no file");
        synth.Log().Clear();
        QProcessEnvironment env = m_home.Environment();
        env.insert(QStringLiteral("ORVANEPROG_MIDI_API"), QStringLiteral("alsa"));
        QProcess program;
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(ORVANEPROG_PATH), named ? QStringList{file} : QStringList{});
        ASSERT_TRUE(program.waitForStarted(10000));
        const std::size_t expected = 1 + (named ? restore.size() : 0);
        const bool arrived = synth.Log().WaitForEvents(expected, kArrival);
        program.terminate();
        if (!program.waitForFinished(20000)) program.kill();
        program.waitForFinished(5000);

        ASSERT_TRUE(arrived) << synth.Log().Count() << " of " << expected;
        const std::vector<MidiMessage> got = Messages(synth.Log());
        ASSERT_EQ(got.size(), expected);
        EXPECT_EQ(HexBytes(got[0]), "C0 00");
        for (std::size_t i = 0; i + 1 < expected; ++i)
            EXPECT_EQ(HexBytes(got[i + 1]), HexBytes(restore[i])) << "message " << i + 1;
    }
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

// SPDX-License-Identifier: GPL-3.0-or-later
// The commands that reach a port, end to end: the built program against a
// private JACK server with two receivers. What --send puts on the wire is
// compared message by message with what File Open of the same file sends,
// and the exported raw MIDI byte for byte with what --send put there.

#include "COrvaneProgApp.h"
#include "ConsoleRunner.h"
#include "FullResend.h"
#include "JackReceiver.h"
#include "JackServer.h"
#include "OrvaneProgDoc.h"
#include "SetupMessages.h"
#include "ShellFixture.h"

#include <QApplication>
#include <QFileInfo>

#include <chrono>
#include <memory>
#include <thread>

namespace orv::test {
namespace {

// One server and two receivers for the whole run.
struct CRig {
    std::unique_ptr<CJackServer> server;
    std::unique_ptr<CJackReceiver> synth;
    std::unique_ptr<CJackReceiver> other;
};
CRig* g_rig = nullptr;

class CommandJackTest : public CProcessStateTest {
protected:
    void SetUp() override
    {
        if (!g_rig->server->IsRunning()) GTEST_SKIP() << "no JACK server: " << g_rig->server->Error();
        ASSERT_TRUE(g_rig->synth->IsRunning()) << g_rig->synth->Error();
        ASSERT_TRUE(g_rig->other->IsRunning()) << g_rig->other->Error();
        Synth().Clear();
        Other().Clear();
        // A profile from before the type setting: the types go as
        // controllers, as the documents compared with send them.
        WriteFile(m_home.ProfilePath(), "[Settings]\nTypeSelect=cc\n");
    }
    static CJackReceiver& Synth() { return *g_rig->synth; }
    static CJackReceiver& Other() { return *g_rig->other; }
    static QString NameOf(const CJackReceiver& r) { return QString::fromStdString(r.PortName()); }

    CProgramRun Run(const QStringList& args) const
    {
        QProcessEnvironment env = m_home.Environment();
        env.insert(QStringLiteral("ORVANEPROG_MIDI_API"), QStringLiteral("jack"));
        return RunOrvaneProg(args, env);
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
    std::map<QString, QString> Listed() const
    {
        std::map<QString, QString> devices;
        const CProgramRun run = Run({"--list-ports"});
        EXPECT_EQ(run.nExitCode, 0) << run.strErr.toStdString();
        for (const QString& line : run.strOut.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            devices[line.section(QLatin1Char('\t'), 1)] = line.section(QLatin1Char('\t'), 0, 0);
        return devices;
    }
    static std::vector<MidiMessage> Received(const CJackReceiver& r)
    {
        std::vector<MidiMessage> messages;
        for (const auto& e : r.Events()) messages.push_back(e.bytes);
        return messages;
    }
    // Nothing arrives within a few cycles.
    static bool StaysSilent(const CJackReceiver& r)
    {
        r.WaitForCycles(3, std::chrono::seconds(2));
        return r.ByteCount() == 0;
    }

    CTempHome m_home;
};

TEST_F(CommandJackTest, ListPortsNamesEveryReceiver)
{
    const CProgramRun run = Run({"--list-ports"});
    EXPECT_EQ(run.nExitCode, 0) << run.strErr.toStdString();
    const std::map<QString, QString> listed = Listed();
    EXPECT_EQ(listed.count(NameOf(Synth())), 1u) << run.strOut.toStdString();
    EXPECT_EQ(listed.count(NameOf(Other())), 1u) << run.strOut.toStdString();
    EXPECT_EQ(run.strErr, QString());
}

TEST_F(CommandJackTest, SendPutsWhatFileOpenSendsOnTheWire)
{
    std::vector<MidiMessage> messages;
    const QString file = FullFile(&messages);
    const QString device = Listed()[NameOf(Synth())];

    const CProgramRun run = Run({"--send", file, "--port", NameOf(Synth())});
    ASSERT_EQ(run.nExitCode, 0) << run.strErr.toStdString();
    EXPECT_EQ(run.strOut, QStringLiteral("Sent 335 messages to port %1 \"%2\".\n").arg(device, NameOf(Synth())));
    EXPECT_EQ(run.strErr, QString());
    ASSERT_TRUE(Synth().WaitForEvents(messages.size(), std::chrono::seconds(5)));
    const std::vector<MidiMessage> wire = Received(Synth());
    EXPECT_TRUE(Other().Events().empty());

    // File Open of the same file in the window, on a recording output.
    CRecordingMidiOutput recording{{"Port A"}};
    {
        CPromptRecorder prompts;
        COrvaneProgApp app(QStringList{QStringLiteral("orvaneprog")});
        app.DeviceLink().SetOutput(&recording);
        ASSERT_TRUE(app.InitInstance());
        recording.Clear();
        ASSERT_NE(app.OpenDocumentFile(file), nullptr);
        EXPECT_EQ(wire, recording.Messages());
        app.ExitInstance();
    }
    EXPECT_EQ(wire, messages);

    // The exported raw MIDI is what went over the wire, byte for byte.
    const QString syx = m_home.File(QStringLiteral("setup.syx"));
    ASSERT_EQ(Run({"--export", file, syx}).nExitCode, 0);
    const std::vector<uint8_t> bytes = Synth().Bytes();
    EXPECT_EQ(ReadFile(syx), QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size())));
}

// --device-id on the wire: every data set carries it, the export holds the
// same bytes, and the bytes the receiver got, imported with the same ID,
// give back the settings file that was sent (but for the test note).
TEST_F(CommandJackTest, SendCarriesTheDeviceIdAndTheWireImportsBack)
{
    const QString file = FullFile();
    for (const char* id : {"1", "all"}) {
        Synth().Clear();
        const CProgramRun run = Run({"--send", file, "--port", NameOf(Synth()), "--device-id", QString::fromLatin1(id)});
        ASSERT_EQ(run.nExitCode, 0) << run.strErr.toStdString();
        ASSERT_TRUE(Synth().WaitForEvents(335, std::chrono::seconds(5)));
        const uint8_t expected = id[0] == '1' ? 0x00 : 0x7F;
        int sysex = 0;
        for (const MidiMessage& m : Received(Synth())) {
            if (m[0] != 0xF0) continue;
            ++sysex;
            EXPECT_EQ(m[2], expected) << id;
        }
        EXPECT_EQ(sysex, 31);

        const std::vector<uint8_t> bytes = Synth().Bytes();
        const QByteArray wire(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
        const QString syx = m_home.File(QStringLiteral("export.syx"));
        ASSERT_EQ(Run({"--export", file, syx, "--device-id", QString::fromLatin1(id)}).nExitCode, 0);
        EXPECT_EQ(ReadFile(syx), wire) << id;

        const QString received = m_home.File(QStringLiteral("received.syx"));
        WriteFile(received, wire);
        const QString back = m_home.File(QStringLiteral("back.orv"));
        const CProgramRun imported = Run({"--import", received, back, "--device-id", QString::fromLatin1(id)});
        ASSERT_EQ(imported.nExitCode, 0) << imported.strErr.toStdString();
        EXPECT_TRUE(imported.strOut.endsWith(QStringLiteral("read 335 messages, took 335, left aside 0.\n")))
            << imported.strOut.toStdString();
        CDeviceLink link;
        COrvaneProgDoc doc(link);
        SetEveryValue(doc);
        doc.m_nTestNote = 48;
        EXPECT_EQ(ReadFile(back), doc.SavedContent()) << id;
    }
}

TEST_F(CommandJackTest, PortByNumberPartOfItsNameOrRememberedName)
{
    const QString file = FullFile();
    std::map<QString, QString> listed = Listed();
    const std::string synth = Synth().PortName();
    const std::string other = Other().PortName();
    // "synth" and "other" in any case are parts of one name each.
    struct Case {
        QString port;
        CJackReceiver* to;
    };
    for (const Case& c : {Case{listed[NameOf(Other())], &Other()}, Case{QStringLiteral("SYNTH"), &Synth()},
                          Case{QStringLiteral("ther"), &Other()}}) {
        Synth().Clear();
        Other().Clear();
        const CProgramRun run = Run({"--send", file, "--port", c.port});
        EXPECT_EQ(run.nExitCode, 0) << c.port.toStdString() << run.strErr.toStdString();
        EXPECT_TRUE(c.to->WaitForEvents(335, std::chrono::seconds(5))) << c.port.toStdString();
        EXPECT_EQ((c.to == &Synth() ? Other() : Synth()).ByteCount(), 0u) << c.port.toStdString();
    }

    // Without --port: the port the window remembers, when it is listed.
    WriteFile(m_home.ProfilePath(), QByteArray("[Settings]\nPort=") + other.c_str() + "\n");
    Synth().Clear();
    Other().Clear();
    EXPECT_EQ(Run({"--send", file}).nExitCode, 0);
    EXPECT_TRUE(Other().WaitForEvents(335, std::chrono::seconds(5)));
    EXPECT_EQ(Synth().ByteCount(), 0u);

    // A remembered port that is gone: device 0.
    WriteFile(m_home.ProfilePath(), "[Settings]\nPort=gone:in\n");
    Synth().Clear();
    Other().Clear();
    EXPECT_EQ(Run({"--send", file}).nExitCode, 0);
    CJackReceiver& first = listed[NameOf(Synth())] == QLatin1String("0") ? Synth() : Other();
    EXPECT_TRUE(first.WaitForEvents(335, std::chrono::seconds(5)));
}

// Unknown or ambiguous ports, and bad files: a message naming them, exit
// 1, and nothing on the wire.
TEST_F(CommandJackTest, RefusalsSendNothing)
{
    const QString file = FullFile();
    WriteFile(m_home.File(QStringLiteral("short.orv")), QByteArray(100, '\0'));
    struct Case {
        QStringList args;
        QStringList says;
    };
    const Case cases[] = {
        {{"--send", file, "--port", "orv9"}, {"port 'orv9' is ambiguous", NameOf(Synth()), NameOf(Other())}},
        {{"--send", file, "--port", "nosuch"}, {"no MIDI output port matches 'nosuch'"}},
        {{"--send", file, "--port", "99"}, {"there is no MIDI output port 99"}},
        {{"--send", m_home.File(QStringLiteral("short.orv")), "--port", NameOf(Synth())},
         {"short.orv", "Unexpected file format."}},
    };
    for (const Case& c : cases) {
        const CProgramRun run = Run(c.args);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(run.nExitCode, 1) << what;
        for (const QString& part : c.says) EXPECT_TRUE(run.strErr.contains(part)) << what << run.strErr.toStdString();
        EXPECT_EQ(run.strOut, QString()) << what;
        EXPECT_TRUE(StaysSilent(Synth())) << what;
        EXPECT_TRUE(StaysSilent(Other())) << what;
    }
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
    if (rig.server->IsRunning()) {
        rig.synth = std::make_unique<orv::test::CJackReceiver>("orv9-synth");
        rig.other = std::make_unique<orv::test::CJackReceiver>("orv9-other");
    }
    orv::test::g_rig = &rig;
    const int result = RUN_ALL_TESTS();
    // Clients before their server.
    rig.other.reset();
    rig.synth.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    rig.server.reset();
    return result;
}

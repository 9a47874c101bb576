// SPDX-License-Identifier: GPL-3.0-or-later
// The commands without a window, as the built program runs them: help,
// version, wrong usage, and sending and exporting a setup, with no display
// and no MIDI system. The JACK end-to-end checks are in CommandJackTest.

#include "ConsoleRunner.h"
#include "FullResend.h"
#include "SetupMessages.h"
#include "ShellFixture.h"
#include "Version.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <map>

#include <sys/stat.h>

namespace orv::test {
namespace {

// These tests run the built program as a child process and compare its exit code, its two output
// streams and the files it leaves with what is expected. The fixture gives each run a temporary
// home and an environment without display or MIDI system. Setups come from a document built inside
// the test process, whose restore messages and file builders serve as the reference for exports
// and imports. Exit codes are told apart throughout: 2 for wrong usage, with the usage line below
// after the message on stderr, and 1 for a command that was understood but could not be done.
const QString kUsage = QStringLiteral("Usage: orvaneprog [options] [FILE]\n");

// GoogleTest builds a new fixture object for each test, so every test has its own home and no file
// passes from one to the next. SetUp writes the profile before the test body, hence before the
// first Run. A test that needs another setting changes the profile or the environment itself.
class ConsoleCommandsTest : public ::testing::Test {
protected:
    // A profile from before the type setting: the types go as controllers,
    // the bytes these cases compare with.
    void SetUp() override { WriteFile(m_home.ProfilePath(), "[Settings]\nTypeSelect=cc\n"); }
    // No display of any kind and no MIDI system: JACK pointed at a server
    // that does not exist.
    QProcessEnvironment Environment() const
    {
        // Returned by value, so a test can add a variable for one run, as the MIDI API cases do,
        // without changing what other runs see.
        QProcessEnvironment env = m_home.Environment();
        // QT_QPA_PLATFORM goes as well as the display variables: an inherited value such as
        // offscreen would let a window come up without a display and hide a command that wrongly
        // needs one.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QString::fromLatin1(name));
        // libjack takes the name of its default server from this variable. The process ID in the
        // name keeps it apart from a server that really runs on the machine.
        env.insert(QStringLiteral("JACK_DEFAULT_SERVER"),
                   QStringLiteral("orvaneprog-none-%1").arg(QCoreApplication::applicationPid()));
        return env;
    }
    // Uses the runner's default limit of 30 seconds. A run that hangs or crashes gives -1, which
    // no case here expects, so it fails on the exit code.
    CProgramRun Run(const QStringList& args) const { return RunOrvaneProg(args, Environment()); }
    QString Path(const char* name) const { return m_home.File(QString::fromLatin1(name)); }
    // The absolute form in which the program's messages are expected to name a file, whatever form
    // the argument had.
    QString Shown(const QString& path) const { return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()); }
    // A settings file with every value set; its restore messages.
    QString FullFile(std::vector<MidiMessage>* messages = nullptr)
    {
        // The document lives in the test process, so the expected messages do not depend on what
        // the run under test prints or writes.
        CDeviceLink link;
        COrvaneProgDoc doc(link);
        SetEveryValue(doc);
        const QString path = Path("full.orv");
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be
        // used in a function that returns a QString.
        EXPECT_TRUE(doc.OnSaveDocument(path));
        // Callers that only need a valid file pass nothing; the export tests take the messages to
        // compare the written bytes with.
        if (messages) *messages = doc.RestoreMessages();
        return path;
    }

    CTempHome m_home;
};

TEST_F(ConsoleCommandsTest, HelpAndVersionNeedNoDisplay)
{
    for (const char* option : {"--help", "-h"}) {
        const CProgramRun run = Run({QString::fromLatin1(option)});
        EXPECT_EQ(run.nExitCode, 0) << option;
        EXPECT_TRUE(run.strOut.startsWith(kUsage)) << run.strOut.toStdString();
        for (const char* listed : {"-h, --help", "-v, --version", "--list-ports", "--send <FILE>", "--port <PORT>",
                                   "--export <FILE>", "OUT", "--import <IN>", "--device-id <N|all>", "/p FILE",
                                   "/Unregister"})
            EXPECT_TRUE(run.strOut.contains(QString::fromLatin1(listed))) << listed;
        // Nothing on stderr also rules out a complaint from Qt about a missing display.
        EXPECT_EQ(run.strErr, QString());
    }
    for (const char* option : {"--version", "-v"}) {
        const CProgramRun run = Run({QString::fromLatin1(option)});
        EXPECT_EQ(run.nExitCode, 0) << option;
        // Compared whole, so --version prints one line and nothing else. The version is joined to
        // the text at compile time from Version.h.
        EXPECT_EQ(run.strOut, QStringLiteral("orvaneprog " ORVANEPROG_VERSION "\n"));
        EXPECT_EQ(run.strErr, QString());
    }
}

// The switches that are not options are explained for a new user.
TEST_F(ConsoleCommandsTest, HelpExplainsTheOtherSwitches)
{
    const CProgramRun run = Run({QStringLiteral("--help")});
    for (const char* text : {"/pt FILE PRINTER DRIVER PORT", "/Unregserver", "/Embedding", "/Automation", "/dde",
                             "single '-' is ignored", "man orvaneprog"})
        EXPECT_TRUE(run.strOut.contains(QString::fromLatin1(text))) << text;
    // A new user cannot know what "before" refers to, so the help must not lean on that wording.
    EXPECT_FALSE(run.strOut.contains(QStringLiteral("as before")));
}

// Wrong usage: a message and the usage line on stderr, exit 2, no window
// (without a display a window would never come up, and the run would fail).
TEST_F(ConsoleCommandsTest, WrongUsageExitsTwo)
{
    // The message is given without the program name in front and the usage line behind; the loop
    // adds both.
    struct Case {
        QStringList args;
        const char* message;
    };
    // Some cases hold two mistakes and fix which one is reported: "--port synth --device-id 17"
    // without a command complains of --port, not of --device-id. An unknown option is quoted
    // without its value, so --frobnicate=3 is named as --frobnicate.
    const Case cases[] = {
        {{"--x"}, "unknown option '--x'"},
        {{"a.orv", "--frobnicate=3"}, "unknown option '--frobnicate'"},
        {{"--send", "a.orv", "-p"}, "unknown option '-p'"},
        {{"--send"}, "missing value after '--send'"},
        {{"--port", "synth"}, "--port goes with --send, --find-device, --get or --verify"},
        {{"--list-ports", "--port", "synth"}, "--port goes with --send, --find-device, --get or --verify"},
        {{"--send", "a.orv", "--export", "b.orv", "c.mid"}, "--list-ports, --send, --export, --find-device, --get and --verify exclude each other"},
        {{"--export", "a.orv"}, "--export needs FILE and OUT"},
        {{"--list-ports", "extra"}, "unexpected argument 'extra'"},
        {{"--import", "a.mid"}, "--import needs IN and OUT"},
        {{"--import", "a.mid", "b.orv", "--send", "c.orv"}, "--import excludes the other commands"},
        {{"--device-id", "17"}, "--device-id goes with --send, --export, --import, --get or --verify"},
        {{"--list-ports", "--device-id", "17"}, "--device-id goes with --send, --export, --import, --get or --verify"},
        {{"--port", "synth", "--device-id", "17"}, "--port goes with --send, --find-device, --get or --verify"},
        {{"--import", "a.mid", "b.orv", "--port", "synth"}, "--port goes with --send, --find-device, --get or --verify"},
        {{"--pace", "cable"}, "--pace goes with --send"},
        {{"--list-ports", "--pace", "none"}, "--pace goes with --send"},
        {{"--send", "a.orv", "--pace", "fast"}, "--pace takes 'cable' or 'none', not 'fast'"},
        {{"--send", "a.orv", "--pace", "auto"}, "--pace takes 'cable' or 'none', not 'auto'"},
        {{"--inputs"}, "--inputs goes with --list-ports"},
        {{"--send", "a.orv", "--input", "x"}, "--input goes with --find-device, --get or --verify"},
        {{"--list-ports", "--timeout", "50"}, "--timeout goes with --find-device, --get or --verify"},
        {{"--find-device", "--timeout", "0"}, "--timeout takes milliseconds from 1 to 60000, not '0'"},
        {{"--find-device", "--device-id", "17"}, "--device-id goes with --send, --export, --import, --get or --verify"},
        {{"--find-device", "--get", "a.orv"},
         "--list-ports, --send, --export, --find-device, --get and --verify exclude each other"},
        {{"--verify"}, "--verify needs FILE, or goes with --send"},
        {{"--export", "a.orv", "b.syx", "--types", "macros"}, "--types takes cc, gs or both, not 'macros'"},
    };
    for (const Case& c : cases) {
        // None of the files named in the cases is created here. Exit 2 therefore also shows that
        // the arguments are judged before a file is opened, since a missing file would end with 1.
        const CProgramRun run = Run(c.args);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(run.nExitCode, 2) << what;
        // The whole of stderr is compared, so exactly one message may appear, followed by the
        // usage line.
        EXPECT_EQ(run.strErr, QStringLiteral("orvaneprog: %1\n").arg(QString::fromLatin1(c.message)) + kUsage) << what;
        EXPECT_EQ(run.strOut, QString()) << what;
    }
}

// ORVANEPROG_MIDI_API: a value the program does not know is refused at
// once, commands and window alike; "none" means no MIDI system.
TEST_F(ConsoleCommandsTest, MidiApiSettingIsTakenOrRefused)
{
    struct Case {
        const char* value;
        QStringList args;
        int code;
        const char* err;
    };
    // The case with no arguments would open the window, and must be refused before that. "None"
    // with a capital is accepted as none: the run gets past the check and fails with 1 for want of
    // a port, not with 2.
    const Case cases[] = {
        {"pulse", {"--version"}, 2, "orvaneprog: ORVANEPROG_MIDI_API must be alsa, jack or none, not 'pulse'\n"},
        {"pulse", {}, 2, "orvaneprog: ORVANEPROG_MIDI_API must be alsa, jack or none, not 'pulse'\n"},
        {"None", {"--list-ports"}, 1,
         "orvaneprog: no MIDI output port: no MIDI system is running, or it has no port to send to.\n"},
    };
    for (const Case& c : cases) {
        QProcessEnvironment env = Environment();
        env.insert(QStringLiteral("ORVANEPROG_MIDI_API"), QString::fromLatin1(c.value));
        const CProgramRun run = RunOrvaneProg(c.args, env);
        EXPECT_EQ(run.nExitCode, c.code) << c.value;
        EXPECT_EQ(run.strErr.toStdString(), c.err) << c.value;
    }
}

// Anything but 1 to 32 or all is wrong usage, for every command it goes with.
TEST_F(ConsoleCommandsTest, DeviceIdTakesOneToThirtyTwoOrAll)
{
    const QString file = FullFile();
    // Besides the values just outside the range, 0 and 33, the list holds spellings that a lenient
    // number parser would accept: 017, 16.5 and 0x10. The empty string must be refused too, not
    // taken as a missing option.
    for (const char* value : {"0", "33", "017", "x", "", "-1", "16.5", "0x10", "all devices"}) {
        // o.syx never exists, so the import case gets exit 2 only if the ID is checked before the
        // input is read.
        for (const QStringList& command : {QStringList{"--send", file}, QStringList{"--export", file, Path("o.syx")},
                                           QStringList{"--import", Path("o.syx"), Path("o.orv")}}) {
            const CProgramRun run = Run(command + QStringList{"--device-id", QString::fromLatin1(value)});
            EXPECT_EQ(run.nExitCode, 2) << value;
            EXPECT_EQ(run.strErr,
                      QStringLiteral("orvaneprog: --device-id takes 1 to 32 or all, not '%1'\n").arg(QString::fromLatin1(value)) +
                          kUsage);
        }
    }
    // The refused exports and imports must not have created their output either.
    EXPECT_FALSE(QFileInfo::exists(Path("o.syx")));
    EXPECT_FALSE(QFileInfo::exists(Path("o.orv")));
}

// The device ID against the bytes exported and imported: the option, the
// one the window keeps, and the factory setting without either.
TEST_F(ConsoleCommandsTest, DeviceIdOfExportAndImport)
{
    const QString file = FullFile();
    const QString syx = Path("id.syx");
    const QString orv = Path("id.orv");
    // Data bytes are below 0x80, so the first F0 in the raw file is the start of a
    // system-exclusive message. The device byte stands two places on, after the manufacturer's
    // byte. Without an F0 the result is -1, which matches no case. The cast to uint8_t matters
    // where char is signed.
    auto firstDeviceByte = [&syx] {
        const QByteArray bytes = ReadFile(syx);
        const int at = bytes.indexOf(char(0xF0));
        return at < 0 ? -1 : int(uint8_t(bytes[at + 2]));
    };
    struct Case {
        const char* kept;    // Settings/DeviceId, or none
        const char* option;  // --device-id, or none
        int byte;
    };
    // The byte is the ID less one: 1 gives 0x00, 17 gives 0x10, 32 gives 0x1F; all gives 0x7F.
    // With 5 kept and 17 as the option the byte is 0x10, not 0x04, so the option wins. A kept
    // value that cannot be used falls back to the factory 17.
    const Case cases[] = {{nullptr, nullptr, 0x10}, {nullptr, "1", 0x00},  {nullptr, "32", 0x1F},
                          {nullptr, "all", 0x7F},   {"5", nullptr, 0x04},   {"all", nullptr, 0x7F},
                          {"5", "17", 0x10},        {"junk", nullptr, 0x10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.kept ? c.kept : "-") << " " << (c.option ? c.option : "-"));
        {
            // The inner block ends the QSettings object before the program starts. Its destructor
            // writes the file, and without that the run could still read the previous case's ID.
            QSettings profile(m_home.ProfilePath(), QSettings::IniFormat);
            if (c.kept)
                profile.setValue(QStringLiteral("Settings/DeviceId"), QString::fromLatin1(c.kept));
            else
                profile.remove(QStringLiteral("Settings/DeviceId"));
        }
        QStringList option;
        if (c.option) option = QStringList{"--device-id", QString::fromLatin1(c.option)};
        ASSERT_EQ(Run(QStringList{"--export", file, syx} + option).nExitCode, 0);
        EXPECT_EQ(firstDeviceByte(), c.byte);
        // Read back with the same ID everything is taken; with another
        // (17, or 1 where 17 wrote) the data sets are another device's.
        CProgramRun run = Run(QStringList{"--import", syx, orv} + option);
        ASSERT_EQ(run.nExitCode, 0) << run.strErr.toStdString();
        EXPECT_TRUE(run.strOut.endsWith(QStringLiteral("took 335, left aside 0.\n"))) << run.strOut.toStdString();
        // An ID that differs from the one written: 1 where the file holds 0x10, otherwise 17.
        const char* other = c.byte == 0x10 ? "1" : "17";
        run = Run({"--import", syx, orv, "--device-id", QString::fromLatin1(other)});
        ASSERT_EQ(run.nExitCode, 0);
        // The 31 system-exclusive messages carry the device byte and the other 304 do not, which
        // together make the 335. Data sent to all devices, 0x7F, is taken whatever ID reads it, so
        // nothing is left aside there.
        const QString leftAside = c.byte == 0x7F ? QStringLiteral("took 335, left aside 0.\n")
                                                 : QStringLiteral("took 304, left aside 31 (31 system-exclusive "
                                                                  "messages for other devices).\n");
        EXPECT_TRUE(run.strOut.endsWith(leftAside)) << run.strOut.toStdString();
    }
}

TEST_F(ConsoleCommandsTest, ImportWritesTheSettingsFile)
{
    CDeviceLink link;
    COrvaneProgDoc doc(link);
    SetEveryValue(doc);
    const QString mid = Path("song.mid");
    // The input is built here and not by --export, so a fault shared by the program's export and
    // import runs cannot cancel out.
    WriteFile(mid, BuildStandardMidiFile(doc.RestoreMessages()));
    const QString out = Path("back.orv");
    WriteFile(out, QByteArray(5000, 'x'));  // replaced
    const CProgramRun run = Run({"--import", mid, out});
    EXPECT_EQ(run.nExitCode, 0) << run.strErr.toStdString();
    EXPECT_EQ(run.strOut, QStringLiteral("Imported %1 into %2: read 335 messages, took 335, left aside 0.\n")
                              .arg(Shown(mid), Shown(out)));
    EXPECT_EQ(run.strErr, QString());
    // The settings file of the export, with the first start's test note.
    doc.m_nTestNote = 48;
    // A comparison of all bytes, so a remainder of the 5000 old ones behind the new content would
    // fail it.
    EXPECT_EQ(ReadFile(out), doc.SavedContent());
    // A temporary file named after the target with something added would match the pattern. Only
    // the finished file may remain.
    QStringList leftovers = QDir(m_home.Root()).entryList({QStringLiteral("back.orv*")}, QDir::Files | QDir::Hidden);
    EXPECT_EQ(leftovers, QStringList{QStringLiteral("back.orv")});
}

// A file that is no MIDI, or damaged: a message naming it, exit 1, OUT as it was.
TEST_F(ConsoleCommandsTest, ImportRefusesWhatItCannotRead)
{
    const QString out = Path("kept.orv");
    WriteFile(out, "kept");
    // Hex digits written as text: the first byte is the letter F, 0x46, which is below 0x80 and so
    // no status byte.
    WriteFile(Path("text.syx"), "F0 41 10 42");
    // A valid header (format 1, two tracks, division 96), then a track chunk that claims 4 bytes
    // and ends there. This gives the "claims 4 bytes, 0 follow" of the expected message.
    WriteFile(Path("cut.mid"), QByteArray::fromHex("4D54686400000006000100020060" "4D54726B00000004"));
    WriteFile(Path("empty.mid"), QByteArray());
    struct Case {
        const char* name;
        const char* reason;
    };
    // missing.mid is never created. kept.orv is given as both IN and OUT, which must be refused
    // before writing, or the import would destroy its own source.
    const Case cases[] = {
        {"missing.mid", "was not found."},
        {"text.syx", "cannot be imported: it is neither a Standard MIDI File nor MIDI bytes that begin with a status byte."},
        {"cut.mid", "cannot be imported: track 1 is cut short: its chunk claims 4 bytes, 0 follow."},
        {"empty.mid", "cannot be imported: it is empty."},
        {"kept.orv", "is the file to import from"},
    };
    for (const Case& c : cases) {
        const QString in = Path(c.name);
        const CProgramRun run = Run({"--import", in, out});
        EXPECT_EQ(run.nExitCode, 1) << c.name;
        EXPECT_TRUE(run.strErr.startsWith(QStringLiteral("orvaneprog: ") + Shown(in))) << run.strErr.toStdString();
        EXPECT_TRUE(run.strErr.contains(QString::fromLatin1(c.reason))) << run.strErr.toStdString();
        EXPECT_EQ(run.strOut, QString());
        EXPECT_EQ(ReadFile(out), QByteArray("kept")) << c.name;
    }
    // A folder that does not exist for OUT: the message names it.
    const QString syx = Path("ok.syx");
    // One complete program change message, so reading succeeds and the only thing left to fail is
    // writing OUT.
    WriteFile(syx, QByteArray::fromHex("C005"));
    const CProgramRun run = Run({"--import", syx, Path("no/such/folder/x.orv")});
    EXPECT_EQ(run.nExitCode, 1);
    EXPECT_TRUE(run.strErr.contains(Shown(Path("no/such/folder/x.orv")))) << run.strErr.toStdString();
}

TEST_F(ConsoleCommandsTest, WithoutAMidiSystemListAndSendFail)
{
    // A valid setup, so that the missing port is the only reason for the sends to fail.
    const QString file = FullFile();
    for (const QStringList& args : {QStringList{"--list-ports"}, QStringList{"--send", file},
                                    QStringList{"--send", file, "--port", "0"}}) {
        const CProgramRun run = Run(args);
        EXPECT_EQ(run.nExitCode, 1) << args.join(' ').toStdString();
        EXPECT_TRUE(run.strErr.startsWith(QStringLiteral("orvaneprog: no MIDI output port"))) << run.strErr.toStdString();
        EXPECT_EQ(run.strOut, QString());
    }
}

// A file is loaded as File Open loads it, and every refusal names it.
TEST_F(ConsoleCommandsTest, BadFilesAreRefusedByName)
{
    // One file is too short and the next has no bytes at all: the two must give different reasons.
    WriteFile(Path("short.orv"), QByteArray(599, '\0'));
    WriteFile(Path("empty.orv"), QByteArray());
    QDir().mkpath(Path("folder.orv"));
    // Opening a pipe for reading waits until somebody writes to it. The program must look at the
    // file's kind first; otherwise the run would hang until the time limit and give -1. The ASSERT
    // is needed because without the pipe the case would only test a missing file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe.orv")).constData(), 0600), 0);
    struct Case {
        const char* name;
        const char* reason;
    };
    const QString out = Path("out.syx");
    WriteFile(out, "kept");
    for (const Case& c : {Case{"missing.orv", "was not found."}, Case{"short.orv", "Unexpected file format."},
                          Case{"empty.orv", "is empty"}, Case{"folder.orv", "is not a regular file."},
                          Case{"pipe.orv", "is not a regular file."}}) {
        const QString file = Path(c.name);
        // There is no MIDI system here, yet --send must complain of the file and not of the port,
        // so the file has to be loaded before a port is looked for.
        for (const QStringList& args : {QStringList{"--send", file}, QStringList{"--export", file, out}}) {
            const CProgramRun run = Run(args);
            const std::string what = args.join(' ').toStdString();
            EXPECT_EQ(run.nExitCode, 1) << what;
            EXPECT_TRUE(run.strErr.startsWith(QStringLiteral("orvaneprog: "))) << run.strErr.toStdString();
            EXPECT_TRUE(run.strErr.contains(Shown(file))) << run.strErr.toStdString();
            EXPECT_TRUE(run.strErr.contains(QString::fromLatin1(c.reason))) << run.strErr.toStdString();
            EXPECT_EQ(ReadFile(out), QByteArray("kept")) << what;
        }
    }
}

TEST_F(ConsoleCommandsTest, ExportWritesTheRestoreMessages)
{
    std::vector<MidiMessage> messages;
    const QString file = FullFile(&messages);
    const QString mid = Path("setup.mid");
    WriteFile(mid, QByteArray(5000, 'x'));  // replaced
    CProgramRun run = Run({"--export", file, mid});
    EXPECT_EQ(run.nExitCode, 0) << run.strErr.toStdString();
    EXPECT_EQ(run.strOut, QStringLiteral("Wrote 335 messages to %1.\n").arg(Shown(mid)));
    // The ending of OUT chooses the format: .mid gives a Standard MIDI File, .syx further down the
    // bare bytes of the same messages.
    EXPECT_EQ(ReadFile(mid), BuildStandardMidiFile(messages));

    const QString syx = Path("setup.syx");
    run = Run({"--export", file, syx});
    EXPECT_EQ(run.nExitCode, 0) << run.strErr.toStdString();
    EXPECT_EQ(ReadFile(syx), BuildRawMidi(messages));

    // Another ending, or a folder that does not exist: nothing written.
    for (const QString& out : {Path("setup.txt"), Path("no/such/folder/setup.mid")}) {
        // Both refusals give 1 and not 2, because the arguments themselves are well formed. The
        // missing folder must not be created on the way.
        run = Run({"--export", file, out});
        EXPECT_EQ(run.nExitCode, 1) << out.toStdString();
        EXPECT_TRUE(run.strErr.contains(Shown(out))) << run.strErr.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out));
    }
}

// An independent reader takes every event of the exported file: TiMidity++
// with the freepats patch set, dumping the events it read.
TEST_F(ConsoleCommandsTest, TimidityReadsEveryEventOfTheExport)
{
    const QString timidity = QStandardPaths::findExecutable(QStringLiteral("timidity"));
    const QString config = QStringLiteral("/etc/timidity/freepats.cfg");
    if (timidity.isEmpty() || !QFileInfo::exists(config))
        GTEST_SKIP() << "timidity and freepats are not installed (scripts/install-deps.sh installs them)";
    std::vector<MidiMessage> messages;
    const QString file = FullFile(&messages);
    const QString mid = Path("setup.mid");
    ASSERT_EQ(Run({"--export", file, mid}).nExitCode, 0);

    QProcess reader;
    // The reader gets the same environment as the program, so it finds no display or JACK server
    // either.
    reader.setProcessEnvironment(Environment());
    // The d interface with its v flags prints each event read, and the sound is rendered as a wave
    // file into /dev/null, so only the dump counts.
    reader.start(timidity, {"-c", config, "--preserve-silence", "-idvvv", "-Ow", "-o", "/dev/null", mid});
    ASSERT_TRUE(reader.waitForFinished(30000));
    EXPECT_EQ(reader.exitCode(), 0);
    // Both streams are joined, so the checks do not depend on which one TimidityReads prints a
    // given line to.
    const QString dump = QString::fromLocal8Bit(reader.readAllStandardOutput() + reader.readAllStandardError());
    EXPECT_TRUE(dump.contains(QStringLiteral("Format: 0  Tracks: 1  Divisions: 480"))) << dump.toStdString();
    EXPECT_FALSE(dump.contains(QStringLiteral("truncated"), Qt::CaseInsensitive)) << dump.toStdString();
    EXPECT_FALSE(dump.contains(QStringLiteral("corrupt"), Qt::CaseInsensitive)) << dump.toStdString();

    std::map<QString, int> read;
    const QRegularExpression event(QStringLiteral("Midi Event \\d+: (ME_\\w+)"));
    // Counts the events by name. A name that never occurs reads as 0 from the map below, so a lost
    // kind shows as a wrong count.
    for (auto it = event.globalMatch(dump); it.hasNext();) ++read[it.next().captured(1)];
    int programs = 0, sysex = 0, nrpn = 0;
    for (const MidiMessage& m : messages) {
        // The mask drops the channel, so program changes of all 16 channels are counted.
        if ((m[0] & 0xF0) == 0xC0) ++programs;
        if (m[0] == 0xF0) ++sysex;
        // Control changes on channel 10 only; the checks below take each of them to be part of an
        // NRPN group.
        if (m[0] == 0xB9) ++nrpn;
    }
    EXPECT_EQ(read["ME_PROGRAM"], programs);
    EXPECT_EQ(read["ME_SYSEX_GS_LSB"], sysex);
    // Each NRPN setting is three control changes, the two halves of its number and the data entry,
    // so 30 such messages must be read as 10 events of each kind.
    EXPECT_EQ(read["ME_NRPN_MSB"], nrpn / 3);
    EXPECT_EQ(read["ME_NRPN_LSB"], nrpn / 3);
    EXPECT_EQ(read["ME_DATA_ENTRY_MSB"], nrpn / 3);
    // Tempo and end of track are meta events of the file, not messages for a device, so they are
    // expected once each whatever the setup holds.
    EXPECT_EQ(read["ME_TEMPO"], 1);
    EXPECT_EQ(read["ME_EOT"], 1);
}

}  // namespace
}  // namespace orv::test

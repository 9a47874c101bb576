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
#include <QStandardPaths>

#include <map>

#include <sys/stat.h>

namespace orv::test {
namespace {

const QString kUsage = QStringLiteral("Usage: orvaneprog [options] [FILE]\n");

class ConsoleCommandsTest : public ::testing::Test {
protected:
    // No display of any kind and no MIDI system: JACK pointed at a server
    // that does not exist.
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment env = m_home.Environment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("JACK_DEFAULT_SERVER"),
                   QStringLiteral("orvaneprog-none-%1").arg(QCoreApplication::applicationPid()));
        return env;
    }
    CProgramRun Run(const QStringList& args) const { return RunOrvaneProg(args, Environment()); }
    QString Path(const char* name) const { return m_home.File(QString::fromLatin1(name)); }
    QString Shown(const QString& path) const { return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()); }
    // A settings file with every value set; its restore messages.
    QString FullFile(std::vector<MidiMessage>* messages = nullptr)
    {
        COrvaneProgDoc doc;
        SetEveryValue(doc);
        const QString path = Path("full.orv");
        EXPECT_TRUE(doc.OnSaveDocument(path));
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
                                   "--export <FILE>", "OUT", "/p FILE", "/Unregister"})
            EXPECT_TRUE(run.strOut.contains(QString::fromLatin1(listed))) << listed;
        EXPECT_EQ(run.strErr, QString());
    }
    for (const char* option : {"--version", "-v"}) {
        const CProgramRun run = Run({QString::fromLatin1(option)});
        EXPECT_EQ(run.nExitCode, 0) << option;
        EXPECT_EQ(run.strOut, QStringLiteral("orvaneprog " ORVANEPROG_VERSION "\n"));
        EXPECT_EQ(run.strErr, QString());
    }
}

// Wrong usage: a message and the usage line on stderr, exit 2, no window
// (without a display a window would never come up, and the run would fail).
TEST_F(ConsoleCommandsTest, WrongUsageExitsTwo)
{
    struct Case {
        QStringList args;
        const char* message;
    };
    const Case cases[] = {
        {{"--x"}, "unknown option '--x'"},
        {{"a.orv", "--frobnicate=3"}, "unknown option '--frobnicate'"},
        {{"--send", "a.orv", "-p"}, "unknown option '-p'"},
        {{"--send"}, "missing value after '--send'"},
        {{"--port", "synth"}, "--port goes with --send"},
        {{"--list-ports", "--port", "synth"}, "--port goes with --send"},
        {{"--send", "a.orv", "--export", "b.orv", "c.mid"}, "--list-ports, --send and --export exclude each other"},
        {{"--export", "a.orv"}, "--export needs FILE and OUT"},
        {{"--list-ports", "extra"}, "unexpected argument 'extra'"},
        {{"--pace", "cable"}, "--pace goes with --send"},
        {{"--list-ports", "--pace", "none"}, "--pace goes with --send"},
        {{"--send", "a.orv", "--pace", "fast"}, "--pace takes 'cable' or 'none', not 'fast'"},
        {{"--send", "a.orv", "--pace", "auto"}, "--pace takes 'cable' or 'none', not 'auto'"},
    };
    for (const Case& c : cases) {
        const CProgramRun run = Run(c.args);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(run.nExitCode, 2) << what;
        EXPECT_EQ(run.strErr, QStringLiteral("orvaneprog: %1\n").arg(QString::fromLatin1(c.message)) + kUsage) << what;
        EXPECT_EQ(run.strOut, QString()) << what;
    }
}

TEST_F(ConsoleCommandsTest, WithoutAMidiSystemListAndSendFail)
{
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
    WriteFile(Path("short.orv"), QByteArray(599, '\0'));
    WriteFile(Path("empty.orv"), QByteArray());
    QDir().mkpath(Path("folder.orv"));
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
    EXPECT_EQ(ReadFile(mid), BuildStandardMidiFile(messages));

    const QString syx = Path("setup.syx");
    run = Run({"--export", file, syx});
    EXPECT_EQ(run.nExitCode, 0) << run.strErr.toStdString();
    EXPECT_EQ(ReadFile(syx), BuildRawMidi(messages));

    // Another ending, or a folder that does not exist: nothing written.
    for (const QString& out : {Path("setup.txt"), Path("no/such/folder/setup.mid")}) {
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
    reader.setProcessEnvironment(Environment());
    reader.start(timidity, {"-c", config, "--preserve-silence", "-idvvv", "-Ow", "-o", "/dev/null", mid});
    ASSERT_TRUE(reader.waitForFinished(30000));
    EXPECT_EQ(reader.exitCode(), 0);
    const QString dump = QString::fromLocal8Bit(reader.readAllStandardOutput() + reader.readAllStandardError());
    EXPECT_TRUE(dump.contains(QStringLiteral("Format: 0  Tracks: 1  Divisions: 480"))) << dump.toStdString();
    EXPECT_FALSE(dump.contains(QStringLiteral("truncated"), Qt::CaseInsensitive)) << dump.toStdString();
    EXPECT_FALSE(dump.contains(QStringLiteral("corrupt"), Qt::CaseInsensitive)) << dump.toStdString();

    std::map<QString, int> read;
    const QRegularExpression event(QStringLiteral("Midi Event \\d+: (ME_\\w+)"));
    for (auto it = event.globalMatch(dump); it.hasNext();) ++read[it.next().captured(1)];
    int programs = 0, sysex = 0, nrpn = 0;
    for (const MidiMessage& m : messages) {
        if ((m[0] & 0xF0) == 0xC0) ++programs;
        if (m[0] == 0xF0) ++sysex;
        if (m[0] == 0xB9) ++nrpn;
    }
    EXPECT_EQ(read["ME_PROGRAM"], programs);
    EXPECT_EQ(read["ME_SYSEX_GS_LSB"], sysex);
    EXPECT_EQ(read["ME_NRPN_MSB"], nrpn / 3);
    EXPECT_EQ(read["ME_NRPN_LSB"], nrpn / 3);
    EXPECT_EQ(read["ME_DATA_ENTRY_MSB"], nrpn / 3);
    EXPECT_EQ(read["ME_TEMPO"], 1);
    EXPECT_EQ(read["ME_EOT"], 1);
}

}  // namespace
}  // namespace orv::test

// SPDX-License-Identifier: GPL-3.0-or-later
#include "CMainFrame.h"
#include "COrvaneProgApp.h"
#include "CRecentFileList.h"
#include "CShellRegistration.h"
#include "OrvaneProgDoc.h"
#include "OrvaneProgView.h"
#include "PanelIds.h"
#include "ShellFixture.h"

#include <QApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>
#include <QXmlStreamReader>

namespace orv::test {
namespace {

const QString kUnregistered =
    QStringLiteral("System registry entries have been removed and the INI file (if any) was deleted.");

class ShellTest : public CAppTest {
protected:
    CShellRegistration Registration() const { return m_app->ShellRegistration(); }
};

// Each row of the command line, started as the program starts: rows that
// end the program go through Run, which then returns without a message loop.
TEST_F(ShellTest, CommandLineRows)
{
    struct Case {
        const char* what;
        QStringList args;        // "FILE" and "MISSING" stand for the two files
        bool bEnds;
        int nExitCode;
        bool bShown;
        bool bLoaded;            // the document holds FILE
        QString strMessage;      // the one message box, if any
    };
    const QString missing = m_home.File(QStringLiteral("missing.orv"));
    const QString notFound = QStringLiteral("%1 was not found.").arg(QDir::toNativeSeparators(missing));
    const Case cases[] = {
        {"none", {}, false, 0, true, false, {}},
        {"file", {"FILE"}, false, 0, true, true, {}},
        {"first file only", {"FILE", "MISSING"}, false, 0, true, true, {}},
        {"missing file", {"MISSING"}, true, 1, false, false, notFound},
        {"print", {"/p", "FILE"}, true, 0, false, true, {}},
        {"print to", {"-pt", "FILE", "printer", "driver", "port"}, true, 0, false, true, {}},
        {"print missing", {"-p", "MISSING"}, true, 1, false, false, notFound},
        {"upper-case P is no switch", {"-P", "FILE"}, false, 0, true, true, {}},
        {"dde", {"-dde"}, false, 0, true, false, {}},
        {"embedding", {"/Embedding"}, false, 0, true, false, {}},
        {"automation", {"-automation", "FILE"}, false, 0, true, true, {}},
        {"unregister", {"/Unregister"}, true, 0, false, false, kUnregistered},
        {"unregserver", {"-UnregServer"}, true, 0, false, false, kUnregistered},
        {"unregister embedded", {"/unregister", "-Embedding"}, true, 0, false, false, {}},
    };
    const QString file = OrvFile(QStringLiteral("a.orv"), 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList args;
        for (const QString& a : c.args)
            args << (a == QLatin1String("FILE") ? file : a == QLatin1String("MISSING") ? missing : a);
        m_prompts.boxes.clear();
        COrvaneProgApp& app = NewApp(args);
        if (c.bEnds) {
            EXPECT_EQ(app.Run(), c.nExitCode);
        } else {
            ASSERT_TRUE(app.InitInstance());
        }
        CMainFrame* frame = app.MainFrame();
        EXPECT_EQ(frame && frame->isVisible(), c.bShown);
        EXPECT_EQ(app.Document() && app.Document()->GetPathName() == file, c.bLoaded);
        if (c.bLoaded) {
            EXPECT_EQ(app.Document()->m_nTestPatch, 7);
        }
        EXPECT_EQ(m_prompts.Texts(), c.strMessage.isEmpty() ? QStringList() : QStringList{c.strMessage});
        m_app.reset();
    }
}

// A file named at start is shown and sent as File Open shows and sends it,
// after the one program change of the first-time path, and keeps its test
// values; a print request only opens it.
TEST_F(ShellTest, AFileNamedAtStartIsShownAndSentAPrintOnlyOpensIt)
{
    QByteArray bytes = NewDocumentFile(7);
    bytes.replace(4, 4, QByteArray::fromHex("3c000000"));  // test note 60
    bytes.replace(8, 4, QByteArray::fromHex("05000000"));  // channel 5
    bytes.replace(20, 4, QByteArray::fromHex("64000000")); // reverb level 100
    const QString file = m_home.File(QStringLiteral("started.orv"));
    WriteFile(file, bytes);

    // Each start is a new program, whose first update takes the first-time path.
    ASSERT_TRUE(Start({file}));
    COrvaneProgDoc* doc = m_app->Document();
    std::vector<std::vector<uint8_t>> expected{{0xC0, 0x00}};
    for (const MidiMessage& m : doc->RestoreMessages()) expected.push_back(m);
    EXPECT_EQ(m_out.Messages(), expected);
    EXPECT_EQ(doc->m_nTestNote, 60);
    EXPECT_EQ(doc->m_nTestChannel, 5);
    EXPECT_EQ(doc->m_nTestPatch, 7);
    EXPECT_FALSE(doc->IsModified());
    COrvaneProgView* view = m_app->View();
    EXPECT_EQ(view->Item<QLineEdit>(IDC_EDIT_TEST_NOTE)->text(), QStringLiteral("60"));
    EXPECT_EQ(view->Item<QLineEdit>(IDC_EDIT_TEST_CHANNEL)->text(), QStringLiteral("5"));
    EXPECT_EQ(view->Item<QLineEdit>(IDC_EDIT_TEST_PATCH)->text(), QStringLiteral("7"));
    EXPECT_EQ(view->Item<QLineEdit>(IDC_ED_REVERB_LEVEL)->text(), QStringLiteral("100"));
    // A save writes the file's own values back.
    ASSERT_TRUE(doc->DoSave(file));
    EXPECT_EQ(ReadFile(file), bytes);
    m_app.reset();

    for (const QStringList& print : {QStringList{"/p", file}, QStringList{"-pt", file, "printer", "driver", "port"}}) {
        m_out.Clear();
        CProcessState::NewProgramRun();
        EXPECT_EQ(NewApp(print).Run(), 0);
        EXPECT_EQ(m_out.Messages(), (std::vector<std::vector<uint8_t>>{{0xC0, 0x00}})) << print.join(' ').toStdString();
        m_app.reset();
    }
}

TEST_F(ShellTest, PrintWritesTheProfileUnregisterDoesNot)
{
    const QString file = OrvFile(QStringLiteral("a.orv"));
    EXPECT_EQ(NewApp({"-p", file}).Run(), 0);
    EXPECT_EQ(RecentEntries().first(), file);

    EXPECT_EQ(NewApp({"/Unregister"}).Run(), 0);
    EXPECT_FALSE(QFileInfo::exists(m_home.ProfilePath()));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(m_home.ProfilePath()).absolutePath()));
}

// "PreviewPages" is read at start and written back at exit only when not 0;
// the recent-file section is emptied and rewritten.
TEST_F(ShellTest, ProfileAtExit)
{
    struct Case {
        const char* stored;
        QVariant after;
    };
    for (const Case& c : {Case{"2", QVariant(QStringLiteral("2"))}, Case{"0", QVariant(QStringLiteral("0"))},
                          Case{nullptr, QVariant()}}) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        QByteArray profile = "[Recent%20File%20List]\nFile3=/gone/c.orv\nFile9=/x.orv\n";
        if (c.stored) profile += QByteArray("[Settings]\nPreviewPages=") + c.stored + "\n";
        WriteFile(m_home.ProfilePath(), profile);
        ASSERT_TRUE(Start());
        EXPECT_EQ(m_app->m_nNumPreviewPages, c.stored ? QByteArray(c.stored).toInt() : 0);
        Stop();
        QSettings stored(m_home.ProfilePath(), QSettings::IniFormat);
        EXPECT_EQ(stored.value(QStringLiteral("Settings/PreviewPages")), c.after);
        stored.beginGroup(QStringLiteral("Recent File List"));
        EXPECT_EQ(stored.childKeys(), QStringList{QStringLiteral("File3")});
    }
}

TEST_F(ShellTest, UnregisterRemovesTheRegistrationUntilTheNextStart)
{
    ASSERT_TRUE(Start());
    const CShellRegistration reg = Registration();
    const QStringList written = {reg.MimePackagePath(), reg.DesktopEntryPath(), reg.MimeAppsPath()};
    for (const QString& path : written) EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    m_app.reset();

    EXPECT_EQ(NewApp({"-Unregister"}).Run(), 0);
    EXPECT_FALSE(QFileInfo::exists(reg.MimePackagePath()));
    EXPECT_FALSE(QFileInfo::exists(reg.DesktopEntryPath()));
    EXPECT_FALSE(ReadFile(reg.MimeAppsPath()).contains("orvaneprog"));
    m_app.reset();

    ASSERT_TRUE(Start());
    EXPECT_TRUE(QFileInfo::exists(reg.MimePackagePath()));
    EXPECT_TRUE(QFileInfo::exists(reg.DesktopEntryPath()));
    // The test program lies in a build tree: its own id.
    EXPECT_TRUE(ReadFile(reg.MimeAppsPath()).contains("application/x-orvaneprog-document=org.orvaneprog.OrvaneProg.devel.desktop"));
}

ShellFileType TestType(const QString& program)
{
    return ShellFileType{QStringLiteral("OrvaneProg.Document"), QStringLiteral("Orvane settings"), QStringLiteral(".orv"),
                         QStringLiteral("Orvane Programmer"), QStringLiteral("org.orvaneprog.OrvaneProg"), program,
                         QString(), QString()};
}

// The program paths lie inside the private root: an installed program at
// the real path must change nothing.
class RegistrationTest : public ::testing::Test {
protected:
    QString Program(const QString& path) const { return m_home.Root() + path; }
    CTempHome m_home;
};

TEST_F(RegistrationTest, WritesAValidPackageAndDesktopEntry)
{
    const QString program = Program(QStringLiteral("/opt/Orvane Prog/bin/orvaneprog"));
    CShellRegistration reg(TestType(program));
    EXPECT_TRUE(reg.Register());
    EXPECT_EQ(reg.MimePackagePath(), m_home.m_strData + "/mime/packages/org.orvaneprog.OrvaneProg.xml");
    EXPECT_EQ(reg.DesktopEntryPath(), m_home.m_strData + "/applications/org.orvaneprog.OrvaneProg.desktop");
    EXPECT_EQ(reg.MimeAppsPath(), m_home.m_strConfig + "/mimeapps.list");

    QXmlStreamReader xml(ReadFile(reg.MimePackagePath()));
    QStringList seen;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement)
            seen << xml.name().toString() + QLatin1Char(' ') +
                        xml.attributes().value(xml.name() == QLatin1String("glob") ? "pattern" : "type").toString();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(seen, (QStringList{"mime-info ", "mime-type application/x-orvaneprog-document", "comment ",
                                 "glob *.orv"}));

    const QByteArray entry = ReadFile(reg.DesktopEntryPath());
    EXPECT_TRUE(entry.contains("\nExec=\"" + program.toUtf8() + "\" %f\n")) << entry.toStdString();
    EXPECT_TRUE(entry.contains("\nMimeType=application/x-orvaneprog-document;\n"));
    EXPECT_TRUE(entry.contains("\nIcon=org.orvaneprog.OrvaneProg\n"));
    const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (!validate.isEmpty()) {
        QProcess p;
        p.start(validate, {reg.DesktopEntryPath()});
        ASSERT_TRUE(p.waitForFinished(10000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
    }
    EXPECT_EQ(ReadFile(reg.MimeAppsPath()),
              QByteArray("[Default Applications]\napplication/x-orvaneprog-document=org.orvaneprog.OrvaneProg.desktop\n"));
}

// Any program path survives the Exec quoting; the validator reads it back.
TEST_F(RegistrationTest, ExecQuotesTheProgramPath)
{
    struct Case {
        const char* path;
        const char* exec;
    };
    const Case cases[] = {
        {"/usr/bin/orvaneprog", R"("/usr/bin/orvaneprog")"},
        {"/opt/my apps/orvaneprog", R"("/opt/my apps/orvaneprog")"},
        {R"(/opt/a"b/orvaneprog)", R"("/opt/a\\"b/orvaneprog")"},
        {R"(/opt/a\b/orvaneprog)", R"("/opt/a\\\\b/orvaneprog")"},
        {"/opt/$HOME/`x`/orvaneprog", R"("/opt/\\$HOME/\\`x\\`/orvaneprog")"},
        {"/opt/100%/orvaneprog", R"("/opt/100%%/orvaneprog")"},
        {"/opt/a;b'c&d/orvaneprog", R"("/opt/a;b'c&d/orvaneprog")"},
    };
    const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(CShellRegistration::QuoteExecArgument(QString::fromUtf8(c.path)), QString::fromUtf8(c.exec));
        const QString program = Program(QString::fromUtf8(c.path));
        CShellRegistration reg(TestType(program));
        EXPECT_EQ(CShellRegistration::ExecProgram(reg.DesktopEntry()), program);
        reg.Register();
        if (validate.isEmpty()) continue;
        QProcess p;
        p.start(validate, {reg.DesktopEntryPath()});
        ASSERT_TRUE(p.waitForFinished(10000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
    }
}

// A second start with nothing changed writes nothing and leaves the MIME
// database alone; a moved program rewrites the desktop entry only.
TEST_F(RegistrationTest, RewritesOnlyWhatDiffers)
{
    CShellRegistration first(TestType(Program(QStringLiteral("/usr/bin/orvaneprog"))));
    ASSERT_TRUE(first.Register());
    const QString cache = m_home.m_strData + QStringLiteral("/mime/mime.cache");
    const bool bHaveTool = !QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty();
    if (bHaveTool) {
        EXPECT_TRUE(QFileInfo::exists(cache));
    }
    auto stamp = [](const QString& path) { return QFileInfo(path).lastModified(); };
    const auto entryTime = stamp(first.DesktopEntryPath());
    const auto packageTime = stamp(first.MimePackagePath());
    const auto cacheTime = stamp(cache);
    const auto appsTime = stamp(first.MimeAppsPath());
    QTest::qWait(20);

    EXPECT_FALSE(CShellRegistration(TestType(Program(QStringLiteral("/usr/bin/orvaneprog")))).Register());
    EXPECT_EQ(stamp(first.DesktopEntryPath()), entryTime);
    EXPECT_EQ(stamp(cache), cacheTime);

    CShellRegistration moved(TestType(Program(QStringLiteral("/usr/local/bin/orvaneprog"))));
    EXPECT_TRUE(moved.Register());
    EXPECT_NE(stamp(moved.DesktopEntryPath()), entryTime);
    EXPECT_EQ(stamp(moved.MimePackagePath()), packageTime);
    EXPECT_EQ(stamp(cache), cacheTime);
    EXPECT_EQ(stamp(moved.MimeAppsPath()), appsTime);
    // Never a per-user desktop cache that would hide the system's entries.
    EXPECT_FALSE(QFileInfo::exists(m_home.m_strData + QStringLiteral("/applications/mimeinfo.cache")));
}

// Another type that owns "*.orv" keeps it: our type is still defined, but
// claims neither the extension nor a default application.
TEST_F(RegistrationTest, ForeignExtensionIsKept)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (tool.isEmpty()) GTEST_SKIP() << "update-mime-database is not installed";
    WriteFile(m_home.m_strSystemData + QStringLiteral("/mime/packages/other.xml"),
              "<?xml version=\"1.0\"?>\n<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">"
              "<mime-type type=\"application/x-other\"><comment>Other</comment><glob pattern=\"*.orv\"/>"
              "</mime-type></mime-info>\n");
    QProcess update;
    update.start(tool, {m_home.m_strSystemData + QStringLiteral("/mime")});
    ASSERT_TRUE(update.waitForFinished(30000));

    CShellRegistration reg(TestType(Program(QStringLiteral("/usr/bin/orvaneprog"))));
    EXPECT_TRUE(reg.IsExtensionClaimedByOthers());
    reg.Register();
    EXPECT_FALSE(ReadFile(reg.MimePackagePath()).contains("glob"));
    EXPECT_TRUE(ReadFile(reg.MimePackagePath()).contains("application/x-orvaneprog-document"));
    EXPECT_FALSE(QFileInfo::exists(reg.MimeAppsPath()));
    EXPECT_FALSE(ReadFile(m_home.m_strData + QStringLiteral("/mime/globs2")).contains("*.orv"));

    // Once the other type is gone the next start claims the extension. The
    // MIME database of a running program looks at the folders again after
    // a few seconds.
    QFile::remove(m_home.m_strSystemData + QStringLiteral("/mime/packages/other.xml"));
    update.start(tool, {m_home.m_strSystemData + QStringLiteral("/mime")});
    ASSERT_TRUE(update.waitForFinished(30000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !reg.IsExtensionClaimedByOthers(); }, 20000));
    EXPECT_TRUE(reg.Register());
    EXPECT_TRUE(ReadFile(m_home.m_strData + QStringLiteral("/mime/globs2")).contains("application/x-orvaneprog-document:*.orv"));
}

// As a package installs it: the desktop entry and the compiled MIME type in
// a system data folder.
class InstalledTest : public RegistrationTest {
protected:
    void SetUp() override
    {
        m_strProgram = m_home.File(QStringLiteral("bin/orvaneprog"));
        WriteFile(m_strProgram, "#!/bin/sh\n");
        QFile::setPermissions(m_strProgram, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void InstallSystemFiles(const QByteArray& exec,
                            const QByteArray& mimeTypes = "application/x-orvaneprog-document;")
    {
        const QString sys = m_home.m_strSystemData;
        WriteFile(sys + QStringLiteral("/applications/org.orvaneprog.OrvaneProg.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Orvane Programmer\nExec=" + exec + " %f\n"
                  "MimeType=" + mimeTypes + "\n");
        WriteFile(sys + QStringLiteral("/mime/packages/orvaneprog.xml"),
                  ReadFile(QStringLiteral(ORVANEPROG_SOURCE_DIR "/src/resources/orvaneprog.xml")));
        QProcess update;
        update.start(QStringLiteral("update-mime-database"), {sys + QStringLiteral("/mime")});
        ASSERT_TRUE(update.waitForFinished(30000));
        ASSERT_EQ(update.exitCode(), 0);
    }
    bool HaveMimeTool() const { return !QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty(); }
    QString m_strProgram;
};

// The system's entry starts this program and lists the type: nothing is
// written per user, not even the default application, which would outlive
// the package. An entry for another program or a system without the type
// still gets the per-user files, but no default while the installed entry
// lists the type (it opens the files); an entry that does not list the
// type gets the default application.
TEST_F(InstalledTest, SystemEntryForThisProgramMeansNoPerUserFiles)
{
    if (!HaveMimeTool()) GTEST_SKIP() << "update-mime-database is not installed";
    struct Case {
        const char* what;
        QByteArray exec;       // the system entry's program
        const char* path;      // PATH for a relative one
        QByteArray mimeTypes;  // the system entry's MimeType value
        bool bProvided;
        bool bDefault;         // a per-user default application is written
    };
    const QByteArray absolute = m_strProgram.toUtf8();
    const QByteArray bin = QFileInfo(m_strProgram).absolutePath().toUtf8();
    const QByteArray ours = "application/x-orvaneprog-document;";
    const Case cases[] = {
        {"absolute", absolute, "/usr/bin", ours, true, false},
        {"quoted", "\"" + absolute + "\"", "/usr/bin", ours, true, false},
        {"through PATH", "orvaneprog", nullptr, ours, true, false},
        {"among other types", absolute, "/usr/bin", "audio/midi; application/x-orvaneprog-document", true, false},
        {"without the type", absolute, "/usr/bin", "audio/midi;", true, true},
        {"another program", bin + "/orvaneprog-gone", "/usr/bin", ours, false, false},
        {"not on PATH", "orvaneprog", "/usr/bin", ours, false, false},
        {"another program, without the type", bin + "/orvaneprog-gone", "/usr/bin", "audio/midi;", false, true},
    };
    const QByteArray savedPath = qgetenv("PATH");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InstallSystemFiles(c.exec, c.mimeTypes);
        qputenv("PATH", c.path ? QByteArray(c.path) : bin + ":/usr/bin");
        CShellRegistration reg(TestType(m_strProgram));
        EXPECT_EQ(reg.IsProvidedBySystem(), c.bProvided);
        EXPECT_EQ(reg.IsTypeHandledBySystem(), c.bProvided && !c.bDefault);
        reg.Register();
        for (const QString& path : {reg.DesktopEntryPath(), reg.MimePackagePath()})
            EXPECT_EQ(QFileInfo::exists(path), !c.bProvided) << path.toStdString();
        EXPECT_EQ(ReadFile(reg.MimeAppsPath()).contains(
                      "application/x-orvaneprog-document=org.orvaneprog.OrvaneProg.desktop"),
                  c.bDefault);
        reg.Unregister();
        EXPECT_FALSE(QFileInfo::exists(reg.MimeAppsPath()));
    }
    // A default the user set stays as it is.
    InstallSystemFiles(absolute);
    qputenv("PATH", "/usr/bin");
    const QByteArray mine = "[Default Applications]\napplication/x-orvaneprog-document=other.desktop\n";
    CShellRegistration installed(TestType(m_strProgram));
    WriteFile(installed.MimeAppsPath(), mine);
    installed.Register();
    EXPECT_EQ(ReadFile(installed.MimeAppsPath()), mine);
    qputenv("PATH", savedPath);
    // Without the type in the system's database the per-user package is needed.
    QDir(m_home.m_strSystemData + QStringLiteral("/mime")).removeRecursively();
    CShellRegistration reg(TestType(m_strProgram));
    EXPECT_FALSE(reg.IsProvidedBySystem());
}

// A program started from a build tree registers under its own id and name,
// never the package's: with the package installed it adds its own entry and
// no default (the package's entry opens the files), and what its earlier
// runs wrote under the package's id goes; without a package its own entry is
// the default. A fuller entry that an install put per user is never replaced.
TEST_F(InstalledTest, BuildTreeNeverShadowsTheInstalledProgram)
{
    if (!HaveMimeTool()) GTEST_SKIP() << "update-mime-database is not installed";
    const QString tree = m_home.File(QStringLiteral("clone/build"));
    WriteFile(tree + QStringLiteral("/CMakeCache.txt"), "# a build tree\n");
    const QString program = tree + QStringLiteral("/src/app/orvaneprog");
    WriteFile(program, "#!/bin/sh\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(CShellRegistration::IsBuildTreeProgram(program));
    ASSERT_FALSE(CShellRegistration::IsBuildTreeProgram(m_strProgram));
    const QByteArray packageDefault = "application/x-orvaneprog-document=org.orvaneprog.OrvaneProg.desktop";

    InstallSystemFiles("/usr/bin/orvaneprog");
    ShellFileType before = TestType(program);
    const QString packageEntry = m_home.m_strData + QStringLiteral("/applications/org.orvaneprog.OrvaneProg.desktop");
    {
        // What an earlier run of this build tree wrote under the package's id.
        ShellFileType old = TestType(m_home.File(QStringLiteral("elsewhere/orvaneprog")));
        old.strProgramPath = program;
        QByteArray entry = CShellRegistration(TestType(m_strProgram)).DesktopEntry();
        entry.replace(m_strProgram.toUtf8(), program.toUtf8());
        WriteFile(packageEntry, entry);
    }
    CShellRegistration reg(before);
    EXPECT_EQ(reg.DesktopId(), QStringLiteral("org.orvaneprog.OrvaneProg.devel"));
    reg.Register();
    const QByteArray devel = ReadFile(reg.DesktopEntryPath());
    EXPECT_EQ(reg.DesktopEntryPath(), m_home.m_strData + QStringLiteral("/applications/org.orvaneprog.OrvaneProg.devel.desktop"));
    EXPECT_TRUE(devel.contains("\nName=Orvane Programmer (build tree)\n")) << devel.toStdString();
    EXPECT_TRUE(devel.contains("\nExec=\"" + program.toUtf8() + "\" %f\n")) << devel.toStdString();
    EXPECT_FALSE(QFileInfo::exists(packageEntry)) << "the earlier run's entry under the package's id went";
    EXPECT_FALSE(ReadFile(reg.MimeAppsPath()).contains("orvaneprog")) << "no default while the package's entry opens the files";
    reg.Unregister();
    EXPECT_FALSE(QFileInfo::exists(reg.DesktopEntryPath()));

    // No package: the build tree's own entry becomes the default.
    QFile::remove(m_home.m_strSystemData + QStringLiteral("/applications/org.orvaneprog.OrvaneProg.desktop"));
    CShellRegistration alone(before);
    alone.Register();
    EXPECT_TRUE(ReadFile(alone.MimeAppsPath()).contains(packageDefault.left(packageDefault.size() - 8) + ".devel.desktop"));
    alone.Unregister();

    // A full entry installed per user (cmake --install --prefix ~/.local),
    // whose program is not on PATH: it stays as it is, and no default goes
    // in beside it.
    const QByteArray full = ReadFile(QStringLiteral(ORVANEPROG_SOURCE_DIR "/src/resources/org.orvaneprog.OrvaneProg.desktop"));
    ASSERT_FALSE(full.isEmpty());
    WriteFile(packageEntry, full);
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", "/usr/bin");
    CShellRegistration local(TestType(m_strProgram));
    local.Register();
    qputenv("PATH", savedPath);
    EXPECT_EQ(ReadFile(packageEntry), full);
    EXPECT_FALSE(ReadFile(local.MimeAppsPath()).contains("orvaneprog"));
}

// A per-user entry this program wrote for a binary that has since gone is
// removed; an edited one, or one whose binary is there, stays.
TEST_F(InstalledTest, StaleEntryOfOursIsRemoved)
{
    if (!HaveMimeTool()) GTEST_SKIP() << "update-mime-database is not installed";
    InstallSystemFiles(m_strProgram.toUtf8());
    const QString gone = m_home.File(QStringLiteral("old build/orvaneprog"));
    CShellRegistration old(TestType(gone));
    struct Case {
        const char* what;
        QByteArray entry;
        bool bRemoved;
    };
    const Case cases[] = {
        {"ours, binary gone", old.DesktopEntry(), true},
        {"edited by the user", old.DesktopEntry() + "NoDisplay=true\n", false},
        {"ours, binary there", CShellRegistration(TestType(m_strProgram)).DesktopEntry(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(old.DesktopEntryPath(), c.entry);
        // The MIME package that the old registration wrote beside it, and one
        // the user changed.
        WriteFile(old.MimePackagePath(), old.MimePackage(true));
        CShellRegistration(TestType(m_strProgram)).Register();
        EXPECT_EQ(QFileInfo::exists(old.DesktopEntryPath()), !c.bRemoved);
        EXPECT_EQ(QFileInfo::exists(old.MimePackagePath()), !c.bRemoved);
    }
    WriteFile(old.DesktopEntryPath(), old.DesktopEntry());
    WriteFile(old.MimePackagePath(), old.MimePackage(true) + "<!-- mine -->\n");
    CShellRegistration(TestType(m_strProgram)).Register();
    EXPECT_FALSE(QFileInfo::exists(old.DesktopEntryPath()));
    EXPECT_TRUE(QFileInfo::exists(old.MimePackagePath()));
    QFile::remove(old.MimePackagePath());
    // Not installed (no system entry), the stale entry gives way to a new one.
    QFile::remove(m_home.m_strSystemData + QStringLiteral("/applications/org.orvaneprog.OrvaneProg.desktop"));
    WriteFile(old.DesktopEntryPath(), old.DesktopEntry());
    CShellRegistration now(TestType(m_strProgram));
    EXPECT_TRUE(now.Register());
    EXPECT_EQ(ReadFile(now.DesktopEntryPath()), now.DesktopEntry());
}

// Only our own key of mimeapps.list is touched, and only while it is unset,
// empty or ours; Unregister takes out just that line.
TEST_F(RegistrationTest, MimeAppsListKeepsEverythingElse)
{
    const QString mime = QStringLiteral("application/x-orvaneprog-document");
    const QString id = QStringLiteral("org.orvaneprog.OrvaneProg.desktop");
    const QByteArray ours = "application/x-orvaneprog-document=org.orvaneprog.OrvaneProg.desktop";
    struct Case {
        const char* what;
        QByteArray before;
        QByteArray after;
    };
    const Case cases[] = {
        {"no file", "", "[Default Applications]\n" + ours + "\n"},
        {"no group", "[Added Associations]\ntext/plain=a.desktop;\n",
         "[Added Associations]\ntext/plain=a.desktop;\n\n[Default Applications]\n" + ours + "\n"},
        {"group without key", "# mine\n[Default Applications]\ntext/plain=a.desktop\n\n[Removed Associations]\nx/y=b.desktop\n",
         "# mine\n[Default Applications]\ntext/plain=a.desktop\n" + ours + "\n\n[Removed Associations]\nx/y=b.desktop\n"},
        {"empty value", "[Default Applications]\napplication/x-orvaneprog-document=\ntext/plain=a.desktop\n",
         "[Default Applications]\n" + ours + "\ntext/plain=a.desktop\n"},
        {"ours", "[Default Applications]\n" + ours + ";\n", "[Default Applications]\n" + ours + ";\n"},
        {"another program", "[Default Applications]\napplication/x-orvaneprog-document=other.desktop;\n",
         "[Default Applications]\napplication/x-orvaneprog-document=other.desktop;\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray after = CShellRegistration::WithDefaultApplication(c.before, mime, id);
        EXPECT_EQ(after.toStdString(), c.after.toStdString());
        const QByteArray removed = CShellRegistration::WithoutDefaultApplication(after, mime, id);
        if (after.contains("other.desktop"))
            EXPECT_EQ(removed, after);
        else
            EXPECT_FALSE(removed.contains("orvaneprog"));
        // What Register added, Unregister takes away to the byte.
        if (!c.before.contains("orvaneprog")) {
            EXPECT_EQ(removed.toStdString(), c.before.toStdString());
        }
    }
    // The group goes once nothing is left in it; a comment of the user's keeps it.
    const Case removals[] = {
        {"only ours", "[Default Applications]\n" + ours + "\n", ""},
        {"only ours, no line break", "[Default Applications]\n" + ours, ""},
        {"then another group", "[Default Applications]\n" + ours + "\n\n[Added Associations]\nx/y=b.desktop;\n",
         "[Added Associations]\nx/y=b.desktop;\n"},
        {"after another group", "# mine\n[Added Associations]\nx/y=b.desktop;\n\n\n[Default Applications]\n" + ours + "\n\n",
         "# mine\n[Added Associations]\nx/y=b.desktop;\n"},
        {"between groups", "[A]\na=1\n\n[Default Applications]\n" + ours + "\n\n[B]\nb=2\n", "[A]\na=1\n\n[B]\nb=2\n"},
        {"a comment stays", "[Default Applications]\n# kept\n" + ours + "\n", "[Default Applications]\n# kept\n"},
        {"another key stays", "[Default Applications]\n" + ours + "\ntext/plain=a.desktop\n",
         "[Default Applications]\ntext/plain=a.desktop\n"},
    };
    for (const Case& c : removals) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CShellRegistration::WithoutDefaultApplication(c.before, mime, id).toStdString(), c.after.toStdString());
    }
    // On disk, a file with the user's own choices comes back unchanged.
    const QByteArray mine = "[Default Applications]\ntext/plain=a.desktop\n\n[Added Associations]\nx/y=b.desktop;\n";
    CShellRegistration reg(TestType(Program(QStringLiteral("/usr/bin/orvaneprog"))));
    WriteFile(reg.MimeAppsPath(), mine);
    reg.Register();
    EXPECT_TRUE(ReadFile(reg.MimeAppsPath()).contains(ours));
    reg.Unregister();
    EXPECT_EQ(ReadFile(reg.MimeAppsPath()), mine);
    // A foreign choice survives both.
    const QByteArray foreign = "[Default Applications]\napplication/x-orvaneprog-document=other.desktop\n";
    WriteFile(reg.MimeAppsPath(), foreign);
    reg.Register();
    reg.Unregister();
    EXPECT_EQ(ReadFile(reg.MimeAppsPath()), foreign);
}

TEST_F(RegistrationTest, UnregisterRemovesExactlyWhatWasWritten)
{
    WriteFile(m_home.m_strData + QStringLiteral("/applications/someone.else.desktop"), "[Desktop Entry]\n");
    WriteFile(m_home.m_strData + QStringLiteral("/mime/packages/someone.else.xml"), "<mime-info/>\n");
    CShellRegistration reg(TestType(Program(QStringLiteral("/usr/bin/orvaneprog"))));
    reg.Register();
    ASSERT_TRUE(QFileInfo::exists(reg.MimeAppsPath()));
    EXPECT_TRUE(reg.Unregister());
    EXPECT_FALSE(QFileInfo::exists(reg.DesktopEntryPath()));
    EXPECT_FALSE(QFileInfo::exists(reg.MimePackagePath()));
    // The file held only our default.
    EXPECT_FALSE(QFileInfo::exists(reg.MimeAppsPath()));
    EXPECT_TRUE(QFileInfo::exists(m_home.m_strData + QStringLiteral("/applications/someone.else.desktop")));
    EXPECT_TRUE(QFileInfo::exists(m_home.m_strData + QStringLiteral("/mime/packages/someone.else.xml")));
    EXPECT_FALSE(ReadFile(m_home.m_strData + QStringLiteral("/mime/globs2")).contains("orvaneprog"));
    EXPECT_FALSE(reg.Unregister());
}

TEST_F(RegistrationTest, FailedWriteIsIgnored)
{
    // The applications folder is a file: the entry cannot be written.
    WriteFile(m_home.m_strData + QStringLiteral("/applications"), "not a folder");
    CShellRegistration reg(TestType(Program(QStringLiteral("/usr/bin/orvaneprog"))));
    reg.Register();
    EXPECT_FALSE(QFileInfo(reg.DesktopEntryPath()).isFile());
    // The steps after the failed one are skipped.
    EXPECT_FALSE(QFileInfo::exists(reg.MimeAppsPath()));
}

class DropTest : public CAppTest {
protected:
    bool Drop(QWidget* target, const QStringList& files) { return DropFiles(target, files); }
};

TEST_F(DropTest, TwoFilesOpenInTurnTheSecondStays)
{
    ASSERT_TRUE(Start());
    m_app->Document()->SetModifiedFlag(true);
    m_prompts.boxAnswers = {IDNO};
    const QString a = OrvFile(QStringLiteral("a.orv"), 3);
    const QString b = OrvFile(QStringLiteral("b.orv"), 4);
    // Dropped on an edit box, which would otherwise take the name as text.
    auto* edit = m_app->View()->Item<QLineEdit>(IDC_EDIT_TEST_PATCH);
    const QString text = edit->text();
    ASSERT_TRUE(Drop(edit, {a, b}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_app->Document()->GetPathName() == b; }));
    EXPECT_EQ(m_app->Document()->GetPathName(), b);
    EXPECT_EQ(m_app->Document()->m_nTestPatch, 4);
    EXPECT_EQ(edit->text(), QStringLiteral("4"));
    EXPECT_NE(edit->text(), text + a);
    // One save prompt, for the modified document before the first file.
    EXPECT_EQ(m_prompts.Texts(), QStringList{QStringLiteral("Save changes to Untitled?")});
    EXPECT_EQ((*m_app->RecentFileList())[0], b);
    EXPECT_EQ((*m_app->RecentFileList())[1], a);
}

TEST_F(DropTest, AFailingFileDoesNotStopTheNext)
{
    ASSERT_TRUE(Start());
    const QString missing = m_home.File(QStringLiteral("missing.orv"));
    const QString b = OrvFile(QStringLiteral("b.orv"));
    ASSERT_TRUE(Drop(m_app->MainFrame(), {missing, b}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_app->Document()->GetPathName() == b; }));
    EXPECT_EQ(m_app->Document()->GetPathName(), b);
    EXPECT_EQ(m_prompts.Texts(), QStringList{QStringLiteral("%1 was not found.").arg(QDir::toNativeSeparators(missing))});
}

TEST_F(DropTest, OnlyLocalFilesAreTaken)
{
    ASSERT_TRUE(Start());
    QMimeData data;
    data.setUrls({QUrl(QStringLiteral("https://example.org/a.orv"))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_app->MainFrame(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

}  // namespace
}  // namespace orv::test

// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppResources.h"
#include "CAboutDialog.h"
#include "CMainFrame.h"
#include "CDeviceIdMenu.h"
#include "COrvaneProgApp.h"
#include "CSingleDocTemplate.h"
#include "DeviceIdSetting.h"
#include "DocumentFiles.h"
#include "FullResend.h"
#include "GsMessages.h"
#include "OrvaneProgDoc.h"
#include "OrvaneProgView.h"
#include "PanelIds.h"
#include "ProcessState.h"
#include "ProgramIdentity.h"
#include "PromptRecorder.h"
#include "RecordingMidiOutput.h"
#include "SetupMessages.h"
#include "Version.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace orv {
namespace {

using test::NewDocumentFile;
using test::ReadFile;
using test::WriteFile;

// The whole application, started as the program starts, with recorded MIDI
// and answered prompts.
class AppFrameTest : public test::CProcessStateTest {
protected:
    // Order matters here: the profile path is set before the application exists, and the recording
    // output is put in before InitInstance, so what the start sends is recorded rather than sent
    // to a real port. The Clear at the end drops that start-up traffic. Some tests call TearDown
    // and SetUp again to stand for a restart; m_dir is a member and stays, so the second start
    // reads the settings the first one left.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // A profile of each test's own: what one test chose (a port, a
        // device ID) is not the next one's start.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("config")));
        m_app = std::make_unique<COrvaneProgApp>(QStringList{QStringLiteral("orvaneprog")});
        m_app->DeviceLink().SetOutput(&m_out);
        ASSERT_TRUE(m_app->InitInstance());
        m_out.Clear();
    }
    // The application goes first, while the output and the prompt recorder it works with still
    // exist.
    void TearDown() override { m_app.reset(); }

    // The three accessors ask m_app on each call, so they stay right after a test has restarted
    // the application.
    COrvaneProgDoc* Doc() const { return m_app->Document(); }
    CMainFrame* Frame() const { return m_app->MainFrame(); }
    COrvaneProgView* View() const { return m_app->View(); }
    QString PathOf(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    // Goes through key events, since setText would not raise the signals Qt sends for a user's
    // edit. The old value is selected and deleted first, so the field ends up holding the new text
    // alone.
    void Type(int id, const QString& text)
    {
        auto* edit = View()->Item<QLineEdit>(id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    // Declared ahead of m_app, as are the output and the recorder, so that all three are destroyed
    // after it.
    QTemporaryDir m_dir;
    // Two ports, so that a test can choose device 1 and tell it from the default 0.
    CRecordingMidiOutput m_out{{"Port A", "Port B"}};
    test::CPromptRecorder m_prompts;
    std::unique_ptr<COrvaneProgApp> m_app;
};

// File > Export Setup... writes the document's restore messages in the
// format the chosen name asks for; the dialog goes through the prompts.
TEST_F(AppFrameTest, ExportSetupWritesTheRestoreMessages)
{
    Type(IDC_EDIT_TEST_PATCH, QStringLiteral("42"));
    ASSERT_TRUE(Doc()->IsModified());
    const QString mid = PathOf("song-head.mid");
    const QString syx = PathOf("song-head.syx");
    // One answer for each of the four triggers below, used in order: two accepted endings, one
    // refused, and an empty name that stands for a cancelled dialog.
    m_prompts.fileAnswers = {mid, syx, PathOf("song-head.txt"), QString()};
    m_out.Clear();
    for (int i = 0; i < 4; ++i) Frame()->MenuAction(ID_FILE_EXPORT_SETUP)->trigger();

    // The refused name and the cancel count too, since each trigger opens its dialog before the
    // answer is known.
    ASSERT_EQ(m_prompts.fileDialogs.size(), 4u);
    const FileDialogRequest& asked = m_prompts.fileDialogs.front();
    EXPECT_FALSE(asked.bOpen);
    EXPECT_EQ(asked.strTitle, QStringLiteral("Export Setup"));
    EXPECT_EQ(asked.filters, (QStringList{"Standard MIDI File (*.mid)", "Raw MIDI (*.syx)"}));
    EXPECT_EQ(asked.strFileName, QStringLiteral("Untitled.mid"));
    const std::vector<MidiMessage> messages = Doc()->RestoreMessages();
    // The edit leads the messages: 0xC0 is a program change on the first MIDI channel, and 42 is
    // the value typed above.
    EXPECT_EQ(messages[0], (MidiMessage{0xC0, 42}));
    QFile midFile(mid), syxFile(syx);
    ASSERT_TRUE(midFile.open(QIODevice::ReadOnly));
    ASSERT_TRUE(syxFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(midFile.readAll(), BuildStandardMidiFile(messages));
    EXPECT_EQ(syxFile.readAll(), BuildRawMidi(messages));
    // Another ending is refused with a message; a cancelled dialog does nothing.
    EXPECT_FALSE(QFileInfo::exists(PathOf("song-head.txt")));
    // One text for four exports: the two that succeed and the cancelled one show no message box.
    ASSERT_EQ(m_prompts.Texts().size(), 1);
    EXPECT_TRUE(m_prompts.Texts()[0].contains(QStringLiteral("must end in .mid"))) << m_prompts.Texts()[0].toStdString();
    // Exporting is no edit and sends nothing.
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Doc()->m_nTestPatch, 42);
    EXPECT_TRUE(m_out.events.empty());
}

// File > Import Setup... reads a setup exported elsewhere into a new,
// modified, untitled document, which the panel shows and sends in full to
// the port chosen; a file that cannot be read changes nothing.
TEST_F(AppFrameTest, ImportSetupShowsAndSendsANewDocument)
{
    // A separate link and document, so that the values to import owe nothing to the application's
    // own document.
    CDeviceLink elsewhere;
    COrvaneProgDoc exported(elsewhere);
    test::SetEveryValue(exported);
    const std::vector<MidiMessage> messages = exported.RestoreMessages();
    const QString mid = PathOf("from-the-song.mid");
    WriteFile(mid, BuildStandardMidiFile(messages));
    const QString bad = PathOf("notes.mid");
    // Only the four-letter chunk type, without the length and data that must follow it, hence the
    // message about a header cut short.
    WriteFile(bad, "MThd");

    // Port B is chosen in the window, then the document's number is set back to 0 so that the two
    // disagree. The import below must follow the window: it opens device 1 and leaves m_nPort at
    // 1.
    View()->m_cbPort.SetCurSel(1);
    View()->OnSelchangePort();
    Doc()->m_nPort = 0;  // as after a start that chose the remembered port
    Type(IDC_EDIT_TEST_PATCH, QStringLiteral("42"));
    ASSERT_TRUE(Doc()->IsModified());

    // A damaged file: its message, and nothing else happens.
    m_prompts.fileAnswers = {bad};
    m_out.Clear();
    Frame()->MenuAction(ID_FILE_IMPORT_SETUP)->trigger();
    ASSERT_EQ(m_prompts.fileDialogs.size(), 1u);
    const FileDialogRequest& asked = m_prompts.fileDialogs.front();
    EXPECT_TRUE(asked.bOpen);
    EXPECT_EQ(asked.strTitle, QStringLiteral("Import Setup"));
    EXPECT_EQ(asked.filters, (QStringList{"Standard MIDI File (*.mid *.midi)", "Raw MIDI (*.syx)"}));
    // The document is modified, yet the error is the only text: a file that cannot be read is
    // found out before the question about saving.
    ASSERT_EQ(m_prompts.Texts().size(), 1);
    EXPECT_EQ(m_prompts.Texts()[0],
              QStringLiteral("%1 cannot be imported: its header chunk is cut short.").arg(QDir::toNativeSeparators(bad)));
    EXPECT_EQ(Doc()->m_nTestPatch, 42);
    EXPECT_TRUE(m_out.events.empty());

    // The save prompt first (No), then the import, sent with the types as the
    // exported file carries them.
    m_app->DeviceLink().SetTypeSelect(GsTypeSelect::Controllers);
    // Drops the error box of the first attempt, so that the indices below count from the save
    // prompt.
    m_prompts.boxes.clear();
    m_prompts.fileAnswers = {mid};
    // No discards the typed 42 and lets the import go on.
    m_prompts.boxAnswers = {IDNO};
    Frame()->MenuAction(ID_FILE_IMPORT_SETUP)->trigger();
    ASSERT_EQ(m_prompts.boxes.size(), 2u);
    EXPECT_EQ(m_prompts.boxes[0].text, QStringLiteral("Save changes to Untitled?"));
    EXPECT_EQ(m_prompts.boxes[1].text,
              QStringLiteral("Imported %1: read 335 messages, took 335, left aside 0.").arg(QDir::toNativeSeparators(mid)));
    // The type also holds the button bits, so the icon is masked out before it is compared.
    EXPECT_EQ(m_prompts.boxes[1].type & MB_ICONMASK, unsigned(MB_ICONASTERISK));
    // Equal as whole lists, so the order and the number of messages count as well as their bytes.
    EXPECT_EQ(m_out.Messages(), messages);
    for (const auto& e : m_out.events)
        if (e.kind == CRecordingMidiOutput::Kind::Open) {
            EXPECT_EQ(e.device, 1u);
        }
    EXPECT_TRUE(Doc()->IsModified());
    // No path is taken from the imported file, so a later save cannot write settings over the MIDI
    // file.
    EXPECT_TRUE(Doc()->GetPathName().isEmpty());
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Orvane Programmer - Untitled"));
    EXPECT_EQ(Doc()->m_nPort, 1);
    // The restore messages carry no test note, so this one does not come from the exported
    // document, whereas the patch of 17 below does.
    EXPECT_EQ(Doc()->m_nTestNote, 48);
    EXPECT_EQ(Doc()->m_nTestPatch, 17);
    EXPECT_EQ(View()->Item<QLineEdit>(IDC_EDIT_TEST_PATCH)->text(), QStringLiteral("17"));
    EXPECT_EQ(View()->Item<QLineEdit>(IDC_EDIT_TEST_CHANNEL)->text(), QStringLiteral("3"));
    EXPECT_EQ(Doc()->m_drum, exported.m_drum);

    // What a save would write: the settings file the export came from, but
    // for the test note and the port.
    exported.m_nTestNote = 48;
    exported.m_nPort = 1;
    EXPECT_EQ(Doc()->SavedContent(), exported.SavedContent());
}

// Device > Device ID: radio items 1 to 32 and all, 17 at first; a choice
// goes into every later data set and into the settings, and the next start
// takes it from there.
TEST_F(AppFrameTest, DeviceIdMenuChoosesAndKeeps)
{
    QMenu* menu = m_app->DeviceIdMenu()->Menu();
    ASSERT_TRUE(menu);
    QStringList items;
    QAction* checked = nullptr;
    // Separators are left out of the count, so item n stands for device n + 1 and item 32 for all
    // devices.
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        EXPECT_TRUE(a->isCheckable());
        items << a->text();
        if (a->isChecked()) checked = a;
    }
    ASSERT_EQ(items.size(), 33);
    EXPECT_EQ(items[0], QStringLiteral("1"));
    EXPECT_EQ(items[16], QStringLiteral("17 (factory setting)"));
    EXPECT_EQ(items[31], QStringLiteral("32"));
    EXPECT_EQ(items[32], QStringLiteral("&All (broadcast)"));
    ASSERT_TRUE(checked);
    EXPECT_EQ(checked->text(), QStringLiteral("17 (factory setting)"));

    // The byte sent is one less than the number shown, while the settings keep the number shown:
    // item 17 reads "18", sends 0x11 (17) and is kept as "18". All devices is the exception, with
    // 0x7F and the word "all". The case of 18 comes last because the restart below must find a
    // choice other than the factory setting.
    const struct {
        int item;
        uint8_t byte;
        const char* kept;
    } cases[] = {{0, 0x00, "1"}, {32, 0x7F, "all"}, {17, 0x11, "18"}};
    for (const auto& c : cases) {
        QList<QAction*> actions;
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) actions << a;
        actions[c.item]->trigger();
        EXPECT_TRUE(actions[c.item]->isChecked());
        EXPECT_EQ(m_app->DeviceLink().DeviceByte(), c.byte);
        // Cleared between the choice and the click, so that the one message counted is the
        // button's.
        m_out.Clear();
        View()->Item<QAbstractButton>(IDC_CHAN1)->click();
        ASSERT_EQ(m_out.Messages().size(), 1u);
        // The device byte is the third of a data set, after 0xF0 and the maker's number.
        EXPECT_EQ(m_out.Messages()[0][2], c.byte);
        EXPECT_EQ(m_app->OpenProfile()->value(QString::fromLatin1(kDeviceIdKey)).toString(), QString::fromLatin1(c.kept));
    }

    // The next start sends to 18 again.
    TearDown();
    SetUp();
    EXPECT_EQ(m_app->DeviceLink().DeviceByte(), 0x11);
    // The menu is asked for again, because the pointer taken at the top came from the application
    // that has ended.
    for (QAction* a : m_app->DeviceIdMenu()->Menu()->actions())
        if (a->isChecked()) {
            EXPECT_EQ(a->text(), QStringLiteral("18"));
        }
    m_app->OpenProfile()->remove(QString::fromLatin1(kDeviceIdKey));
}

TEST_F(AppFrameTest, CaptionAndFixedSize)
{
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Orvane Programmer - Untitled"));
    EXPECT_TRUE(Frame()->isVisible());
    // Movable and minimisable, never resized or maximised.
    EXPECT_EQ(Frame()->minimumSize(), Frame()->maximumSize());
    // The flags are a bit set, so each hint is tested by itself and other window flags do not
    // matter.
    EXPECT_FALSE(Frame()->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(Frame()->windowFlags() & Qt::WindowMinimizeButtonHint);
    // The whole form fits in the client area.
    EXPECT_EQ(View()->size(), View()->FormSize());
    // At least, not equal: the frame also has to hold the menu bar above the form.
    EXPECT_GE(Frame()->height(), View()->FormSize().height());
}

TEST_F(AppFrameTest, MenuAsListed)
{
    const QList<QAction*> top = Frame()->menuBar()->actions();
    ASSERT_EQ(top.size(), 4);
    EXPECT_EQ(top[0]->text(), QStringLiteral("&File"));
    EXPECT_EQ(top[1]->text(), QStringLiteral("&View"));
    EXPECT_EQ(top[2]->text(), QStringLiteral("&Device"));
    EXPECT_EQ(top[3]->text(), QStringLiteral("&Help"));
    // Turns a menu into a list of texts with "-" for each separator, so that one comparison covers
    // names, order and grouping. The & marks of the access keys are part of the texts.
    auto items = [](QAction* menu) {
        QStringList texts;
        for (QAction* a : menu->menu()->actions()) texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return texts;
    };
    EXPECT_EQ(items(top[0]), (QStringList{"&Open...", "&Save", "Save &As...", "&Import Setup...", "&Export Setup...",
                                          "-", "Recent File", "-", "E&xit"}));
    // The shortcuts show beside their items, apart from the items' names.
    EXPECT_EQ(Frame()->MenuAction(ID_FILE_OPEN)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(Frame()->MenuAction(ID_FILE_SAVE)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    // The profile is new, so there is no recent file and the placeholder item must not be
    // selectable.
    EXPECT_FALSE(Frame()->MenuAction(ID_FILE_MRU_FILE1)->isEnabled());
    EXPECT_EQ(items(top[1]), QStringList{"&Status Bar"});
    EXPECT_TRUE(Frame()->MenuAction(ID_VIEW_STATUS_BAR)->isChecked());
    EXPECT_EQ(items(top[2]), (QStringList{"&Input Port", "&Device ID", "&Type Select", "-", "&Find Device...",
                                          "&Get Setup from Device", "&Verify Setup", "F&ollow Input"}));
    EXPECT_FALSE(Frame()->MenuAction(ID_DEVICE_FOLLOW)->isChecked());
    ASSERT_EQ(top[3]->menu()->actions().size(), 1);
    EXPECT_EQ(top[3]->menu()->actions()[0]->text(), QStringLiteral("&About Orvane Programmer..."));
}

// The full version as --version prints it, the copyright, the licence and
// a homepage link, each whole inside its line.
TEST(AboutBoxTest, FullVersionCopyrightLicenceAndHomepage)
{
    // Needs no fixture: the dialog is built alone, without the application, a port or prompts.
    CAboutDialog about;
    QStringList texts;
    for (QLabel* label : about.findChildren<QLabel*>()) {
        if (label->text().isEmpty()) continue;  // the icon
        texts << label->text();
        // The height the text needs at the label's present width must not exceed the height the
        // label has, or its last line would be cut off.
        EXPECT_LE(label->heightForWidth(label->width()), label->height()) << label->text().toStdString();
        EXPECT_LE(label->geometry().right(), about.width()) << label->text().toStdString();
    }
    ASSERT_EQ(texts.size(), 4);
    // The version is joined to the text at compile time, so ORVANEPROG_VERSION has to be a string
    // literal.
    EXPECT_EQ(texts[0], QStringLiteral("Orvane Programmer Version " ORVANEPROG_VERSION));
    EXPECT_EQ(texts[1], QStringLiteral("Copyright \u00a9 2026 The OrvaneProg developers"));
    EXPECT_TRUE(texts[2].contains(QStringLiteral("GNU General Public License, version 3 or later"))) << texts[2].toStdString();
    // The cast gives null for any other kind of widget, so it is checked before use.
    auto* homepage = qobject_cast<QLabel*>(about.GetDlgItem(IDC_ABOUT_HOMEPAGE));
    ASSERT_TRUE(homepage);
    EXPECT_TRUE(homepage->openExternalLinks());
    EXPECT_EQ(homepage->text(), QStringLiteral("<a href=\"https://orvaneprog.org/\">https://orvaneprog.org/</a>"));
}

// A new document here is not a blank one: the values stay, while the path and the modified mark
// go.
TEST_F(AppFrameTest, CtrlNKeepsValuesAndResends)
{
    Type(IDC_EDIT_TEST_PATCH, QStringLiteral("5"));
    ASSERT_TRUE(Doc()->IsModified());
    const QString path = PathOf("a.orv");
    // The document is saved first, so that Ctrl+N meets no unsaved edit and the caption has a file
    // name to lose.
    m_prompts.fileAnswers.push_back(path);
    Frame()->OnCmdMsg(ID_FILE_SAVE);
    ASSERT_EQ(Frame()->windowTitle(), QStringLiteral("Orvane Programmer - a.orv"));
    m_out.Clear();

    // Qt delivers a shortcut only in the active window, so the key is not sent until activation
    // has been confirmed.
    QApplication::setActiveWindow(Frame());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    QTest::keyClick(Frame(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Orvane Programmer - Untitled"));
    EXPECT_TRUE(Doc()->GetPathName().isEmpty());
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(Doc()->m_nTestPatch, 5);
    // The restore sends the kept program (twice) and the 16 channel switches.
    int programs = 0;
    // Counts whole messages equal to a program change to 5 on the first channel; other traffic of
    // the restore is ignored.
    for (const auto& m : m_out.Messages())
        if (m == std::vector<uint8_t>{0xC0, 0x05}) ++programs;
    EXPECT_EQ(programs, 2);
}

TEST_F(AppFrameTest, SavePromptOnClose)
{
    struct Case {
        int answer;
        bool closed;
        bool fileWritten;
    };
    // Cancel keeps the window open, No closes it without a file, and Yes closes it after writing
    // one.
    const Case cases[] = {{IDCANCEL, false, false}, {IDNO, true, false}, {IDYES, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Each case begins with a fresh application, since the case before it may have closed the
        // window.
        TearDown();
        SetUp();
        Type(IDC_EDIT_TEST_NOTE, QStringLiteral("60"));
        ASSERT_TRUE(Doc()->IsModified());
        const QString path = PathOf("closing.orv");
        // The folder outlives the restart, so a file left by an earlier case would pass for one
        // written in this one.
        QFile::remove(path);
        m_prompts.boxes.clear();
        m_prompts.boxAnswers = {c.answer};
        // The document is untitled, so Yes leads on to a file name. Assigning the list, rather
        // than adding to it, drops an answer that an earlier case left unused.
        m_prompts.fileAnswers = {path};
        EXPECT_EQ(Frame()->close(), c.closed);
        ASSERT_EQ(m_prompts.boxes.size(), 1u);
        EXPECT_EQ(m_prompts.boxes[0].text, QStringLiteral("Save changes to Untitled?"));
        EXPECT_EQ(m_prompts.boxes[0].type & MB_TYPEMASK, static_cast<unsigned>(MB_YESNOCANCEL));
        EXPECT_EQ(QFile::exists(path), c.fileWritten);
        // The document is read only where the close was refused; the edit must have survived it.
        if (!c.closed) {
            EXPECT_EQ(Doc()->m_nTestNote, 60);
        }
    }
}

TEST_F(AppFrameTest, SaveAsWritesTheNewDocumentFile)
{
    const QString path = PathOf("fresh.orv");
    m_prompts.fileAnswers.push_back(path);
    Frame()->OnCmdMsg(ID_FILE_SAVE_AS);
    ASSERT_EQ(m_prompts.fileDialogs.size(), 1u);
    EXPECT_EQ(m_prompts.fileDialogs[0].strTitle, QStringLiteral("Save As"));
    EXPECT_EQ(m_prompts.fileDialogs[0].strFileName, QStringLiteral("Untitled.orv"));
    EXPECT_EQ(m_prompts.fileDialogs[0].filters,
              (QStringList{QStringLiteral("Orvane settings (*.orv)"), QStringLiteral("All files (*)")}));
    // Saving an untouched document gives exactly the bytes of the reference file, so a changed
    // default or layout shows up here.
    EXPECT_EQ(ReadFile(path), NewDocumentFile());
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Orvane Programmer - fresh.orv"));
}

TEST_F(AppFrameTest, OpeningAShortFileChangesNothing)
{
    Type(IDC_EDIT_TEST_PATCH, QStringLiteral("7"));
    const QString path = PathOf("short.orv");
    // Cut to the first 100 bytes, so reading starts on valid data and then runs out. Values
    // already read must not reach the document.
    WriteFile(path, NewDocumentFile().left(100));
    m_prompts.boxAnswers = {IDNO};  // don't save the edit first
    m_prompts.fileAnswers = {path};
    m_out.Clear();
    Frame()->OnCmdMsg(ID_FILE_OPEN);
    // Looked for among all texts, because the save prompt is recorded too.
    EXPECT_TRUE(m_prompts.Texts().contains(QStringLiteral("Unexpected file format.")));
    EXPECT_EQ(Doc()->m_nTestPatch, 7);
    // Answering No to the save prompt must not clear the modified mark when the open then fails.
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Orvane Programmer - Untitled"));
    EXPECT_EQ(View()->Item<QLineEdit>(IDC_EDIT_TEST_PATCH)->text(), QStringLiteral("7"));
    EXPECT_TRUE(m_out.Messages().empty());
}

TEST_F(AppFrameTest, OpeningTheOpenFileOnlyRaisesTheWindow)
{
    const QString path = PathOf("same.orv");
    WriteFile(path, NewDocumentFile());
    // The same name answers both open commands.
    m_prompts.fileAnswers = {path, path};
    Frame()->OnCmdMsg(ID_FILE_OPEN);
    ASSERT_EQ(Doc()->GetPathName(), QFileInfo(path).absoluteFilePath());
    // Written straight to the field, past the panel, so that a reload would put back the file's
    // value and be noticed.
    Doc()->m_nTestPatch = 99;  // would be overwritten by a second load
    m_out.Clear();
    Frame()->OnCmdMsg(ID_FILE_OPEN);
    EXPECT_EQ(Doc()->m_nTestPatch, 99);
    // Looks at events, not only messages, so even opening the port again would fail the test.
    EXPECT_TRUE(m_out.events.empty());
}

}  // namespace
}  // namespace orv

// The environment is set before QApplication is built, because Qt reads the platform name then.
// The temporary home is declared first and so is removed last, after the application object has
// gone.
int main(int argc, char** argv)
{
    // Keep the program's settings and desktop files out of the real home.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_RUNTIME_DIR", (home.path() + "/run").toUtf8());
    // No system data folder: an installed package's entry and type stay unseen.
    qputenv("XDG_DATA_DIRS", (home.path() + "/system").toUtf8());
    // The temporary folder starts out empty, so the runtime folder has to be made before its
    // permissions can be set.
    QDir().mkpath(home.path() + "/run");
    // Owner access only, as the XDG rules ask of a runtime folder.
    QFile::setPermissions(home.path() + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The offscreen platform lets the windows work without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    orv::InstallProgramIdentity();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

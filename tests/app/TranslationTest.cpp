// SPDX-License-Identifier: GPL-3.0-or-later
// The program in the user's language. CTest runs the UserLanguage tests once
// per LANGUAGE (German; a language not shipped; English put before German),
// each with the language it must come out in: the window's texts in
// process, with the translations of the build tree, and --help of the built
// program. The TranslationFiles test reads the .ts files we write.

#include "AppResources.h"
#include "CAboutDialog.h"
#include "CDeviceIdMenu.h"
#include "CMainFrame.h"
#include "CWinApp.h"
#include "DialogUnits.h"
#include "Form101.h"
#include "OrvaneProgDoc.h"
#include "OrvaneProgView.h"
#include "PanelIds.h"
#include "GsMessages.h"
#include "RegularFile.h"
#include "SetupImport.h"
#include "ShellFixture.h"
#include "Translations.h"
#include "Version.h"
#include "../device/CapturedStderr.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <map>
#include <unistd.h>

namespace orv {
namespace {

struct ExpectedTexts {
    const char* fileMenu;
    std::map<int, const char*> fileItems;  // by command id
    const char* reverbTypeLabel;
    const char* deviceIdMenu;
    const char* factoryDeviceId;  // the item of device 17
    const char* broadcast;
    const char* aboutTitle;
    const char* licenceStart;  // the About box's licence line
    // Import reports of one message and of several, and the reason a file
    // of an unknown format is refused for, each put together of its parts.
    const char* reportOne;
    const char* reportMany;
    const char* formatRefusal;
    const char* usage;        // the first line of --help
    const char* optionsHead;  // Qt's own heading, from Qt's translations
    const char* helpOption;
    // The first lines of failures that name the path and the system's
    // reason on a second line, and the recovery copy's lines on stderr.
    const char* openFailed;
    const char* invalidFilename;
    const char* keptIn;
    const char* notKept;
    const char* wrongSize;
};

const ExpectedTexts kEnglish{"&File",
                             {{ID_FILE_OPEN, "&Open...\tCtrl+O"},
                              {ID_FILE_SAVE, "&Save\tCtrl+S"},
                              {ID_FILE_SAVE_AS, "Save &As..."},
                              {ID_FILE_IMPORT_SETUP, "&Import Setup..."},
                              {ID_FILE_EXPORT_SETUP, "&Export Setup..."},
                              {ID_FILE_MRU_FILE1, "Recent File"},
                              {ID_APP_EXIT, "E&xit"}},
                             "Reverb Type",
                             "&Device ID",
                             "17 (factory setting)",
                             "&All (broadcast)",
                             "About OrvaneProg",
                             "This program is free software under the GNU General Public License",
                             "read 1 message, took 0, left aside 1 (1 note message)",
                             "read 3 messages, took 1, left aside 2 (2 note messages)",
                             "cannot be imported: it is of format 5, where formats 0, 1 and 2 are known.",
                             "Usage: orvaneprog [options] [FILE]",
                             "Options:",
                             "Print this help and end.",
                             "Failed to open document.",
                             "Invalid filename.",
                             "the unsaved changes were kept in %1.",
                             "the unsaved changes could not be kept: %1.",
                             "%1: the recovery copy holds %2 bytes, not %3; it was removed."};
const ExpectedTexts kGerman{"&Datei",
                            {{ID_FILE_OPEN, "Ö&ffnen...\tStrg+O"},
                             {ID_FILE_SAVE, "&Speichern\tStrg+S"},
                             {ID_FILE_SAVE_AS, "Speichern &unter..."},
                             {ID_FILE_IMPORT_SETUP, "Setup &importieren..."},
                             {ID_FILE_EXPORT_SETUP, "Setup &exportieren..."},
                             {ID_FILE_MRU_FILE1, "Zuletzt geöffnete Datei"},
                             {ID_APP_EXIT, "&Beenden"}},
                            "Hall-Typ",
                            "&Geräte-ID",
                            "17 (Werkseinstellung)",
                            "&Alle (Rundsendung)",
                            "Über OrvaneProg",
                            "Dieses Programm ist freie Software unter der GNU General Public License",
                            "1 Nachricht gelesen, 0 übernommen, 1 beiseitegelassen (1 Notennachricht)",
                            "3 Nachrichten gelesen, 1 übernommen, 2 beiseitegelassen (2 Notennachrichten)",
                            "kann nicht importiert werden: die Datei hat das Format 5, bekannt sind die Formate 0, 1 und 2.",
                            "Aufruf: orvaneprog [Optionen] [DATEI]",
                            "Optionen:",
                            "Diese Hilfe ausgeben und beenden.",
                            "Das Dokument konnte nicht geöffnet werden.",
                            "Ungültiger Dateiname.",
                            "die ungespeicherten Änderungen wurden in %1 aufbewahrt.",
                            "die ungespeicherten Änderungen konnten nicht aufbewahrt werden: %1.",
                            "%1: die Wiederherstellungskopie enthält %2 Bytes statt %3; sie wurde entfernt."};

void InstallTestTranslations()
{
    static bool installed = false;
    if (!installed) InstallTranslations(*QCoreApplication::instance(), {QStringLiteral(ORVANEPROG_TRANSLATIONS_DIR)});
    installed = true;
}

// The texts to expect, as CTest names them; null when run otherwise.
const ExpectedTexts* ExpectedLanguage()
{
    const QByteArray expected = qgetenv("ORVANEPROG_EXPECTED_LANGUAGE");
    if (expected == "de") return &kGerman;
    if (expected == "en") return &kEnglish;
    return nullptr;
}

class UserLanguage : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallTestTranslations(); }
    void SetUp() override
    {
        m_expected = ExpectedLanguage();
        if (!m_expected) GTEST_SKIP() << "run by CTest, which names the language to expect";
    }
    const ExpectedTexts* m_expected = nullptr;
};

// The program started in process with a private home, for the texts of its
// files and its end.
class UserLanguageApp : public test::CAppTest {
protected:
    static void SetUpTestSuite() { InstallTestTranslations(); }
    void SetUp() override
    {
        m_expected = ExpectedLanguage();
        if (!m_expected) GTEST_SKIP() << "run by CTest, which names the language to expect";
        CAppTest::SetUp();
    }
    QString Expected(const char* text) const { return QString::fromUtf8(text); }
    const ExpectedTexts* m_expected = nullptr;
};

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

TEST_F(UserLanguage, WindowTexts)
{
    CMainFrame frame;
    ASSERT_TRUE(frame.Create(QStringLiteral("Orvane Programmer"), MainMenu(), MainAccelerators(), nullptr));
    ASSERT_NE(frame.MenuOf(ID_FILE_OPEN), nullptr);
    EXPECT_EQ(frame.MenuOf(ID_FILE_OPEN)->title().toStdString(), m_expected->fileMenu);
    for (const auto& [id, text] : m_expected->fileItems) {
        ASSERT_NE(frame.MenuAction(id), nullptr) << id;
        // The shortcut after the tab shows apart from the item's text.
        const QString expected = QString::fromUtf8(text);
        EXPECT_EQ(frame.MenuAction(id)->text(), expected.section(QLatin1Char('\t'), 0, 0)) << id;
        if (expected.contains(QLatin1Char('\t'))) {
            EXPECT_FALSE(frame.MenuAction(id)->shortcut().isEmpty()) << id;
        }
    }

    // The form's texts (translated by the form's context) and the view's own.
    CDeviceLink link;
    COrvaneProgView view(link);
    bool labelFound = false;
    for (const QLabel* label : view.findChildren<QLabel*>())
        labelFound = labelFound || label->text() == QString::fromUtf8(m_expected->reverbTypeLabel);
    EXPECT_TRUE(labelFound) << m_expected->reverbTypeLabel;
    // The effect types are the tone generator's own names in every language.
    EXPECT_EQ(view.Item<QComboBox>(IDC_REVERB_TYPE)->itemText(3).toStdString(), "Hall 1");

    // A port that is not there keeps its mark whole, in the user's language,
    // when the name is cut to fit the box.
    const QString mark = QCoreApplication::translate("orv::COrvaneProgView", CPortList::kNotAvailable);
    const QFontMetrics metrics(view.font());
    const int width = metrics.horizontalAdvance(mark) + metrics.horizontalAdvance(QStringLiteral("MM\u2026MM")) + 10;
    const QString shown = CPortList::ElidePortText(
        QStringLiteral("synth:a port with a name much longer than the box") + mark, metrics, width);
    EXPECT_TRUE(shown.endsWith(mark)) << shown.toStdString();

    CDeviceIdMenu deviceIds(frame, ID_FILE_EXPORT_SETUP, link, {});
    ASSERT_NE(deviceIds.Menu(), nullptr);
    EXPECT_EQ(deviceIds.Menu()->title().toStdString(), m_expected->deviceIdMenu);
    QStringList items;
    for (const QAction* a : deviceIds.Menu()->actions()) items << a->text();
    EXPECT_TRUE(items.contains(QString::fromUtf8(m_expected->factoryDeviceId))) << items.join(u'|').toStdString();
    EXPECT_EQ(items.constLast().toStdString(), m_expected->broadcast);

    CAboutDialog about;
    EXPECT_EQ(about.windowTitle().toStdString(), m_expected->aboutTitle);
    bool versionFound = false, licenceFound = false;
    for (const QLabel* label : about.findChildren<QLabel*>()) {
        versionFound = versionFound || label->text().endsWith(QStringLiteral(" " ORVANEPROG_VERSION));
        licenceFound = licenceFound || label->text().startsWith(QString::fromUtf8(m_expected->licenceStart));
    }
    EXPECT_TRUE(versionFound);
    EXPECT_TRUE(licenceFound) << m_expected->licenceStart;
}

TEST_F(UserLanguage, ImportReportAndRefusal)
{
    const QByteArray note("\x90\x3C\x64", 3);
    const QByteArray reverbType("\xB0\x50\x04", 3);  // controller 80 on channel 1
    CSetupImport setup;
    QString error;
    ASSERT_TRUE(setup.ReadBytes(note, kGsDeviceId, error));
    EXPECT_EQ(setup.Report().toStdString(), m_expected->reportOne);
    ASSERT_TRUE(setup.ReadBytes(note + note + reverbType, kGsDeviceId, error));
    EXPECT_EQ(setup.Report().toStdString(), m_expected->reportMany);

    // The file's name, then why, in one sentence.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("song.mid"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("MThd\0\0\0\x06\0\x05\0\x01\0\x60", 14));
    file.close();
    EXPECT_FALSE(setup.ReadFile(path, kGsDeviceId, error));
    EXPECT_TRUE(error.startsWith(path)) << error.toStdString();
    EXPECT_TRUE(error.endsWith(QString::fromUtf8(m_expected->formatRefusal))) << error.toStdString();
}

TEST_F(UserLanguage, Help)
{
    QProcess program;
    program.start(QStringLiteral(ORVANEPROG_PATH), {QStringLiteral("--help")});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0);
    const QStringList lines = QString::fromLocal8Bit(program.readAllStandardOutput()).split(QLatin1Char('\n'));
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.constFirst().toStdString(), m_expected->usage);
    EXPECT_TRUE(lines.contains(QString::fromUtf8(m_expected->optionsHead))) << m_expected->optionsHead;
    const QRegularExpression helpLine(QStringLiteral("^  -h, --help +(.*)$"));
    bool helpFound = false;
    for (const QString& line : lines) {
        const QRegularExpressionMatch m = helpLine.match(line);
        if (!m.hasMatch()) continue;
        helpFound = true;
        EXPECT_EQ(m.captured(1).toStdString(), m_expected->helpOption);
    }
    EXPECT_TRUE(helpFound);
}

// A failure's first line in the user's language, then the path and the
// system's own reason (whatever language the system gives it in).
TEST_F(UserLanguageApp, FailuresNameThePathAndTheReason)
{
    ASSERT_TRUE(Start());
    COrvaneProgDoc* doc = m_app->Document();
    const QString tooLong = m_home.Root() + QLatin1Char('/') + QString(NAME_MAX + 1, QLatin1Char('a')) + ".orv";
    EXPECT_FALSE(doc->OnOpenDocument(tooLong));
    const QString missing = m_home.File(QStringLiteral("missing/a.orv"));
    EXPECT_FALSE(doc->OnSaveDocument(missing));
    const QStringList expected{Expected(m_expected->openFailed) + QLatin1Char('\n') + DisplayPath(tooLong) +
                                   QStringLiteral(": ") + SystemReason(ENAMETOOLONG),
                               Expected(m_expected->invalidFilename) + QLatin1Char('\n') + DisplayPath(missing) +
                                   QStringLiteral(": ") + SystemReason(ENOENT)};
    EXPECT_EQ(m_prompts.Texts().join(QStringLiteral("\n--\n")).toStdString(),
              expected.join(QStringLiteral("\n--\n")).toStdString());
}

// What stderr says of the recovery copy: one of the wrong size removed at
// start, where the changes were kept, and why nowhere could take them.
TEST_F(UserLanguageApp, RecoveryCopyLines)
{
    test::WriteFile(m_home.RecoveryCopy(), QByteArray(10, '\x01'));
    {
        test::CCapturedStderr err;
        ASSERT_TRUE(Start());
        const QString line = QStringLiteral("orvaneprog: ") +
                             Expected(m_expected->wrongSize).arg(m_home.RecoveryCopy(), QStringLiteral("10"),
                                                                 QStringLiteral("600"));
        const QString text = QString::fromLocal8Bit(err.Text());
        EXPECT_TRUE(text.contains(line)) << text.toStdString();
    }
    EXPECT_TRUE(m_prompts.boxes.empty());

    m_app->Document()->SetModifiedFlag(true);
    {
        test::CCapturedStderr err;
        EXPECT_TRUE(m_app->SaveRecoveryCopy());
        const QString copy =
            m_home.RecoveryFolder() + QStringLiteral("/recovery-%1.orv").arg(QCoreApplication::applicationPid());
        const QString text = QString::fromLocal8Bit(err.Text());
        EXPECT_TRUE(text.contains(QStringLiteral("orvaneprog: ") + Expected(m_expected->keptIn).arg(copy)))
            << text.toStdString();
        QFile::remove(copy);
    }

    // The state folder below a file, no runtime folder, and a temporary
    // folder below a file too.
    const QString file = m_home.File(QStringLiteral("file"));
    test::WriteFile(file, "no folder");
    const QString tmp = file + QStringLiteral("/tmp");
    const QString tmpCopyFolder = tmp + QStringLiteral("/OrvaneProg-%1").arg(::geteuid());
    qputenv("XDG_STATE_HOME", (file + QStringLiteral("/state")).toUtf8());
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", tmp.toUtf8());
    {
        test::CCapturedStderr err;
        EXPECT_FALSE(m_app->SaveRecoveryCopy());
        const QString reasons = file + QStringLiteral("/state/OrvaneProg: ") + SystemReason(ENOTDIR) +
                                QStringLiteral("; ") + tmpCopyFolder + QStringLiteral(": ") + SystemReason(ENOTDIR) +
                                QStringLiteral("; ") + tmpCopyFolder + QStringLiteral("-XXXXXX: ") + SystemReason(ENOTDIR);
        const QString text = QString::fromLocal8Bit(err.Text());
        EXPECT_TRUE(text.contains(QStringLiteral("orvaneprog: ") + Expected(m_expected->notKept).arg(reasons)))
            << text.toStdString();
    }
}

// The columns a terminal gives a character: two for East Asian wide and
// full-width ones, none for a combining mark, one for the rest.
int DisplayColumns(const QString& line)
{
    int columns = 0;
    for (const char32_t c : line.toUcs4()) {
        if (QChar::category(c) == QChar::Mark_NonSpacing || QChar::category(c) == QChar::Mark_Enclosing) continue;
        const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) ||
                          (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                          (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                          (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
        columns += wide ? 2 : 1;
    }
    return columns;
}

TEST(DisplayColumns, CountWideCharactersTwice)
{
    EXPECT_EQ(DisplayColumns(QStringLiteral("--help")), 6);
    EXPECT_EQ(DisplayColumns(QString::fromUtf8("ヘルプ (FILE)")), 13);
    EXPECT_EQ(DisplayColumns(QString::fromUtf8("ＡＢ、")), 6);
    EXPECT_EQ(DisplayColumns(QString::fromUtf8("Geräte-ID")), 9);
    EXPECT_EQ(DisplayColumns(QString::fromUtf8("e\u0301")), 1);
}

// CTest runs these once per language, the language in LANGUAGE and LANG
// (fontconfig picks the font by LANG) and its code in
// ORVANEPROG_LAYOUT_LANGUAGE.
class LanguageLayout : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallTestTranslations(); }
    void SetUp() override
    {
        m_language = QString::fromLocal8Bit(qgetenv("ORVANEPROG_LAYOUT_LANGUAGE"));
        if (m_language.isEmpty()) GTEST_SKIP() << "run by CTest, which names the language";
        if (m_language == QLatin1String("ja") && QFontDatabase::families(QFontDatabase::Japanese).isEmpty())
            GTEST_SKIP() << "no Japanese font (scripts/install-deps.sh installs fonts-ipafont-gothic)";
    }
    QString m_language;
};

// The translation is in force, or the test would only see English.
TEST_F(LanguageLayout, TheLanguageIsInForce)
{
    const QString reverb = QCoreApplication::translate("orv::COrvaneProgView", "Reverb Type");
    if (m_language == QLatin1String("en"))
        EXPECT_EQ(reverb, QStringLiteral("Reverb Type"));
    else
        EXPECT_NE(reverb, QStringLiteral("Reverb Type")) << m_language.toStdString();
}

// Every line of --help fits a terminal of 80 columns.
TEST_F(LanguageLayout, HelpFitsEightyColumns)
{
    QProcess program;
    program.start(QStringLiteral(ORVANEPROG_PATH), {QStringLiteral("--help")});
    ASSERT_TRUE(program.waitForFinished(30000));
    ASSERT_EQ(program.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(program.readAllStandardOutput()).split(QLatin1Char('\n'));
    ASSERT_GT(lines.size(), 20);
    for (const QString& line : lines) EXPECT_LE(DisplayColumns(line), 80) << line.toStdString();
}

// The room a control gives its text, and the size the text needs there; a
// control whose text needs more is cut.
struct TextRoom {
    QSize room, needed;
};

TextRoom RoomOf(const QWidget& w)
{
    if (const auto* label = qobject_cast<const QLabel*>(&w)) {
        const QRect room = label->contentsRect();
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        return {room.size(), label->fontMetrics().boundingRect(room, flags, label->text()).size()};
    }
    if (const auto* box = qobject_cast<const QCheckBox*>(&w)) return {box->size(), box->sizeHint()};
    if (const auto* button = qobject_cast<const QPushButton*>(&w)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        if (button->isDefault()) option.features |= QStyleOptionButton::DefaultButton;
        const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        return {room.size(), button->fontMetrics().size(Qt::TextShowMnemonic, button->text())};
    }
    return {};
}

void ExpectNoTextCut(const QWidget& top)
{
    int checked = 0;
    for (const QWidget* w : top.findChildren<QWidget*>()) {
        if (!qobject_cast<const QLabel*>(w) && !qobject_cast<const QAbstractButton*>(w)) continue;
        const TextRoom r = RoomOf(*w);
        const QString text = qobject_cast<const QLabel*>(w) ? static_cast<const QLabel*>(w)->text()
                                                            : static_cast<const QAbstractButton*>(w)->text();
        if (text.isEmpty() || Qt::mightBeRichText(text)) continue;
        ++checked;
        EXPECT_FALSE(r.room.isEmpty()) << text.toStdString();
        EXPECT_LE(r.needed.width(), r.room.width()) << text.toStdString();
        EXPECT_LE(r.needed.height(), r.room.height()) << text.toStdString();
    }
    EXPECT_GT(checked, 0);
}

// The panel of the started program, with its test note's captions from the
// lowest note to the highest.
class LanguageLayoutApp : public test::CAppTest {
protected:
    static void SetUpTestSuite() { InstallTestTranslations(); }
    void SetUp() override
    {
        const QByteArray language = qgetenv("ORVANEPROG_LAYOUT_LANGUAGE");
        if (language.isEmpty()) GTEST_SKIP() << "run by CTest, which names the language";
        if (language == "ja" && QFontDatabase::families(QFontDatabase::Japanese).isEmpty())
            GTEST_SKIP() << "no Japanese font (scripts/install-deps.sh installs fonts-ipafont-gothic)";
        CAppTest::SetUp();
    }
};

TEST_F(LanguageLayoutApp, NoPanelTextIsCut)
{
    ASSERT_TRUE(Start());
    COrvaneProgView* view = m_app->View();
    ASSERT_NE(view, nullptr);
    ExpectNoTextCut(*view);
    auto* testNote = view->Item<QPushButton>(IDC_TEST_NOTE);
    auto* entry = view->Item<QLineEdit>(IDC_EDIT_TEST_NOTE);
    ASSERT_NE(testNote, nullptr);
    ASSERT_NE(entry, nullptr);
    for (int note = 0; note <= 127; ++note) {
        entry->setText(QString::number(note));
        ASSERT_TRUE(testNote->text().endsWith(QLatin1Char(')'))) << testNote->text().toStdString();
        const TextRoom r = RoomOf(*testNote);
        EXPECT_LE(r.needed.width(), r.room.width()) << testNote->text().toStdString();
    }
}

TEST_F(LanguageLayout, NoAboutTextIsCut)
{
    CAboutDialog about;
    about.show();
    ExpectNoTextCut(about);
}

// The panel is never narrower than in English: its dialog units at least
// as wide as they come out in the Latin font of the English panel here.
TEST_F(LanguageLayout, PanelAsWideAsInEnglish)
{
    QFont latin(QStringLiteral("DejaVu Sans"));
    latin.setPointSize(PanelFont().pointSize());
    if (QFontInfo(latin).family() != latin.family()) GTEST_SKIP() << "DejaVu Sans (fonts-dejavu-core) is not installed";
    const CDialogUnits panel(PanelFont());
    const CDialogUnits english(latin);
    EXPECT_GE(panel.BaseX(), english.BaseX()) << QFontInfo(PanelFont()).family().toStdString();
    CDeviceLink link;
    COrvaneProgView view(link);
    EXPECT_GE(view.width(), english.X(Form101().cx));
}

// What a translation must keep of its source, so that the program works the
// same in every language: the arguments, one accelerator where the source
// has one, a shortcut after a tab, a file filter's pattern (the file dialog
// reads the extension from it), a leading space (the text is appended).
TEST(TranslationFiles, KeepWhatTheProgramReadsFromTheTexts)
{
    const QDir dir(QStringLiteral(ORVANEPROG_SOURCE_DIR "/translations"));
    const QStringList files = dir.entryList({QStringLiteral("orvaneprog_*.ts")}, QDir::Files, QDir::Name);
    EXPECT_EQ(files, (QStringList{QStringLiteral("orvaneprog_de.ts"), QStringLiteral("orvaneprog_es.ts"),
                                  QStringLiteral("orvaneprog_fr.ts"), QStringLiteral("orvaneprog_ja.ts")}));
    const auto placeholders = [](const QString& text) {
        QStringList found;
        for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("%\\d")).globalMatch(text))
            found << m.captured();
        found.sort();
        return found;
    };
    const auto accelerators = [](QString text) { return text.remove(QStringLiteral("&&")).count(QLatin1Char('&')); };
    const QRegularExpression filter(QStringLiteral("\\(\\*[^)]*\\)$"));
    const auto pattern = [&filter](const QString& text) { return filter.match(text).captured(); };
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        QXmlStreamReader xml(&file);
        QString context, source;
        int messages = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                const bool unfinished = xml.attributes().hasAttribute(QStringLiteral("type"));
                const QString translation = xml.readElementText();
                const std::string where = name.toStdString() + " " + context.toStdString() + ": " + source.toStdString();
                ++messages;
                EXPECT_FALSE(unfinished) << where;
                EXPECT_FALSE(translation.isEmpty()) << where;
                EXPECT_EQ(placeholders(translation), placeholders(source)) << where;
                EXPECT_EQ(accelerators(translation), accelerators(source)) << where;
                EXPECT_EQ(translation.contains(QLatin1Char('\t')), source.contains(QLatin1Char('\t'))) << where;
                EXPECT_EQ(pattern(translation), pattern(source)) << where;
                EXPECT_EQ(translation.startsWith(QLatin1Char(' ')), source.startsWith(QLatin1Char(' '))) << where;
            }
        }
        EXPECT_FALSE(xml.hasError()) << name.toStdString() << ": " << xml.errorString().toStdString();
        EXPECT_GT(messages, 0) << name.toStdString();
    }
}

}  // namespace
}  // namespace orv

// SPDX-License-Identifier: GPL-3.0-or-later
#include "AsOrdinaryUser.h"
#include "DocTestSupport.h"
#include "DocumentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <climits>
#include <csignal>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::test {
namespace {

// Checks how the settings document is saved to its 600-byte file and loaded from it, and what a
// failure leaves of the document, the old file and the folder. The fixture gives each test a
// temporary folder and a list of the paths reported as recent. Answers to dialogs and message
// boxes are queued in prompts before a call, and what was asked is read from there afterwards.
// FillDistinct pushes Le32's little-endian bytes through the document's own Serialize, so tests
// can compare SavedBytes or StateOf from before and after. Refused access is tried as an ordinary
// user, and failed writes under a CFileSizeLimit.
QByteArray Le32(int32_t v)
{
    const auto u = static_cast<uint32_t>(v);
    QByteArray b;
    for (int i = 0; i < 4; ++i) b += static_cast<char>((u >> (8 * i)) & 0xFF);
    return b;
}

// Gives every saved field its own value, kUnset and out-of-range ones among them.
void FillDistinct(COrvaneProgDoc& d, int32_t base)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    for (int i = 0; i < COrvaneProgDoc::kSavedValues; ++i) {
        int32_t v = base + i;
        // Index 14 is the first drum slot's note (offset 56 / 4), which the round trip checks as
        // unset. 3, 5 and 9 are no multiples of 7, so these special cases never overwrite one
        // another. With base 100, index 1 gets 101.
        if (i % 7 == 0) v = kUnset;
        if (i == 3) v = INT_MIN;
        if (i == 5) v = INT_MAX;
        if (i == 9) v = 1000;
        buffer.write(Le32(v));
    }
    // The writes left the position at the end; without the rewind the load would find nothing to
    // read.
    buffer.seek(0);
    CArchive ar(&buffer, CArchive::load);
    d.Serialize(ar);
}

class SettingsFile : public DocFixture {
protected:
    SettingsFile()
    {
        // Gives the document its untitled, unmodified state. It does not reset the fields:
        // OnNewDocument keeps their values, as a test further down checks.
        doc.OnNewDocument();
        // The sink is static, shared by all documents, so each fixture puts its own in place and
        // collects only the paths of its own test.
        CDocument::SetRecentFileSink([this](const QString& p) { recent << p; });
    }

    QString Path(const QString& name) const { return dir.filePath(name); }
    // Messages show paths with the platform's separators, while GetPathName and the recent list
    // are compared with the plain form from Path.
    QString Native(const QString& name) const { return QDir::toNativeSeparators(Path(name)); }
    // For the cases that run as an ordinary user: the folder may be
    // entered, and path becomes that user's.
    void GiveToOrdinaryUser(const QString& path)
    {
        ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
        // Only root can give a file away; any other user already owns it and is ordinary enough. A
        // failed assertion here leaves this helper only, and the calling test goes on.
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), OrdinaryUid(), OrdinaryGid()), 0);
        }
    }

    // Removed with everything in it when the fixture ends, so tests need not delete what they
    // save.
    QTemporaryDir dir;
    QStringList recent;
};

TEST_F(SettingsFile, NewDocumentSavesExactlyTheSixHundredBytes)
{
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(doc.DoSave(Path("new.orv")));
    const QByteArray bytes = ReadFile(Path("new.orv"));
    // 150 values of four bytes each, with no header and no padding.
    EXPECT_EQ(bytes.size(), 600);
    EXPECT_EQ(bytes.toHex(' '), NewDocumentFile().toHex(' '));
    EXPECT_EQ(doc.GetPathName(), Path("new.orv"));
    EXPECT_EQ(doc.GetTitle(), "new.orv");
    EXPECT_EQ(recent, QStringList{Path("new.orv")});
}

// An offset is four times the field's index in the file. A drum slot has six fields, 24 bytes, so
// slot 20 begins at 56 + 19 * 24 = 512, and the sixteen channels follow the slots at 56 + 20 * 24
// = 536.
TEST_F(SettingsFile, EachFieldHasItsOffset)
{
    using Field = int32_t& (*)(COrvaneProgDoc&);
    struct Case {
        const char* name;
        // The lambdas capture nothing, so they convert to this plain function pointer. It returns
        // a reference, so one entry serves both to set the field and to read it back.
        Field field;
        int offset;
    };
    const Case cases[] = {
        {"port", [](COrvaneProgDoc& d) -> int32_t& { return d.m_nPort; }, 0},
        {"test note", [](COrvaneProgDoc& d) -> int32_t& { return d.m_nTestNote; }, 4},
        {"test channel", [](COrvaneProgDoc& d) -> int32_t& { return d.m_nTestChannel; }, 8},
        {"test patch", [](COrvaneProgDoc& d) -> int32_t& { return d.m_nTestPatch; }, 12},
        {"reverb type", [](COrvaneProgDoc& d) -> int32_t& { return d.m_nReverbType; }, 16},
        {"reverb level", [](COrvaneProgDoc& d) -> int32_t& { return d.m_nReverbLevel; }, 20},
        {"reverb time", [](COrvaneProgDoc& d) -> int32_t& { return d.m_nReverbTime; }, 24},
        {"reverb feedback", [](COrvaneProgDoc& d) -> int32_t& { return d.m_nReverbFeedback; }, 28},
        {"chorus type", [](COrvaneProgDoc& d) -> int32_t& { return d.m_nChorusType; }, 32},
        {"chorus level", [](COrvaneProgDoc& d) -> int32_t& { return d.m_nChorusLevel; }, 36},
        {"chorus depth", [](COrvaneProgDoc& d) -> int32_t& { return d.m_nChorusDepth; }, 40},
        {"chorus rate", [](COrvaneProgDoc& d) -> int32_t& { return d.m_nChorusRate; }, 44},
        {"chorus delay", [](COrvaneProgDoc& d) -> int32_t& { return d.m_nChorusDelay; }, 48},
        {"chorus feedback", [](COrvaneProgDoc& d) -> int32_t& { return d.m_nChorusFeedback; }, 52},
        {"drum 1 note", [](COrvaneProgDoc& d) -> int32_t& { return d.m_drum[0].nNote; }, 56},
        {"drum 1 pan", [](COrvaneProgDoc& d) -> int32_t& { return d.m_drum[0].nPan; }, 60},
        {"drum 1 pitch", [](COrvaneProgDoc& d) -> int32_t& { return d.m_drum[0].nPitch; }, 64},
        {"drum 1 level", [](COrvaneProgDoc& d) -> int32_t& { return d.m_drum[0].nLevel; }, 68},
        {"drum 1 reverb", [](COrvaneProgDoc& d) -> int32_t& { return d.m_drum[0].nReverb; }, 72},
        {"drum 1 chorus", [](COrvaneProgDoc& d) -> int32_t& { return d.m_drum[0].nChorus; }, 76},
        {"drum 2 note", [](COrvaneProgDoc& d) -> int32_t& { return d.m_drum[1].nNote; }, 80},
        {"drum 20 note", [](COrvaneProgDoc& d) -> int32_t& { return d.m_drum[19].nNote; }, 512},
        {"drum 20 chorus", [](COrvaneProgDoc& d) -> int32_t& { return d.m_drum[19].nChorus; }, 532},
        {"channel 1", [](COrvaneProgDoc& d) -> int32_t& { return d.m_bChannelOn[0]; }, 536},
        {"channel 16", [](COrvaneProgDoc& d) -> int32_t& { return d.m_bChannelOn[15]; }, 596},
    };
    // Four different bytes, so a wrong byte order or a field shifted by a byte or two shows up; in
    // the file they stand as 78 56 34 12.
    const int32_t value = 0x12345678;
    for (const Case& c : cases) {
        // A new document for each case, so that its file differs from a new document's in this one
        // field and a value written in a second place is caught too.
        COrvaneProgDoc writer(link);
        c.field(writer) = value;
        QByteArray expected = NewDocumentFile();
        expected.replace(c.offset, 4, QByteArray::fromHex("78563412"));
        ASSERT_TRUE(writer.OnSaveDocument(Path("f.orv"))) << c.name;
        EXPECT_EQ(ReadFile(Path("f.orv")).toHex(' '), expected.toHex(' ')) << c.name;

        // A second document reads the file, so the value can only have come from there.
        COrvaneProgDoc reader(link);
        ASSERT_TRUE(reader.OnOpenDocument(Path("f.orv"))) << c.name;
        EXPECT_EQ(c.field(reader), value) << c.name;
    }
}

TEST_F(SettingsFile, RoundTripKeepsEveryValueUnsetAndOutOfRangeIncluded)
{
    FillDistinct(doc, 100);
    doc.m_nCurSlot = 4;
    const QByteArray before = SavedBytes(doc);
    ASSERT_TRUE(doc.DoSave(Path("trip.orv")));

    COrvaneProgDoc other(link);
    // Another base than the saved document's: a field the load passed over would keep its old
    // number, such as 5001 instead of 101 for the test note.
    FillDistinct(other, 5000);
    other.m_nCurSlot = 11;
    // Set so that the check below sees the load clear it.
    other.SetModifiedFlag(true);
    ASSERT_TRUE(other.OnOpenDocument(Path("trip.orv")));
    EXPECT_EQ(SavedBytes(other).toHex(' '), before.toHex(' '));
    EXPECT_EQ(other.m_drum[0].nNote, kUnset);  // value 14
    EXPECT_EQ(other.m_nTestPatch, INT_MIN);
    EXPECT_EQ(other.m_nReverbLevel, INT_MAX);
    EXPECT_EQ(other.m_nChorusLevel, 1000);
    EXPECT_EQ(other.m_nCurSlot, 11) << "the slot is not saved";
    EXPECT_FALSE(other.IsModified());
    EXPECT_EQ(other.GetTitle(), "trip.orv");
}

TEST_F(SettingsFile, AnySixHundredBytesLoad)
{
    QByteArray bytes;
    // 37 has no common factor with 256, so any 256 bytes in a row take every value once. Such
    // fields are mostly far outside any useful range, and the load must neither refuse nor adjust
    // them.
    for (int i = 0; i < 600; ++i) bytes += static_cast<char>((i * 37 + 11) & 0xFF);
    WriteFile(Path("any.bin"), bytes);
    ASSERT_TRUE(doc.OnOpenDocument(Path("any.bin")));
    EXPECT_TRUE(prompts.boxes.empty());
    EXPECT_EQ(SavedBytes(doc), bytes);
    EXPECT_EQ(doc.GetTitle(), "any.bin");
}

TEST_F(SettingsFile, FileLengthDecidesTheLoad)
{
    QByteArray source;
    for (int i = 0; i < 602; ++i) source += static_cast<char>(i % 100);
    struct Case {
        int length;
        bool bLoads;
    };
    // Empty files and files of at least 600 bytes load; bytes after the 600th are ignored. Lengths
    // in between are refused, even 100, which would fill exactly 25 fields.
    const Case cases[] = {{0, true},    {1, false},   {100, false},
                          {599, false}, {600, true},  {602, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        // A document that came from another file and was edited since.
        COrvaneProgDoc d(link);
        FillDistinct(d, 7000);
        ASSERT_TRUE(d.DoSave(Path("before.orv")));
        // Edited after the save, so the state to be kept differs from what before.orv holds; a
        // refused load must not fall back to that file.
        d.m_nTestNote = 99;
        d.m_nCurSlot = 7;
        d.SetModifiedFlag(true);
        // Taken last, after the edit and the flag, since the refused cases are compared with it as
        // a whole.
        const DocState before = StateOf(d);
        prompts.boxes.clear();

        const QString name = QString("len%1.orv").arg(c.length);
        WriteFile(Path(name), source.left(c.length));
        EXPECT_EQ(d.OnOpenDocument(Path(name)), c.bLoads);
        EXPECT_EQ(ReadFile(Path(name)), source.left(c.length)) << "the file is not changed";
        if (!c.bLoads) {
            EXPECT_EQ(prompts.Texts(), QStringList{"Unexpected file format."});
            EXPECT_EQ(prompts.boxes[0].type, unsigned(MB_OK | MB_ICONEXCLAMATION));
            EXPECT_EQ(StateOf(d), before);
            continue;
        }
        EXPECT_TRUE(prompts.boxes.empty());
        EXPECT_EQ(d.GetPathName(), Path(name));
        EXPECT_EQ(d.GetTitle(), name);
        EXPECT_FALSE(d.IsModified());
        EXPECT_EQ(d.m_nCurSlot, 7);
        // An empty file still counts as loaded: the document takes its path and title and loses
        // the modified flag, as checked above, but its values stay.
        if (c.length == 0)
            EXPECT_EQ(SavedBytes(d), before.saved) << "an empty file changes no field";
        else
            EXPECT_EQ(SavedBytes(d), source.left(600));
    }
}

TEST_F(SettingsFile, FileThatCannotBeOpenedLeavesTheDocument)
{
    FillDistinct(doc, 300);
    ASSERT_TRUE(doc.DoSave(Path("current.orv")));
    doc.SetModifiedFlag(true);
    const DocState before = StateOf(doc);
    // A folder exists but is no file, so it gets another message than a missing name.
    QDir(dir.path()).mkdir("folder");

    struct Case {
        QString name;
        QString message;
    };
    const Case cases[] = {
        {"missing.orv", QString("%1 was not found.").arg(Native("missing.orv"))},
        {"folder", QString("%1 is not a regular file.").arg(Native("folder"))},
    };
    for (const Case& c : cases) {
        prompts.boxes.clear();
        EXPECT_FALSE(doc.OnOpenDocument(Path(c.name)));
        EXPECT_EQ(prompts.Texts(), QStringList{c.message});
        // Path, title, values and flag are all to be changed only once the load is certain to
        // succeed.
        EXPECT_EQ(StateOf(doc), before);
    }
}

// Root reads any file: as root this runs as the ordinary user "nobody".
TEST_F(SettingsFile, UnreadableFileIsAccessDenied)
{
    WriteFile(Path("locked.orv"), NewDocumentFile());
    // Leaves the owner no right to read. The owner's bits are what counts, because the file is
    // handed to the user that tries to open it.
    QFile::setPermissions(Path("locked.orv"), QFileDevice::WriteOwner);
    GiveToOrdinaryUser(Path("locked.orv"));
    const DocState before = StateOf(doc);
    const ChildResult r = RunAsOrdinaryUser([&] {
        EXPECT_FALSE(doc.OnOpenDocument(Path("locked.orv")));
        EXPECT_EQ(prompts.Texts(), QStringList{QString("Access to %1 was denied.").arg(Native("locked.orv"))});
        EXPECT_EQ(StateOf(doc), before);
    });
    // The checks inside the lambda report through bPassed. A run that could not take place is a
    // skip with its reason, not a failure.
    if (!r.bRan) GTEST_SKIP() << r.reason;
    EXPECT_TRUE(r.bPassed);
}

// Hands over some bytes, then fails as a broken disk would.
class CBrokenDevice : public QIODevice {
public:
    // Opens itself, so it can be passed on for loading at once.
    explicit CBrokenDevice(QByteArray good) : m_good(std::move(good)) { open(ReadOnly); }
    // Claims the full length whatever m_good holds, so the length gives no ground for refusal and
    // the failure comes in the middle of reading.
    qint64 size() const override { return 600; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // -1 is an error to QIODevice, where 0 would only mean that no data came.
        if (m_pos >= m_good.size()) return -1;
        const qint64 n = std::min<qint64>(maxSize, m_good.size() - m_pos);
        std::memcpy(data, m_good.constData() + m_pos, static_cast<size_t>(n));
        m_pos += n;
        return n;
    }
    // Pure virtual in QIODevice, so it has to exist; the device is opened for reading only.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_good;
    // Bytes handed over so far; it never passes the size of m_good, so the count in readData stays
    // positive.
    qint64 m_pos = 0;
};

TEST_F(SettingsFile, ReadErrorPartWayLeavesTheDocument)
{
    FillDistinct(doc, 300);
    doc.SetModifiedFlag(true);
    const DocState before = StateOf(doc);
    // 40 bytes are the first ten fields, each 0x05050505. They arrive before the error, and none
    // of them may reach the document.
    CBrokenDevice device(QByteArray(40, '\x05'));
    EXPECT_FALSE(doc.LoadFromDevice(device, Path("broken.orv")));
    // The device names no reason of its own.
    EXPECT_EQ(prompts.Texts(), QStringList{"Failed to open document.\n" + Native("broken.orv") + ": Unknown error"});
    EXPECT_EQ(StateOf(doc), before);
}

// Sending an unset reverb level turns it into 0 without marking the document modified, and the
// next save writes that 0.
TEST_F(SettingsFile, EffectSentWhileUnsetIsSavedAsZero)
{
    doc.SendReverbLevel();
    EXPECT_FALSE(doc.IsModified());
    ASSERT_TRUE(doc.DoSave(Path("zero.orv")));
    EXPECT_EQ(ReadFile(Path("zero.orv")).mid(20, 4).toHex(), "00000000");
    // The reverb time beside it was not sent and stays unset, which the file holds as -1.
    EXPECT_EQ(ReadFile(Path("zero.orv")).mid(24, 4).toHex(), "ffffffff");
}

// The file keeps the number the chosen port has in today's listing; while
// it is not listed, the number the document had.
TEST_F(SettingsFile, SaveWritesTheNumberTheChosenPortHasNow)
{
    const struct {
        int listedAs;
        // The file's first four bytes. A port listed as 3 gives 03000000 and one listed as 0 gives
        // 00000000; -1 stands for not listed, so the document's own 5 is written.
        const char* saved;
    } cases[] = {{3, "03000000"}, {0, "00000000"}, {-1, "05000000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.listedAs);
        // Set anew in each round, so that the 5 expected in the last one does not depend on what
        // the earlier saves did.
        doc.m_nPort = 5;
        doc.m_port = CChosenPort{"client:in", c.listedAs};
        EXPECT_EQ(SavedBytes(doc).left(4).toHex(), c.saved);
    }
    doc.m_port.reset();
}

// Without a path the save goes through the Save As dialog, and the chosen path becomes the
// document's. The test note of 60 is then found at offset 4 as 3c000000.
TEST_F(SettingsFile, SavingUntitledAsksSaveAsWithTheSuggestedName)
{
    doc.m_nTestNote = 60;
    doc.SetModifiedFlag(true);
    prompts.fileAnswers = {Path("chosen.orv")};
    EXPECT_TRUE(doc.DoFileSave());
    ASSERT_EQ(prompts.fileDialogs.size(), 1u);
    const FileDialogRequest& r = prompts.fileDialogs[0];
    EXPECT_FALSE(r.bOpen);
    EXPECT_EQ(r.strTitle, "Save As");
    EXPECT_EQ(r.strFileName, "Untitled.orv");
    EXPECT_EQ(r.filters, (QStringList{"Orvane settings (*.orv)", "All files (*)"}));
    EXPECT_EQ(r.strDefaultExt, "orv");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), Path("chosen.orv"));
    EXPECT_EQ(doc.GetTitle(), "chosen.orv");
    EXPECT_EQ(ReadFile(Path("chosen.orv")).mid(4, 4).toHex(), "3c000000");
    EXPECT_EQ(recent, QStringList{Path("chosen.orv")});
}

TEST_F(SettingsFile, CancelledSaveAsWritesNothing)
{
    doc.SetModifiedFlag(true);
    // No answer is queued, which counts as cancelling the dialog.
    EXPECT_FALSE(doc.DoFileSave());
    EXPECT_EQ(prompts.fileDialogs.size(), 1u);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.GetPathName().isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(SettingsFile, SaveOfAFileThatExistsWritesInPlace)
{
    ASSERT_TRUE(doc.DoSave(Path("mine.orv")));
    doc.m_nPort = 2;
    doc.SetModifiedFlag(true);
    // No dialog, because the document has a path and a file is still there; the next test takes
    // the file away.
    EXPECT_TRUE(doc.DoFileSave());
    EXPECT_TRUE(prompts.fileDialogs.empty());
    EXPECT_EQ(ReadFile(Path("mine.orv")).left(4).toHex(), "02000000");
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(SettingsFile, SaveOfAFileThatVanishedAsksWithItsPath)
{
    ASSERT_TRUE(doc.DoSave(Path("gone.orv")));
    QFile::remove(Path("gone.orv"));
    EXPECT_FALSE(doc.DoFileSave());
    ASSERT_EQ(prompts.fileDialogs.size(), 1u);
    // The dialog starts from the full old path, not from a name made out of the title, so that
    // accepting it restores the file where it was.
    EXPECT_EQ(prompts.fileDialogs[0].strFileName, Path("gone.orv"));
}

// Files may grow to 100 bytes only while it lives: every longer write fails
// as on a full disk.
class CFileSizeLimit {
public:
    CFileSizeLimit()
    {
        // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
        // the write fail with the error behind "File too large".
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit small = m_old;
        // Only the soft limit is lowered. The hard one stays, so the destructor may raise the soft
        // one again without privileges.
        small.rlim_cur = 100;
        m_bActive = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    // The limit goes first and the signal handler second; the other way round, a long write in
    // between could end the process.
    ~CFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    bool IsActive() const { return m_bActive; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_bActive = false;
};

TEST_F(SettingsFile, FailedWriteKeepsTheOldFileAndTheModifiedFlag)
{
    ASSERT_TRUE(doc.DoSave(Path("keep.orv")));
    const QByteArray old = ReadFile(Path("keep.orv"));
    FillDistinct(doc, 900);
    doc.SetModifiedFlag(true);
    // Starts as the value that fails the check, so only a save that ran and returned false passes.
    bool bSaved = true;
    {
        // The limit holds for the whole process, test output written to a file included, so it
        // lives just for the save and ends before the checks. Leaving the test by the skip
        // restores it as well.
        CFileSizeLimit limit;
        if (!limit.IsActive()) GTEST_SKIP() << "cannot limit the file size";
        bSaved = doc.DoFileSave();
    }
    EXPECT_FALSE(bSaved);
    EXPECT_EQ(prompts.Texts(), QStringList{"Failed to save document.\n" + Native("keep.orv") + ": File too large"});
    EXPECT_EQ(ReadFile(Path("keep.orv")), old);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.orv"})
        << "no temporary file is left behind";
}

// What a killed save left beside the file goes at its next save; a save
// that still runs (its temporary file locked) and the user's own files stay.
TEST_F(SettingsFile, NextSaveRemovesWhatAKilledSaveLeft)
{
    ASSERT_TRUE(doc.DoSave(Path("keep.orv")));
    const QString left = Path("keep.orv.orvsave-Ab12Cd");
    const QString running = Path("keep.orv.orvsave-Zz99Yy");
    // None of these is a leftover of keep.orv: one has another suffix, one has five characters
    // after the dash instead of six, and one belongs to other.orv.
    const QStringList users = {Path("keep.orv.backup"), Path("keep.orv.orvsave-short"), Path("other.orv.orvsave-Ab12Cd")};
    for (const QString& p : QStringList{left, running} + users) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("partial");
    }
    QFile held(running);
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    // The lock belongs to this open file, so it also stands against another open of the same file
    // within this process. held must stay open until the save is done.
    ASSERT_EQ(::flock(held.handle(), LOCK_EX), 0);
    doc.SetModifiedFlag(true);
    ASSERT_TRUE(doc.DoFileSave());
    EXPECT_FALSE(QFile::exists(left));
    EXPECT_TRUE(QFile::exists(running));
    for (const QString& p : users) EXPECT_TRUE(QFile::exists(p)) << p.toStdString();
    EXPECT_TRUE(prompts.boxes.empty());
}

// A name at the file system's limit leaves no room for a temporary name
// beside it: a new file is still written, an existing one in place.
TEST_F(SettingsFile, NameAtTheLengthLimitIsSaved)
{
    // 251 letters and the four of ".orv" make 255 bytes, the usual limit for one name; anything
    // added to it would be too long.
    const QString name = QString(255 - 4, QLatin1Char('n')) + ".orv";
    FillDistinct(doc, 300);
    ASSERT_TRUE(doc.DoSave(Path(name))) << prompts.Texts().join('|').toStdString();
    EXPECT_EQ(ReadFile(Path(name)), doc.SavedContent());
    FillDistinct(doc, 400);
    // The file exists by now, so this save takes the other way and overwrites it directly; the
    // first one had to create it.
    ASSERT_TRUE(doc.DoFileSave());
    EXPECT_EQ(ReadFile(Path(name)), doc.SavedContent());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
}

TEST_F(SettingsFile, FailedSaveAsLeavesNoNewFileAndTheOldName)
{
    ASSERT_TRUE(doc.DoSave(Path("old.orv")));
    doc.SetModifiedFlag(true);
    prompts.fileAnswers = {Path("new.orv")};
    bool bSaved = true;
    {
        CFileSizeLimit limit;
        if (!limit.IsActive()) GTEST_SKIP() << "cannot limit the file size";
        // An empty path asks for a name even though the document has one, and the queued answer
        // supplies new.orv.
        bSaved = doc.DoSave(QString());
    }
    EXPECT_FALSE(bSaved);
    EXPECT_FALSE(QFile::exists(Path("new.orv")));
    EXPECT_EQ(doc.GetPathName(), Path("old.orv"));
    EXPECT_TRUE(doc.IsModified());
}

// A folder as target is an access error, while a missing parent folder makes the name invalid.
// Neither may give the untitled document a path, clear its flag or leave anything on disk.
TEST_F(SettingsFile, TargetThatCannotBeOpenedForWriting)
{
    QDir(dir.path()).mkdir("folder");
    struct Case {
        QString path;
        QString message;
    };
    const Case cases[] = {
        {Path("folder"), QString("Access to %1 was denied.").arg(Native("folder"))},
        {Path("no/such/folder/x.orv"), "Invalid filename.\n" + Native("no/such/folder/x.orv") + ": No such file or directory"},
    };
    for (const Case& c : cases) {
        prompts.boxes.clear();
        doc.SetModifiedFlag(true);
        EXPECT_FALSE(doc.DoSave(c.path));
        EXPECT_EQ(prompts.Texts(), QStringList{c.message});
        EXPECT_TRUE(doc.IsModified());
        EXPECT_TRUE(doc.GetPathName().isEmpty());
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"folder"});
    EXPECT_TRUE(QDir(Path("folder")).isEmpty());
}

// Root writes any file: as root this runs as the ordinary user "nobody", in
// a folder of that user's, so that only the file's mode refuses.
TEST_F(SettingsFile, ReadOnlyTargetIsNotReplaced)
{
    ASSERT_TRUE(doc.DoSave(Path("ro.orv")));
    const QByteArray old = ReadFile(Path("ro.orv"));
    QFile::setPermissions(Path("ro.orv"), QFileDevice::ReadOwner);
    GiveToOrdinaryUser(Path("ro.orv"));
    GiveToOrdinaryUser(dir.path());
    doc.m_nPort = 1;
    doc.SetModifiedFlag(true);
    const ChildResult r = RunAsOrdinaryUser([&] {
        // The folder is writable, so renaming a temporary file over ro.orv would succeed whatever
        // the file's mode; the save has to respect that mode itself.
        EXPECT_FALSE(doc.OnSaveDocument(Path("ro.orv")));
        EXPECT_EQ(prompts.Texts(), QStringList{QString("Access to %1 was denied.").arg(Native("ro.orv"))});
        EXPECT_TRUE(doc.IsModified());
    });
    if (!r.bRan) GTEST_SKIP() << r.reason;
    EXPECT_TRUE(r.bPassed);
    EXPECT_EQ(ReadFile(Path("ro.orv")), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ro.orv"});
}

// SaveModified returns true when the caller may go on and drop the document: nothing to save, No,
// or a save that worked. Cancel in the box or in the Save As dialog gives false.
TEST_F(SettingsFile, SavePromptAnswers)
{
    EXPECT_TRUE(doc.SaveModified()) << "an unmodified document asks nothing";
    EXPECT_TRUE(prompts.boxes.empty());

    doc.SetModifiedFlag(true);
    prompts.boxAnswers = {IDCANCEL};
    EXPECT_FALSE(doc.SaveModified());
    ASSERT_EQ(prompts.boxes.size(), 1u);
    EXPECT_EQ(prompts.boxes[0].text, "Save changes to Untitled?");
    EXPECT_EQ(prompts.boxes[0].type & MB_TYPEMASK, unsigned(MB_YESNOCANCEL));
    EXPECT_EQ(prompts.boxes[0].type & MB_ICONMASK, unsigned(MB_ICONEXCLAMATION));

    prompts.boxAnswers = {IDNO};
    EXPECT_TRUE(doc.SaveModified());
    // No lets the caller go on but saves nothing, so the document still counts as modified.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(prompts.fileDialogs.empty());

    prompts.boxAnswers = {IDYES};  // and the Save As dialog cancelled
    EXPECT_FALSE(doc.SaveModified());
    EXPECT_EQ(prompts.fileDialogs.size(), 1u);

    prompts.boxAnswers = {IDYES};
    prompts.fileAnswers = {Path("yes.orv")};
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(ReadFile(Path("yes.orv")).size(), 600);

    doc.SetModifiedFlag(true);
    prompts.boxAnswers = {IDYES};
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_EQ(prompts.boxes.back().text, "Save changes to yes.orv?");
    // The list is not cleared between the steps: one dialog was cancelled and one answered, and
    // this save added none.
    EXPECT_EQ(prompts.fileDialogs.size(), 2u) << "a titled document saves in place";
}

TEST_F(SettingsFile, NewDocumentKeepsTheValuesAndDropsTheFile)
{
    FillDistinct(doc, 40);
    ASSERT_TRUE(doc.DoSave(Path("kept.orv")));
    doc.m_nTestNote = 77;
    doc.SetModifiedFlag(true);
    // Taken after the edit, so the unsaved 77 has to survive as well as the saved values.
    const QByteArray values = SavedBytes(doc);
    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(SavedBytes(doc), values);
    EXPECT_TRUE(doc.GetPathName().isEmpty());
    EXPECT_EQ(doc.GetTitle(), "Untitled");
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(SettingsFile, OpenDialogOffersTheDocumentType)
{
    // Without a queued answer the dialog counts as cancelled and gives an empty name. It is still
    // recorded, so the request checked below is the second.
    EXPECT_TRUE(CDocument::PromptOpenFileName().isEmpty());
    prompts.fileAnswers = {Path("x.orv")};
    EXPECT_EQ(CDocument::PromptOpenFileName(), Path("x.orv"));
    ASSERT_EQ(prompts.fileDialogs.size(), 2u);
    const FileDialogRequest& r = prompts.fileDialogs[1];
    EXPECT_TRUE(r.bOpen);
    EXPECT_EQ(r.strTitle, "Open");
    EXPECT_EQ(r.filters, (QStringList{"Orvane settings (*.orv)", "All files (*)"}));
    EXPECT_EQ(r.strDefaultExt, "orv");
}

// A space, #, %, ;, / or a backslash ends the name: "My setup" gives My.orv. If nothing comes
// before it, as in " lead", or the title is empty, Untitled is used.
TEST_F(SettingsFile, SuggestedNameIsTheTitleUpToTheFirstStopCharacter)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Untitled", "Untitled.orv"}, {"My setup", "My.orv"},   {"a#b", "a.orv"},
        {"x%y", "x.orv"},             {"p;q", "p.orv"},         {"r/s", "r.orv"},
        {"t\\u", "t.orv"},            {"", "Untitled.orv"},     {" lead", "Untitled.orv"},
    };
    for (const auto& [title, suggested] : cases) {
        doc.SetTitle(title);
        EXPECT_EQ(doc.SuggestedFileName(), suggested) << title;
    }
}

TEST_F(SettingsFile, TitleChangesAreAnnounced)
{
    QStringList titles;
    // Hooked up after the fixture's own OnNewDocument, so the list holds just the save's title and
    // the new document's.
    doc.onTitleChanged = [&] { titles << doc.GetTitle(); };
    ASSERT_TRUE(doc.DoSave(Path("t.orv")));
    doc.OnNewDocument();
    EXPECT_EQ(titles, (QStringList{"t.orv", "Untitled"}));
}

}  // namespace
}  // namespace orv::test

// SPDX-License-Identifier: GPL-3.0-or-later
// What the settings file is stays what it was: only regular files are read,
// opening never waits, and a save keeps the file's inode, hard links,
// owner, group and mode.

#include "AsOrdinaryUser.h"
#include "DocTestSupport.h"
#include "DocumentFiles.h"
#include "HostilePaths.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace orv::test {
namespace {

struct stat StatOf(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st;
}

class FileIdentity : public DocFixture {
protected:
    FileIdentity()
    {
        doc.OnNewDocument();
        // The folder is entered by the ordinary user of some cases.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                              QFileDevice::ReadOther | QFileDevice::ExeOther);
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    QString Native(const QString& name) const { return QDir::toNativeSeparators(Path(name)); }

    // A document whose saved bytes differ from the new-document file.
    void Change()
    {
        doc.m_nPort = 2;
        doc.m_nReverbLevel = 99;
        doc.SetModifiedFlag(true);
    }

    QTemporaryDir dir;
};

TEST_F(FileIdentity, OnlyRegularFilesAreOpenedAndNothingWaits)
{
    CHostilePaths hostile(dir.path());
    ASSERT_GE(hostile.paths.size(), 5u);
    doc.m_nReverbLevel = 55;
    ASSERT_TRUE(doc.DoSave(Path("current.orv")));
    doc.SetModifiedFlag(true);
    const QByteArray before = SavedBytes(doc);
    for (const HostilePath& h : hostile.paths) {
        prompts.boxes.clear();
        EXPECT_FALSE(doc.OnOpenDocument(h.path)) << h.kind;
        EXPECT_EQ(prompts.Texts(),
                  QStringList{QString("%1 is not a regular file.").arg(QDir::toNativeSeparators(h.path))})
            << h.kind;
        EXPECT_EQ(SavedBytes(doc), before) << h.kind;
        EXPECT_EQ(doc.GetPathName(), Path("current.orv")) << h.kind;
        EXPECT_TRUE(doc.IsModified()) << h.kind;
    }
    // A link to a regular file is that file.
    ASSERT_TRUE(QFile::link(Path("current.orv"), Path("alias.orv")));
    prompts.boxes.clear();
    EXPECT_TRUE(doc.OnOpenDocument(Path("alias.orv")));
    EXPECT_TRUE(prompts.boxes.empty());
}

// A save through a symbolic link keeps the link and writes the file it
// names, also where that file is still to be made.
TEST_F(FileIdentity, SaveThroughALinkKeepsTheLink)
{
    QDir(dir.path()).mkdir("real");
    ASSERT_TRUE(QFile::link("real/target.orv", Path("link.orv")));
    for (int patch : {0, 1}) {
        Change();
        ASSERT_TRUE(doc.DoSave(Path("link.orv"))) << patch;
        EXPECT_TRUE(QFileInfo(Path("link.orv")).isSymLink());
        EXPECT_EQ(ReadFile(Path("real/target.orv")), SavedBytes(doc));
    }
    EXPECT_EQ(QDir(Path("real")).entryList(QDir::Files | QDir::Hidden), QStringList{"target.orv"});
}

TEST_F(FileIdentity, SaveOverWhatIsNoRegularFileIsRefused)
{
    CHostilePaths hostile(dir.path());
    for (const HostilePath& h : hostile.paths) {
        if (QFileInfo(h.path).isDir()) continue;  // a folder is "Access denied", as before
        // Never a system device as the target: a faulty save would replace it.
        if (!h.path.startsWith(dir.path())) continue;
        prompts.boxes.clear();
        Change();
        EXPECT_FALSE(doc.DoSave(h.path)) << h.kind;
        EXPECT_EQ(prompts.Texts(),
                  QStringList{QString("%1 is not a regular file.").arg(QDir::toNativeSeparators(h.path))})
            << h.kind;
        EXPECT_TRUE(doc.IsModified()) << h.kind;
        EXPECT_FALSE(QFileInfo(h.path).isFile()) << h.kind << " was replaced";
    }
}

TEST_F(FileIdentity, SaveOverAHardLinkedFileChangesEveryName)
{
    WriteFile(Path("a.orv"), NewDocumentFile());
    ASSERT_EQ(::link(QFile::encodeName(Path("a.orv")).constData(), QFile::encodeName(Path("b.orv")).constData()),
              0);
    const struct stat before = StatOf(Path("a.orv"));
    Change();
    ASSERT_TRUE(doc.DoSave(Path("a.orv")));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(ReadFile(Path("b.orv")), SavedBytes(doc));
    EXPECT_EQ(ReadFile(Path("a.orv")), SavedBytes(doc));
    const struct stat after = StatOf(Path("a.orv"));
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(after.st_size, 600);
}

// A longer file rewritten in place ends after the 600 bytes.
TEST_F(FileIdentity, InPlaceSaveCutsALongerFile)
{
    WriteFile(Path("long.orv"), NewDocumentFile() + QByteArray(100, 'x'));
    ASSERT_EQ(::link(QFile::encodeName(Path("long.orv")).constData(),
                     QFile::encodeName(Path("other.orv")).constData()),
              0);
    Change();
    ASSERT_TRUE(doc.DoSave(Path("long.orv")));
    EXPECT_EQ(ReadFile(Path("other.orv")), SavedBytes(doc));
}

TEST_F(FileIdentity, SaveKeepsOwnerGroupAndMode)
{
    struct Case {
        const char* name;
        bool bOtherOwner;
        mode_t mode;
    };
    const Case cases[] = {
        {"mine.orv", false, 0604},
        {"theirs.orv", true, 0640},
        {"shared.orv", true, 0664},
    };
    for (const Case& c : cases) {
        if (c.bOtherOwner && ::geteuid() != 0) continue;  // only root can make one
        WriteFile(Path(c.name), NewDocumentFile());
        if (c.bOtherOwner) {
            ASSERT_EQ(::chown(QFile::encodeName(Path(c.name)).constData(), OrdinaryUid(), OrdinaryGid()), 0);
        }
        ASSERT_EQ(::chmod(QFile::encodeName(Path(c.name)).constData(), c.mode), 0);
        const struct stat before = StatOf(Path(c.name));
        Change();
        ASSERT_TRUE(doc.DoSave(Path(c.name))) << c.name;
        const struct stat after = StatOf(Path(c.name));
        EXPECT_EQ(after.st_uid, before.st_uid) << c.name;
        EXPECT_EQ(after.st_gid, before.st_gid) << c.name;
        EXPECT_EQ(after.st_mode & 07777, c.mode) << c.name;
        EXPECT_EQ(ReadFile(Path(c.name)), SavedBytes(doc)) << c.name;
        EXPECT_FALSE(doc.IsModified()) << c.name;
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), ::geteuid() == 0 ? 3 : 1)
        << "no temporary file is left behind";
}

// The cases below need a user who is not root; as root they run in a child
// process that has become "nobody".

TEST_F(FileIdentity, WritableFileInAReadOnlyFolderIsSavedInPlace)
{
    QDir(dir.path()).mkdir("ro");
    const QString path = dir.filePath("ro/setup.orv");
    WriteFile(path, NewDocumentFile());
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), OrdinaryUid(), OrdinaryGid()), 0);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath("ro")).constData(), 0555), 0);
    const struct stat before = StatOf(path);
    Change();
    const QByteArray expected = SavedBytes(doc);
    const ChildResult r = RunAsOrdinaryUser([&] {
        EXPECT_TRUE(doc.DoSave(path));
        EXPECT_TRUE(prompts.boxes.empty()) << prompts.Texts().join('|').toStdString();
        EXPECT_FALSE(doc.IsModified());
    });
    ::chmod(QFile::encodeName(dir.filePath("ro")).constData(), 0755);
    if (!r.bRan) GTEST_SKIP() << r.reason;
    EXPECT_TRUE(r.bPassed);
    EXPECT_EQ(ReadFile(path), expected);
    EXPECT_EQ(StatOf(path).st_ino, before.st_ino);
    EXPECT_EQ(QDir(dir.filePath("ro")).entryList(QDir::Files | QDir::Hidden), QStringList{"setup.orv"});
}

// The user's own file in a group the user is not in: the group cannot be
// given back to a new file, so the file is written in place.
TEST_F(FileIdentity, GroupThatCannotBeGivenBackKeepsTheFile)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the file a group its owner is not in";
    ASSERT_EQ(::chown(QFile::encodeName(dir.path()).constData(), OrdinaryUid(), OrdinaryGid()), 0);
    const QString path = Path("group.orv");
    WriteFile(path, NewDocumentFile());
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), OrdinaryUid(), 0), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0660), 0);
    const struct stat before = StatOf(path);
    Change();
    const QByteArray expected = SavedBytes(doc);
    const ChildResult r = RunAsOrdinaryUser([&] { EXPECT_TRUE(doc.DoSave(path)); });
    if (!r.bRan) GTEST_SKIP() << r.reason;
    EXPECT_TRUE(r.bPassed);
    const struct stat after = StatOf(path);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, OrdinaryUid());
    EXPECT_EQ(after.st_gid, 0u);
    EXPECT_EQ(after.st_mode & 07777, 0660u);
    EXPECT_EQ(ReadFile(path), expected);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"group.orv"});
}

}  // namespace
}  // namespace orv::test

// SPDX-License-Identifier: GPL-3.0-or-later
// Every route that writes a file goes through the one writer: the window's
// Save, Save As and Export Setup, the commands --import and --export, and the
// recovery copy. Each is tried against every kind of target a shared machine
// can hold: what is no regular file is refused and stays as it was, a file
// with two names and another owner keeps both names, its owner and its mode,
// a name that is no UTF-8 is written under its own bytes, and another user's
// link in a sticky folder anyone may write is not followed.

#include "AppResources.h"
#include "CMainFrame.h"
#include "OrvaneProgDoc.h"
#include "OrvaneProgView.h"
#include "PanelIds.h"
#include "RegularFile.h"
#include "ShellFixture.h"

#include <QLineEdit>
#include <QProcess>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <functional>

namespace orv::test {
namespace {

class WriteRoutesTest : public CAppTest {
protected:
    // What one route did: whether it said it wrote, and what it said.
    struct Outcome {
        bool bWritten = false;
        QString said;
    };

    // The last argument reaches the program as the bytes of its name (a
    // QProcess argument would be UTF-8, the kept bytes replaced).
    Outcome RunProgram(const QStringList& args)
    {
        QString bytes;
        for (const char c : EncodeFileName(args.constLast())) {
            const auto b = static_cast<unsigned char>(c);
            bytes += b >= 0x80 || b == '%' || b == '\\' ? QStringLiteral("\\%1").arg(b, 3, 8, QLatin1Char('0')) : QString(QChar(b));
        }
        QProcess program;
        program.setProcessEnvironment(m_home.Environment());
        program.start(QStringLiteral("bash"), QStringList{QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"${@:1:$#-1}\" \"$(printf \"${@: -1}\")\""),
                                                      QStringLiteral(ORVANEPROG_PATH)} +
                                                  args.mid(0, args.size() - 1) + QStringList{bytes});
        EXPECT_TRUE(program.waitForFinished(20000));
        return {program.exitCode() == 0, QString::fromLocal8Bit(program.readAllStandardError())};
    }
    Outcome InWindow(int command, const QString& target, const QString& existing = QString())
    {
        m_prompts.boxes.clear();
        if (!Start(existing.isEmpty() ? QStringList{} : QStringList{existing})) return {false, QStringLiteral("no start")};
        m_app->View()->Item<QLineEdit>(IDC_EDIT_TEST_PATCH)->setText(QStringLiteral("6"));
        // Save asks for a name only where its own is no file to write.
        m_prompts.fileAnswers = {target};
        m_app->MainFrame()->OnCmdMsg(command);
        Outcome out{m_prompts.boxes.empty(), m_prompts.Texts().join(QLatin1Char('|'))};
        if (command != ID_FILE_EXPORT_SETUP) out.bWritten = !m_app->Document()->IsModified();
        Stop();
        return out;
    }
};

TEST_F(WriteRoutesTest, EveryRouteAgainstEveryKindOfTarget)
{
    const QString root = m_home.Root();
    const QByteArray rootName = QFile::encodeName(root);
    const QString good = OrvFile(QStringLiteral("good.orv"), 3);
    const QString goodSyx = m_home.File(QStringLiteral("good.syx"));
    ASSERT_TRUE(RunProgram({QStringLiteral("--export"), good, goodSyx}).bWritten);

    // A character device like /dev/full, of our own.
    const QString device = m_home.File(QStringLiteral("full.syx"));
    const bool bDevice = ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0;
    // A sticky folder anyone may write, as /tmp, and a folder of ours.
    const QString shared = m_home.File(QStringLiteral("shared"));
    QDir().mkpath(shared);
    ::chmod(QFile::encodeName(shared).constData(), 01777);
    const QString victim = m_home.File(QStringLiteral("victim/notes.txt"));
    QDir().mkpath(QFileInfo(victim).absolutePath());
    ::chmod(QFile::encodeName(QFileInfo(victim).absolutePath()).constData(), 0700);

    enum Kind { kTwoNames, kFifo, kDevice, kLinkToDevice, kForeignLinkInSharedFolder, kOwnLinkInSharedFolder, kNoUtf8 };
    const struct {
        const char* what;
        Kind kind;
    } kinds[] = {
        {"file with two names and another owner", kTwoNames},
        {"FIFO", kFifo},
        {"device", kDevice},
        {"link to a device", kLinkToDevice},
        {"another user's link in a sticky folder", kForeignLinkInSharedFolder},
        {"own link in a sticky folder", kOwnLinkInSharedFolder},
        {"name that is no UTF-8", kNoUtf8},
    };
    const struct {
        const char* what;
        const char* extension;
        std::function<Outcome(const QString& target)> run;
    } routes[] = {
        {"Save As", ".orv", [&](const QString& t) { return InWindow(ID_FILE_SAVE_AS, t); }},
        {"Save", ".orv",
         [&](const QString& t) {
             // The document was opened from a good file of that name, which
             // has been swapped for the target since.
             const QString opened = m_home.File(QStringLiteral("opened.orv"));
             WriteFile(opened, NewDocumentFile(1));
             m_prompts.boxAnswers = {IDNO};
             if (!Start({opened})) return Outcome{false, QStringLiteral("no start")};
             m_app->Document()->SetPathName(t, false);
             m_app->View()->Item<QLineEdit>(IDC_EDIT_TEST_PATCH)->setText(QStringLiteral("6"));
             m_prompts.boxes.clear();
             m_prompts.fileAnswers = {t};
             m_app->MainFrame()->OnCmdMsg(ID_FILE_SAVE);
             Outcome out{!m_app->Document()->IsModified(), m_prompts.Texts().join(QLatin1Char('|'))};
             Stop();
             return out;
         }},
        {"Export Setup", ".syx", [&](const QString& t) { return InWindow(ID_FILE_EXPORT_SETUP, t); }},
        {"--export", ".syx", [&](const QString& t) { return RunProgram({QStringLiteral("--export"), good, t}); }},
        {"--import", ".orv", [&](const QString& t) { return RunProgram({QStringLiteral("--import"), goodSyx, t}); }},
    };

    const QByteArray before("old content\n");
    for (const auto& route : routes) {
        for (const auto& k : kinds) {
            SCOPED_TRACE(std::string(route.what) + ", " + k.what);
            if ((k.kind == kDevice || k.kind == kLinkToDevice) && !bDevice) continue;
            const QByteArray ext(route.extension);
            QByteArray targetName = rootName + "/target" + ext;
            QByteArray writtenName = targetName;  // the file the bytes must reach, if any
            QByteArray otherName;                 // a second name of that file
            switch (k.kind) {
            case kTwoNames:
                WriteBytesNamed(targetName, before);
                otherName = rootName + "/second" + ext;
                ASSERT_EQ(::link(targetName.constData(), otherName.constData()), 0);
                ASSERT_EQ(::chown(targetName.constData(), 65534, 65534), 0);
                ASSERT_EQ(::chmod(targetName.constData(), 0640), 0);
                break;
            case kFifo: ASSERT_EQ(::mkfifo(targetName.constData(), 0600), 0); break;
            case kDevice: targetName = QFile::encodeName(device); break;
            case kLinkToDevice: ASSERT_EQ(::symlink(QFile::encodeName(device).constData(), targetName.constData()), 0); break;
            case kForeignLinkInSharedFolder:
            case kOwnLinkInSharedFolder:
                WriteBytesNamed(QFile::encodeName(victim), before);
                targetName = QFile::encodeName(shared) + "/link" + ext;
                ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(), targetName.constData()), 0);
                if (k.kind == kForeignLinkInSharedFolder) {
                    ASSERT_EQ(::lchown(targetName.constData(), 65534, 65534), 0);
                }
                writtenName = QFile::encodeName(victim);
                break;
            case kNoUtf8:
                targetName = rootName + "/exist\xe9" + ext;
                writtenName = targetName;
                WriteBytesNamed(targetName, before);
                break;
            }
            const bool bRefused = k.kind == kFifo || k.kind == kDevice || k.kind == kLinkToDevice ||
                                  k.kind == kForeignLinkInSharedFolder;
            const QString target = DecodeFileName(targetName);
            struct stat was {};
            ASSERT_EQ(::lstat(targetName.constData(), &was), 0);

            const Outcome out = route.run(target);

            struct stat now {};
            ASSERT_EQ(::lstat(targetName.constData(), &now), 0) << "the target is still there";
            EXPECT_EQ(now.st_mode & S_IFMT, was.st_mode & S_IFMT) << "of the same kind";
            if (bRefused) {
                EXPECT_FALSE(out.bWritten) << out.said.toStdString();
                EXPECT_TRUE(out.said.contains(DisplayPath(target))) << out.said.toStdString();
                EXPECT_TRUE(out.said.contains(k.kind == kForeignLinkInSharedFolder
                                                  ? QStringLiteral("a link of another user in a shared folder is not followed")
                                                  : QStringLiteral("is not a regular file")))
                    << out.said.toStdString();
                if (k.kind == kForeignLinkInSharedFolder) {
                    EXPECT_EQ(ReadBytesNamed(writtenName), before);
                }
            } else {
                EXPECT_TRUE(out.bWritten) << out.said.toStdString();
                const QByteArray got = ReadBytesNamed(writtenName);
                EXPECT_NE(got, before);
                EXPECT_TRUE(got.size() == 600 || (!got.isEmpty() && uint8_t(got[0]) >= 0x80)) << got.size();
                struct stat file {};
                ASSERT_EQ(::stat(writtenName.constData(), &file), 0);
                EXPECT_TRUE(S_ISREG(file.st_mode));
                if (k.kind == kTwoNames) {
                    EXPECT_EQ(ReadBytesNamed(otherName), got) << "both names lead to the new bytes";
                    EXPECT_EQ(file.st_nlink, 2u);
                    EXPECT_EQ(file.st_uid, 65534u);
                    EXPECT_EQ(file.st_gid, 65534u);
                    EXPECT_EQ(file.st_mode & 07777, 0640u);
                }
                if (k.kind == kNoUtf8) {
                    EXPECT_TRUE(ReadBytesNamed(rootName + "/exist\xef\xbf\xbd" + ext).isEmpty()) << "no other name written";
                }
            }
            // Clean up what this case made.
            if (targetName != QFile::encodeName(device)) ::unlink(targetName.constData());
            if (!otherName.isEmpty()) ::unlink(otherName.constData());
        }
    }
    struct stat dev {};
    if (bDevice) {
        EXPECT_TRUE(::stat(QFile::encodeName(device).constData(), &dev) == 0 && S_ISCHR(dev.st_mode));
    }
    ::unlink(QFile::encodeName(device).constData());
}

// The recovery copy does not go through what is planted under its name: the
// next place takes it, and the planted thing stays as it was.
TEST_F(WriteRoutesTest, RecoveryCopyPassesOverWhatIsNoRegularFile)
{
    const QString device = m_home.File(QStringLiteral("full"));
    const bool bDevice = ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0;
    for (const char* kind : {"FIFO", "link to a device"}) {
        SCOPED_TRACE(kind);
        if (std::string(kind) != "FIFO" && !bDevice) continue;
        ASSERT_TRUE(Start());
        const QByteArray copy = QFile::encodeName(m_app->RecoveryCopyPath());
        QDir().mkpath(m_app->RecoveryFolder());
        ::chmod(QFile::encodeName(m_app->RecoveryFolder()).constData(), 0700);
        if (std::string(kind) == "FIFO")
            ASSERT_EQ(::mkfifo(copy.constData(), 0600), 0);
        else
            ASSERT_EQ(::symlink(QFile::encodeName(device).constData(), copy.constData()), 0);
        m_app->View()->Item<QLineEdit>(IDC_EDIT_TEST_PATCH)->setText(QStringLiteral("6"));
        EXPECT_TRUE(m_app->SaveRecoveryCopy());
        struct stat st {};
        ASSERT_EQ(::lstat(copy.constData(), &st), 0);
        EXPECT_FALSE(S_ISREG(st.st_mode)) << "left as it was";
        const QString next = m_home.m_strRuntime + QStringLiteral("/OrvaneProg/") + QFileInfo(m_app->RecoveryCopyPath()).fileName();
        EXPECT_EQ(ReadFile(next), NewDocumentFile(6));
        m_app->Document()->SetModifiedFlag(false);
        Stop();
        ::unlink(copy.constData());
        QFile::remove(next);
    }
    ::unlink(QFile::encodeName(device).constData());
}

}  // namespace
}  // namespace orv::test

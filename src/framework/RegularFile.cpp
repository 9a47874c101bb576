// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace orv {

QString DecodeFileName(const QByteArray& bytes)
{
#ifdef Q_OS_UNIX
    QString out;
    out.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            out += QChar(b);
            ++i;
            continue;
        }
        // One UTF-8 sequence, strictly: no overlong forms, no surrogates,
        // nothing beyond U+10FFFF.
        int len = 0;
        char32_t cp = 0, min = 0;
        if (b >= 0xC2 && b <= 0xDF) len = 2, cp = b & 0x1F, min = 0x80;
        else if (b >= 0xE0 && b <= 0xEF) len = 3, cp = b & 0x0F, min = 0x800;
        else if (b >= 0xF0 && b <= 0xF4) len = 4, cp = b & 0x07, min = 0x10000;
        bool ok = len > 0 && i + len <= n;
        for (int k = 1; ok && k < len; ++k) {
            ok = (p[i + k] & 0xC0) == 0x80;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        ok = ok && cp >= min && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        if (!ok) {
            out += QChar(char16_t(0xDC00 + b));
            ++i;
            continue;
        }
        out += QString::fromUcs4(&cp, 1);
        i += len;
    }
    return out;
#else
    return QFile::decodeName(bytes);
#endif
}

QByteArray EncodeFileName(const QString& name)
{
#ifdef Q_OS_UNIX
    QByteArray out;
    out.reserve(name.size());
    qsizetype from = 0;
    for (qsizetype i = 0; i <= name.size(); ++i) {
        const bool bKept = i < name.size() && name[i].unicode() >= 0xDC80 && name[i].unicode() <= 0xDCFF &&
                           (i == 0 || !name[i - 1].isHighSurrogate());
        if (i < name.size() && !bKept) continue;
        out += QStringView(name).mid(from, i - from).toUtf8();
        if (bKept) out += char(name[i].unicode() - 0xDC00);
        from = i + 1;
    }
    return out;
#else
    return QFile::encodeName(name);
#endif
}

QString DisplayName(const QString& name)
{
    QString out = name;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const char16_t c = out[i].unicode();
        if (c >= 0xDC80 && c <= 0xDCFF && (i == 0 || !out[i - 1].isHighSurrogate())) out[i] = QChar::ReplacementCharacter;
    }
    return out;
}

QString DisplayPath(const QString& path)
{
    return DisplayName(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

QString FailureMessage(const char* text, const QString& path, const QString& reason)
{
    QString message = QCoreApplication::translate("orv::RegularFile", text) + QLatin1Char('\n');
    if (reason.isEmpty()) return message + DisplayPath(path);
    //: The second line of a failure: the path, then the system's reason.
    return message + QCoreApplication::translate("orv::RegularFile", "%1: %2").arg(DisplayPath(path), reason);
}

namespace {

QString WithPath(const char* format, const QString& path)
{
    return QCoreApplication::translate("orv::RegularFile", format).arg(DisplayPath(path));
}

QString AccessDenied(const QString& path) { return WithPath(QT_TRANSLATE_NOOP("orv::RegularFile", "Access to %1 was denied."), path); }

#ifdef Q_OS_UNIX

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// open() that is not cut short by a signal.
int OpenNoWait(const QByteArray& name, int flags)
{
    int fd;
    do {
        fd = ::open(name.constData(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Writes every byte at the start of fd; the error when it could not.
bool WriteAll(int fd, const QByteArray& bytes, int& error)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done), done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errno;
            return false;
        }
        if (n == 0) {
            error = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

// Back to ordinary blocking reads and writes, for a descriptor known to be a
// regular file (where the flag changes nothing but is cleared for clarity).
void ClearNonBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

QString OpenFailure(int error, const QString& path, const char* otherwise)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR: return WithPath(QT_TRANSLATE_NOOP("orv::RegularFile", "%1 was not found."), path);
    case EACCES:
    case EPERM:
    case EROFS: return AccessDenied(path);
    case ENXIO:  // a socket, or a FIFO without a reader
    case ENODEV:
    case EISDIR: return NotRegularFileMessage(path);
    default: return FailureMessage(otherwise, path, SystemReason(error));
    }
}

// Rewrites the file in place: the same inode, so hard links, owner, group
// and mode stay. The old content is overwritten by one write and cut to the
// new length only after that write went through.
bool WriteInPlace(const QString& path, const QByteArray& bytes, QString& message, QString* reason)
{
    const int fd = OpenNoWait(EncodeFileName(path), O_WRONLY);
    if (fd < 0) {
        const int error = errno;
        message = OpenFailure(error, path, QT_TRANSLATE_NOOP("orv::RegularFile", "Failed to save document."));
        if (reason) *reason = SystemReason(error);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        message = NotRegularFileMessage(path);
        return false;
    }
    ClearNonBlocking(fd);
    int error = 0;
    bool ok = WriteAll(fd, bytes, error);
    if (ok && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) ok = false, error = errno;
    if (ok && ::fsync(fd) != 0) ok = false, error = errno;
    if (::close(fd) != 0 && ok) ok = false, error = errno;
    if (!ok) {
        message = FailureMessage(QT_TRANSLATE_NOOP("orv::RegularFile", "Failed to save document."), path, SystemReason(error));
        if (reason) *reason = SystemReason(error);
    }
    return ok;
}

// The temporary files of a save: the target's name, ".orvsave-" and six
// letters or digits.
constexpr char kTempMarker[] = ".orvsave-";
constexpr int kTempRandom = 6;

bool IsTempNameOf(const QByteArray& entry, const QByteArray& base)
{
    const QByteArray prefix = base + kTempMarker;
    if (entry.size() != prefix.size() + kTempRandom || !entry.startsWith(prefix)) return false;
    for (qsizetype i = prefix.size(); i < entry.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(entry[i]))) return false;
    return true;
}

// Removes what a killed save of base left in folder: a save that runs holds
// a lock on its temporary file, one that was killed holds none.
void RemoveLeftTempFiles(const QByteArray& folder, const QByteArray& base)
{
    const int dirFd = OpenNoWait(folder, O_RDONLY | O_DIRECTORY);
    if (dirFd < 0) return;
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!IsTempNameOf(name, base)) continue;
        const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            struct stat now {};
            // Only the file just checked, should the name have moved on.
            if (::fstatat(dirFd, entry->d_name, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_ino == st.st_ino &&
                now.st_dev == st.st_dev)
                ::unlinkat(dirFd, entry->d_name, 0);
        }
        ::close(fd);
    }
    ::closedir(dir);
}

// Creates a new temporary file beside name, locked; -1 with errno set when
// the folder refuses one.
int CreateTempFile(const QByteArray& name, bool bPrivate, QByteArray& tempName)
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = name + kTempMarker;
        for (int i = 0; i < kTempRandom; ++i) tempName += kLetters[QRandomGenerator::global()->bounded(62)];
        // A new file gets the mode the user's umask gives it; the one that
        // replaces an existing file starts private and takes its mode.
        int fd;
        do {
            fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY,
                        bPrivate ? 0600 : 0666);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd >= 0) ::flock(fd, LOCK_EX);
        return fd;
    }
    errno = EEXIST;
    return -1;
}

#endif

}  // namespace

QString NotRegularFileMessage(const QString& path) { return WithPath(QT_TRANSLATE_NOOP("orv::RegularFile", "%1 is not a regular file."), path); }

bool OpenRegularFile(QFile& file, const QString& path, QString& message)
{
#ifdef Q_OS_UNIX
    const QByteArray name = EncodeFileName(path);
    // A first look refuses what is plainly no regular file before it is
    // opened at all (opening a device can have effects of its own); the
    // check on the descriptor below is the one that counts.
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        message = OpenFailure(errno, path, QT_TRANSLATE_NOOP("orv::RegularFile", "Failed to open document."));
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        message = NotRegularFileMessage(path);
        return false;
    }
    const int fd = OpenNoWait(name, O_RDONLY);
    if (fd < 0) {
        message = OpenFailure(errno, path, QT_TRANSLATE_NOOP("orv::RegularFile", "Failed to open document."));
        return false;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        message = NotRegularFileMessage(path);
        return false;
    }
    ClearNonBlocking(fd);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        message = FailureMessage(QT_TRANSLATE_NOOP("orv::RegularFile", "Failed to open document."), path, file.errorString());
        return false;
    }
    return true;
#else
    const QFileInfo info(path);
    if (!info.exists()) {
        message = WithPath(QT_TRANSLATE_NOOP("orv::RegularFile", "%1 was not found."), path);
        return false;
    }
    if (!info.isFile()) {
        message = NotRegularFileMessage(path);
        return false;
    }
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        message = file.error() == QFileDevice::PermissionsError || !info.isReadable()
                      ? AccessDenied(path)
                      : QCoreApplication::translate("orv::RegularFile", "Failed to open document.");
        return false;
    }
    return true;
#endif
}

bool IsWritableRegularFile(const QString& path)
{
#ifdef Q_OS_UNIX
    const QByteArray name = EncodeFileName(path);
    struct stat st {};
    return ::stat(name.constData(), &st) == 0 && S_ISREG(st.st_mode) && ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) == 0;
#else
    const QFileInfo info(path);
    return info.isFile() && info.isWritable();
#endif
}

qint64 RegularFileSize(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat st {};
    return ::stat(EncodeFileName(path).constData(), &st) == 0 ? qint64(st.st_size) : -1;
#else
    const QFileInfo info(path);
    return info.exists() ? info.size() : -1;
#endif
}

bool IsSameFile(const QString& a, const QString& b)
{
#ifdef Q_OS_UNIX
    struct stat sa {}, sb {};
    return ::stat(EncodeFileName(a).constData(), &sa) == 0 && ::stat(EncodeFileName(b).constData(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
#else
    const QFileInfo ia(a), ib(b);
    return ia.exists() && ib.exists() && ia.canonicalFilePath() == ib.canonicalFilePath();
#endif
}

#ifdef Q_OS_UNIX
namespace {

// Whether the link at name may be followed: not one that someone else put
// in a sticky folder anyone may write.
bool MayFollowLink(const QByteArray& name, const struct stat& link)
{
    if (link.st_uid == ::geteuid()) return true;
    const qsizetype slash = name.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : name.left(slash);
    struct stat dir {};
    if (::stat(folder.constData(), &dir) != 0) return false;
    const bool bShared = (dir.st_mode & S_ISVTX) && (dir.st_mode & S_IWOTH);
    return !bShared || link.st_uid == dir.st_uid;
}

}  // namespace
#endif

bool WriteRegularFile(const QString& path, const QByteArray& bytes, QString& message, QString* reason)
{
#ifdef Q_OS_UNIX
    // A symbolic link stays: the file it names is the one replaced.
    QByteArray name = EncodeFileName(path);
    for (int hops = 0; hops < 40; ++hops) {
        struct stat link {};
        if (::lstat(name.constData(), &link) != 0 || !S_ISLNK(link.st_mode)) break;
        if (!MayFollowLink(name, link)) {
            const QString why = QCoreApplication::translate(
                "orv::RegularFile", "a link of another user in a shared folder is not followed");
            if (reason) *reason = why;
            message = FailureMessage(QT_TRANSLATE_NOOP("orv::RegularFile", "Failed to save document."), path, why);
            return false;
        }
        char target[PATH_MAX];
        const ssize_t n = ::readlink(name.constData(), target, sizeof target - 1);
        if (n <= 0) break;
        const QByteArray to(target, n);
        const qsizetype at = name.lastIndexOf('/');
        name = to.startsWith('/') || at < 0 ? to : name.left(at + 1) + to;
    }
    struct stat st {};
    const bool bExists = ::stat(name.constData(), &st) == 0;
    if (bExists && S_ISDIR(st.st_mode)) {
        message = AccessDenied(path);
        return false;
    }
    if (bExists && !S_ISREG(st.st_mode)) {
        message = NotRegularFileMessage(path);
        return false;
    }
    // A file this user may not write is not replaced either.
    if (bExists && ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0) {
        if (reason) *reason = SystemReason(errno);
        message = AccessDenied(path);
        return false;
    }
    // A replacement would be a new file that only this name points to.
    if (bExists && st.st_nlink > 1) return WriteInPlace(path, bytes, message, reason);

    const qsizetype slash = name.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : name.left(slash);
    RemoveLeftTempFiles(folder, name.mid(slash + 1));

    QByteArray tempName;
    const int fd = CreateTempFile(name, bExists, tempName);
    if (fd < 0) {
        const int error = errno;
        const bool bWritable = bExists && ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) == 0;
        // The folder refuses the temporary file; the file itself may still
        // be written.
        if (bWritable) return WriteInPlace(path, bytes, message, reason);
        // A name so long that the temporary name is too long: a new file is
        // written under its own name (there is nothing to keep), and removed
        // again when that fails.
        if (!bExists && error == ENAMETOOLONG) {
            const int direct = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0666);
            if (direct >= 0) {
                int writeError = 0;
                bool ok = WriteAll(direct, bytes, writeError);
                if (ok && ::fsync(direct) != 0) ok = false, writeError = errno;
                ::close(direct);
                if (ok) return true;
                ::unlink(name.constData());
                message = FailureMessage(QT_TRANSLATE_NOOP("orv::RegularFile", "Failed to save document."), path, SystemReason(writeError));
                if (reason) *reason = SystemReason(writeError);
                return false;
            }
        }
        if (reason) *reason = SystemReason(error);
        if (bExists || error == EACCES || error == EPERM || error == EROFS)
            message = AccessDenied(path);
        else if (error == ENOENT || error == ENOTDIR)
            message = FailureMessage(QT_TRANSLATE_NOOP("orv::RegularFile", "Invalid filename."), path, SystemReason(error));
        else
            message = FailureMessage(QT_TRANSLATE_NOOP("orv::RegularFile", "Failed to save document."), path, SystemReason(error));
        return false;
    }
    auto giveUp = [&] {
        ::unlink(tempName.constData());
        ::close(fd);
    };
    if (bExists) {
        // The temporary file is this user's; give it the target's owner and
        // group, or keep the target itself when that cannot be done. The mode
        // is set after, since a change of owner clears the set-id bits.
        struct stat mine {};
        if (::fstat(fd, &mine) != 0 ||
            ((mine.st_uid != st.st_uid || mine.st_gid != st.st_gid) && ::fchown(fd, st.st_uid, st.st_gid) != 0)) {
            giveUp();
            return WriteInPlace(path, bytes, message, reason);
        }
        ::fchmod(fd, st.st_mode & 07777);
    }
    // Every byte, synced, before the temporary file replaces the target.
    int error = 0;
    bool ok = WriteAll(fd, bytes, error);
    if (ok && ::fsync(fd) != 0) ok = false, error = errno;
    if (ok && ::rename(tempName.constData(), name.constData()) != 0) ok = false, error = errno;
    if (!ok) {
        giveUp();
        message = FailureMessage(QT_TRANSLATE_NOOP("orv::RegularFile", "Failed to save document."), path, SystemReason(error));
        if (reason) *reason = SystemReason(error);
        return false;
    }
    ::close(fd);
    // The new name itself is kept by syncing the folder.
    const int dirFd = OpenNoWait(folder, O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
#else
    const QFileInfo info(path);
    const bool bExists = info.exists();
    if (info.isDir()) {
        message = AccessDenied(path);
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        const QFileInfo folder(info.absolutePath());
        if ((bExists && !info.isWritable()) || file.error() == QFileDevice::PermissionsError ||
            (folder.isDir() && !folder.isWritable()))
            message = AccessDenied(path);
        else
            message = FailureMessage(QT_TRANSLATE_NOOP("orv::RegularFile", "Invalid filename."), path, file.errorString());
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.flush() || file.size() != bytes.size() || !file.commit()) {
        if (reason) *reason = file.errorString();
        message = FailureMessage(QT_TRANSLATE_NOOP("orv::RegularFile", "Failed to save document."), path, file.errorString());
        return false;
    }
    return true;
#endif
}

}  // namespace orv

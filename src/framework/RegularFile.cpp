#include "RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace orv {

QString DisplayPath(const QString& path) { return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()); }

namespace {

QString WithPath(const char* format, const QString& path)
{
    return QCoreApplication::translate("orv::RegularFile", format).arg(DisplayPath(path));
}

QString AccessDenied(const QString& path) { return WithPath(QT_TRANSLATE_NOOP("orv::RegularFile", "Access to %1 was denied."), path); }

#ifdef Q_OS_UNIX

// open() that is not cut short by a signal.
int OpenNoWait(const QByteArray& name, int flags)
{
    int fd;
    do {
        fd = ::open(name.constData(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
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
    default: return QCoreApplication::translate("orv::RegularFile", otherwise);
    }
}

// Rewrites the file in place: the same inode, so hard links, owner, group
// and mode stay. The old content is overwritten by one write and cut to the
// new length only after that write went through.
bool WriteInPlace(const QString& path, const QByteArray& bytes, QString& message)
{
    const int fd = OpenNoWait(QFile::encodeName(path), O_WRONLY);
    if (fd < 0) {
        message = OpenFailure(errno, path, QT_TRANSLATE_NOOP("orv::RegularFile", "Failed to save document."));
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        message = NotRegularFileMessage(path);
        return false;
    }
    ClearNonBlocking(fd);
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done), done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += n;
    }
    bool ok = done == bytes.size();
    ok = ok && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok) message = QCoreApplication::translate("orv::RegularFile", "Failed to save document.");
    return ok;
}

#endif

}  // namespace

QString NotRegularFileMessage(const QString& path) { return WithPath(QT_TRANSLATE_NOOP("orv::RegularFile", "%1 is not a regular file."), path); }

bool OpenRegularFile(QFile& file, const QString& path, QString& message)
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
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
        message = QCoreApplication::translate("orv::RegularFile", "Failed to open document.");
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

bool WriteRegularFile(const QString& path, const QByteArray& bytes, QString& message)
{
    const QFileInfo info(path);
    bool bExists = false;
#ifdef Q_OS_UNIX
    struct stat st {};
    bExists = ::stat(QFile::encodeName(path).constData(), &st) == 0;
    if (bExists && S_ISDIR(st.st_mode)) {
        message = AccessDenied(path);
        return false;
    }
    if (bExists && !S_ISREG(st.st_mode)) {
        message = NotRegularFileMessage(path);
        return false;
    }
    // A replacement would be a new file that only this name points to.
    if (bExists && st.st_nlink > 1) return WriteInPlace(path, bytes, message);
#else
    bExists = info.exists();
    if (info.isDir()) {
        message = AccessDenied(path);
        return false;
    }
#endif

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        const bool bWritable = bExists && info.isWritable();
#ifdef Q_OS_UNIX
        // The folder refuses the temporary file; the file itself may still
        // be written.
        if (bWritable) return WriteInPlace(path, bytes, message);
#endif
        const QFileInfo folder(info.absolutePath());
        if ((bExists && !bWritable) || file.error() == QFileDevice::PermissionsError ||
            (folder.isDir() && !folder.isWritable()))
            message = AccessDenied(path);
        else
            message = QCoreApplication::translate("orv::RegularFile", "Invalid filename.");
        return false;
    }

#ifdef Q_OS_UNIX
    if (bExists) {
        // The temporary file is this user's; give it the target's owner and
        // group, or keep the target itself when that cannot be done. The mode
        // is set after, since a change of owner clears the set-id bits.
        const int fd = file.handle();
        struct stat mine {};
        if (::fstat(fd, &mine) != 0) {
            file.cancelWriting();
            return WriteInPlace(path, bytes, message);
        }
        if ((mine.st_uid != st.st_uid || mine.st_gid != st.st_gid) && ::fchown(fd, st.st_uid, st.st_gid) != 0) {
            file.cancelWriting();
            return WriteInPlace(path, bytes, message);
        }
        ::fchmod(fd, st.st_mode & 07777);
    }
#endif

    // commit() alone lets a short write through (a full disk, a size limit),
    // so the temporary file must hold every byte before it replaces the
    // target. An uncommitted QSaveFile removes its temporary file.
    bool ok = file.write(bytes) == bytes.size() && file.flush() && file.size() == bytes.size();
#ifdef Q_OS_UNIX
    ok = ok && ::fsync(file.handle()) == 0;
#endif
    if (!ok || !file.commit()) {
        message = QCoreApplication::translate("orv::RegularFile", "Failed to save document.");
        return false;
    }
    return true;
}

}  // namespace orv

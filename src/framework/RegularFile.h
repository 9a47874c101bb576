// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

class QFile;

namespace orv {

// File names are bytes. A name that is no valid UTF-8 (a Latin-1 "lat\xe9.orv")
// keeps each byte that does not decode as the lone surrogate U+DC80 + byte,
// so that it reaches the file system again exactly as it was; valid UTF-8
// decodes as usual. Every path the program opens or saves goes through these
// (QFile's own encoding would replace such bytes).
QString DecodeFileName(const QByteArray& bytes);
QByteArray EncodeFileName(const QString& name);
// The name as the user sees it: a byte kept that way shows as U+FFFD.
QString DisplayName(const QString& name);

// A path as the user's messages show it: absolute, with native separators.
QString DisplayPath(const QString& path);
// The message of a failure the system explains: the text, then on a line of
// its own the path and the system's reason ("Failed to save document." and
// "/home/u/a.orv: No space left on device"). text is marked with
// QT_TRANSLATE_NOOP("orv::RegularFile", ...) and translated here.
QString FailureMessage(const char* text, const QString& path, const QString& reason);
// What OpenRegularFile would open: an existing regular file that this user
// may write. Where QFileInfo would answer, but for any name.
bool IsWritableRegularFile(const QString& path);
// The size of the file, or -1 when it cannot be read.
qint64 RegularFileSize(const QString& path);
// Whether both names exist and lead to one file (links followed).
bool IsSameFile(const QString& a, const QString& b);

// The user's messages for a settings file, with the path as DisplayPath
// shows it.
QString NotRegularFileMessage(const QString& path);  // "PATH is not a regular file."

// Opens path for reading, but only a regular file (a symbolic link is
// followed). A FIFO, socket, device or folder is refused without ever
// waiting for a writer and without a window between the check and the open:
// the open does not block and the check is made on the opened descriptor.
// On failure returns false, leaves file closed and sets message to the text
// to show: "PATH is not a regular file.", "PATH was not found.", "Access to
// PATH was denied." or "Failed to open document." with the path and the
// system's reason (FailureMessage).
bool OpenRegularFile(QFile& file, const QString& path, QString& message);

// Writes bytes as the whole content of path and keeps what the file is.
// Every settings file and export is written here, whatever route asks.
// A symbolic link is followed to the file it names, but not one that lies
// in a sticky folder that others may write (as /tmp) and belongs neither to
// this user nor to the folder's owner: that is refused as the kernel's
// protected_symlinks rule would, whatever the machine's setting.
// Normally through a temporary file beside it ("NAME.orvsave-XXXXXX", locked
// while it is written) that replaces the target only after a complete,
// synced write; owner, group and mode of an existing file are carried over.
// Temporary files of that naming that a killed save left (no longer locked)
// are removed first. Where that would change the file's identity (the target has
// more than one hard link, or its owner or group cannot be given back) or
// the folder refuses a temporary file, the target is rewritten in place:
// one write, then truncated to the new length and synced. On failure
// returns false and sets message ("Access to PATH was denied.", "PATH is not
// a regular file.", or "Invalid filename." or "Failed to save document."
// with the path and the system's reason), and reason to the system's reason
// alone where there is one.
bool WriteRegularFile(const QString& path, const QByteArray& bytes, QString& message, QString* reason = nullptr);

}  // namespace orv

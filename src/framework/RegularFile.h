#pragma once

#include <QByteArray>
#include <QString>

class QFile;

namespace orv {

// A path as the user's messages show it: absolute, with native separators.
QString DisplayPath(const QString& path);

// The user's messages for a settings file, with the path as DisplayPath
// shows it.
QString NotRegularFileMessage(const QString& path);  // "PATH is not a regular file."

// Opens path for reading, but only a regular file (a symbolic link is
// followed). A FIFO, socket, device or folder is refused without ever
// waiting for a writer and without a window between the check and the open:
// the open does not block and the check is made on the opened descriptor.
// On failure returns false, leaves file closed and sets message to the text
// to show: "PATH is not a regular file.", "PATH was not found.", "Access to
// PATH was denied." or "Failed to open document.".
bool OpenRegularFile(QFile& file, const QString& path, QString& message);

// Writes bytes as the whole content of path and keeps what the file is.
// Normally through a temporary file that replaces the target only after a
// complete, synced write; owner, group and mode of an existing file are
// carried over. Where that would change the file's identity (the target has
// more than one hard link, or its owner or group cannot be given back) or
// the folder refuses a temporary file, the target is rewritten in place:
// one write, then truncated to the new length and synced. On failure
// returns false and sets message ("Access to PATH was denied.", "PATH is not
// a regular file.", "Invalid filename." or "Failed to save document.").
bool WriteRegularFile(const QString& path, const QByteArray& bytes, QString& message);

}  // namespace orv

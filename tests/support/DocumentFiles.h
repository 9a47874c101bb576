// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Files as the tests write and read them, and a document's file as a new
// document saves it.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>

#include <fcntl.h>
#include <unistd.h>

namespace orv::test {

// A new document saved at once, with the test program set to patch: port 0,
// note 48, channel 1, program patch, then 130 values never set, then 16
// channels on; 600 bytes.
inline QByteArray NewDocumentFile(int32_t patch = 0)
{
    QByteArray bytes;
    auto put = [&bytes](int32_t v) {
        for (int i = 0; i < 4; ++i) bytes.append(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
    };
    put(0);
    put(48);
    put(1);
    put(patch);
    for (int i = 0; i < 130; ++i) put(-1);
    for (int i = 0; i < 16; ++i) put(1);
    return bytes;
}

// The file's bytes; empty when it cannot be read.
inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the file whole, making its folder where there is none.
inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
}

// The same for a name given as the file system's bytes (one that is no
// UTF-8, say). Reading never waits: a FIFO reads as empty.
inline QByteArray ReadBytesNamed(const QByteArray& name)
{
    QByteArray out;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return out;
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) out.append(buf, n);
    ::close(fd);
    return out;
}

inline void WriteBytesNamed(const QByteArray& name, const QByteArray& bytes)
{
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << name.constData();
    ASSERT_EQ(::write(fd, bytes.constData(), bytes.size()), bytes.size());
    ::close(fd);
}

}  // namespace orv::test

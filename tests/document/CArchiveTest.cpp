// SPDX-License-Identifier: GPL-3.0-or-later
#include "CArchive.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace orv {
namespace {

// Pins down the byte layout CArchive reads and writes over a Qt device, and how it reports
// failure. In-memory buffers serve the exact-byte cases, while a device that yields one byte per
// read covers partial reads. Each test opens its device before any value passes through the
// archive, and tells failures apart by the cause in CArchiveException.
TEST(CArchive, StoresLittleEndianTwosComplementWithoutFraming)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    EXPECT_TRUE(ar.IsStoring());
    ar << 0 << 1 << -1 << 0x12345678 << INT_MIN << INT_MAX;
    EXPECT_EQ(buffer.data().toHex(' '),
              "00 00 00 00 01 00 00 00 ff ff ff ff 78 56 34 12 00 00 00 80 ff ff ff 7f");
}

TEST(CArchive, LoadsWhatItStoredAndStopsAtTheEnd)
{
    // Low byte first, feffffff is 0xFFFFFFFE, or -2, and 00010000 is 0x100, or 256. The last two
    // bytes are half a value.
    QByteArray bytes = QByteArray::fromHex("feffffff" "00010000" "80000000" "0102");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    EXPECT_TRUE(ar.IsLoading());
    // The 42 in d would show a partial or zeroing store.
    int32_t a = 0, b = 0, c = 0, d = 42;
    ar >> a;
    EXPECT_EQ(buffer.pos(), 4) << "reads only the 4 bytes of a value";
    ar >> b >> c;
    EXPECT_EQ(a, -2);
    EXPECT_EQ(b, 256);
    EXPECT_EQ(c, 128);
    try {
        ar >> d;
        // Without this, an archive that threw nothing would pass unnoticed.
        FAIL() << "two bytes are no value";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.GetCause(), CArchiveException::EndOfFile);
    }
    EXPECT_EQ(d, 42) << "a value not read is not touched";
}

// Hands over one byte per read, as a pipe may.
class CTrickleDevice : public QIODevice {
public:
    explicit CTrickleDevice(QByteArray bytes) : m_bytes(std::move(bytes)) { open(ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // Once the bytes run out, m_bFail picks -1, an error, over 0, no more data.
        if (m_pos >= m_bytes.size() || maxSize == 0) return m_bFail ? -1 : 0;
        *data = m_bytes[static_cast<int>(m_pos++)];
        return 1;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

public:
    bool m_bFail = false;

private:
    QByteArray m_bytes;
    qint64 m_pos = 0;
};

TEST(CArchive, ShortReadsAreJoinedIntoOneValue)
{
    CTrickleDevice device(QByteArray::fromHex("78563412"));
    CArchive ar(&device, CArchive::load);
    int32_t v = 0;
    ar >> v;
    EXPECT_EQ(v, 0x12345678);
}

TEST(CArchive, DeviceFailuresAreReadAndWriteErrors)
{
    // Two bytes arrive before the error, so it strikes mid-value and must not be taken for
    // EndOfFile.
    CTrickleDevice device(QByteArray::fromHex("7856"));
    device.m_bFail = true;
    CArchive in(&device, CArchive::load);
    int32_t v = 0;
    try {
        in >> v;
        FAIL();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.GetCause(), CArchiveException::ReadError);
    }

    QByteArray bytes;
    QBuffer readOnly(&bytes);
    // QIODevice refuses writes in this mode, which makes the store below fail.
    readOnly.open(QIODevice::ReadOnly);
    CArchive out(&readOnly, CArchive::store);
    try {
        out << 1;
        FAIL();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.GetCause(), CArchiveException::WriteError);
    }
}

}  // namespace
}  // namespace orv

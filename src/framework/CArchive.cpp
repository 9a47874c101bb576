// SPDX-License-Identifier: GPL-3.0-or-later
#include "CArchive.h"

#include <QtEndian>

namespace orv {

// Moves 32-bit integers to and from a device as four little-endian bytes each. Each operator
// refuses the wrong mode before it touches the device, and returns the archive so that calls can
// be chained.
CArchive& CArchive::operator<<(int32_t value)
{
    if (!IsStoring()) throw CArchiveException(CArchiveException::WriteError, "archive is loading");
    char bytes[4];
    // Fixes the byte order whatever the machine: 258 is stored as 02 01 00 00.
    qToLittleEndian(value, bytes);
    if (m_pDevice->write(bytes, 4) != 4)
        throw CArchiveException(CArchiveException::WriteError, "write failed");
    return *this;
}

CArchive& CArchive::operator>>(int32_t& value)
{
    if (!IsLoading()) throw CArchiveException(CArchiveException::ReadError, "archive is storing");
    char bytes[4];
    qint64 got = 0;
    // A device may hand over fewer bytes than asked; only 0 means the end.
    while (got < 4) {
        const qint64 n = m_pDevice->read(bytes + got, 4 - got);
        if (n < 0) throw CArchiveException(CArchiveException::ReadError, "read failed");
        if (n == 0) throw CArchiveException(CArchiveException::EndOfFile, "unexpected end of file");
        got += n;
    }
    // Assigned only once all four bytes are in, so a throw above leaves value as it was.
    value = qFromLittleEndian<int32_t>(bytes);
    return *this;
}

}  // namespace orv

#include "CArchive.h"

namespace orv {

CArchive& CArchive::operator<<(int32_t value)
{
    if (!IsStoring()) throw CArchiveException(CArchiveException::WriteError, "archive is loading");
    const auto u = static_cast<uint32_t>(value);
    const char bytes[4] = {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
                           static_cast<char>((u >> 16) & 0xFF), static_cast<char>((u >> 24) & 0xFF)};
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
    uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = (u << 8) | static_cast<uint8_t>(bytes[i]);
    value = static_cast<int32_t>(u);
    return *this;
}

}  // namespace orv

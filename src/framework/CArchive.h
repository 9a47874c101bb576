// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>

#include <cstdint>
#include <stdexcept>

namespace orv {

// Thrown inside the framework when a load runs out of bytes or a device
// fails; the document's open and save catch it and report it.
class CArchiveException : public std::runtime_error {
public:
    enum Cause { EndOfFile, ReadError, WriteError };
    CArchiveException(Cause cause, const char* what) : std::runtime_error(what), m_cause(cause) {}
    Cause GetCause() const { return m_cause; }

private:
    Cause m_cause;
};

// A binary archive over a QIODevice: 32-bit integers, little-endian, no
// framing. Storing or loading is fixed at construction.
class CArchive {
public:
    enum Mode { store, load };
    CArchive(QIODevice* device, Mode mode) : m_pDevice(device), m_mode(mode) {}

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }

    CArchive& operator<<(int32_t value);
    // Throws CArchiveException(EndOfFile) when fewer than 4 bytes remain.
    CArchive& operator>>(int32_t& value);

private:
    QIODevice* m_pDevice;
    Mode m_mode;
};

}  // namespace orv

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace orv::test {

// A new document saved at once: port 0, note 48, channel 1, program 0, then
// 130 values never set, then 16 channels on; 600 bytes.
inline QByteArray NewDocumentFile()
{
    QByteArray b = QByteArray::fromHex("00000000" "30000000" "01000000" "00000000");
    for (int i = 0; i < 130; ++i) b += QByteArray::fromHex("FFFFFFFF");
    for (int i = 0; i < 16; ++i) b += QByteArray::fromHex("01000000");
    return b;
}

}  // namespace orv::test

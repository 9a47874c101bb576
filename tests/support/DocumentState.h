// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a failed load must leave as it was: the document's saved fields, its
// slot, path, title and modified flag, and (where a panel shows it) the test
// program as the panel shows it.

#include "CArchive.h"
#include "OrvaneProgDoc.h"

#include <QBuffer>
#include <QByteArray>
#include <QLineEdit>
#include <QString>

#include <cstdint>
#include <ostream>

namespace orv::test {

// The saved fields as Serialize writes them.
inline QByteArray SavedBytes(COrvaneProgDoc& d)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    d.Serialize(ar);
    return buffer.data();
}

struct DocState {
    QByteArray saved;
    int32_t nCurSlot;
    QString strPath;
    QString strTitle;
    bool bModified;
    QString strPatchShown;  // empty without a panel
    bool operator==(const DocState& o) const
    {
        return saved == o.saved && nCurSlot == o.nCurSlot && strPath == o.strPath && strTitle == o.strTitle &&
               bModified == o.bModified && strPatchShown == o.strPatchShown;
    }
};

inline DocState StateOf(COrvaneProgDoc& d, const QLineEdit* patchShown = nullptr)
{
    return {SavedBytes(d), d.m_nCurSlot, d.GetPathName(), d.GetTitle(), d.IsModified(),
            patchShown ? patchShown->text() : QString()};
}

inline void PrintTo(const DocState& s, std::ostream* os)
{
    *os << "{path " << s.strPath.toStdString() << ", title " << s.strTitle.toStdString() << ", modified "
        << s.bModified << ", slot " << s.nCurSlot << ", patch shown " << s.strPatchShown.toStdString() << ", "
        << s.saved.toHex(' ').left(60).toStdString() << "...}";
}

}  // namespace orv::test

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class QAction;
class QSettings;

namespace orv {

class CFrameWnd;

// Shortens a path to at most maxLen characters for display: the root, then
// "...", then as many of the last folders as fit, then the file's name. When
// not even that fits, the file's name alone.
QString AbbreviateName(const QString& path, int maxLen);

// The recent-file list: most recent first, a path already in the list moves
// to the top, at most nSize entries. Kept in the profile section strSection
// as entries named by strEntryFormat ("File%d", counted from 1), and shown in
// the menu in place of the placeholder item of command nStart.
class CRecentFileList {
public:
    CRecentFileList(int nStart, const QString& strSection, const QString& strEntryFormat, int nSize,
                    int nMaxDispLen = 30);

    int GetSize() const { return static_cast<int>(m_arrNames.size()); }
    // An empty text for a free position.
    const QString& operator[](int index) const { return m_arrNames[index]; }

    void Add(const QString& path);
    void Remove(int index);
    // Removes path wherever it is; false when it is not in the list.
    bool Remove(const QString& path);

    // The entry's menu text: the file's name when it lies in currentDir,
    // otherwise its abbreviated path. Empty for a free position.
    QString GetDisplayName(int index, const QString& currentDir) const;

    // A name that is no UTF-8 is kept as its bytes (see DecodeFileName).
    void ReadList(QSettings& profile);
    // Empties the section, then writes the entries that are not empty.
    void WriteList(QSettings& profile) const;
    // Other programs on the same profile write the list too: takes the list
    // as the profile holds it now, makes this list's own additions and
    // removals since the last merge on it, writes that and keeps it. The
    // caller holds the profile's lock.
    void MergeList(QSettings& profile);
    bool HasChanges() const { return !m_changes.empty(); }

    // Shows "&1 name" to "&n name" from the placeholder's place on, or the
    // placeholder "Recent File", disabled, while the list is empty.
    void UpdateMenu(CFrameWnd* frame);

private:
    void Erase(int index);

    int m_nStart;
    QString m_strSection;
    QString m_strEntryFormat;
    int m_nMaxDisplayLength;
    std::vector<QString> m_arrNames;
    // Made here since the last merge, in order: true for an addition.
    std::vector<std::pair<bool, QString>> m_changes;
    QString m_strPlaceholder;
    std::vector<QPointer<QAction>> m_added;
};

}  // namespace orv

// SPDX-License-Identifier: GPL-3.0-or-later
#include "CRecentFileList.h"

#include "CFrameWnd.h"
#include "RegularFile.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

#include <algorithm>

namespace orv {

namespace {

// Keeps paths in a fixed row of slots, newest first, with an empty string for a free slot. Add and
// both forms of Remove change the slots and also log the change by path, so that MergeList can
// replay the log on whatever the profile holds by then. ReadList and WriteList carry the slots
// from and to the settings. UpdateMenu rebuilds the menu items from the slots and has to run after
// a change for the menu to show it.
constexpr Qt::CaseSensitivity kPathCase =
#ifdef Q_OS_WIN
    Qt::CaseInsensitive;
#else
    Qt::CaseSensitive;
#endif

// Compares absolute, cleaned paths, so "a/../x" equals "x" and neither file has to exist. Symbolic
// links are not resolved.
bool IsSamePath(const QString& a, const QString& b)
{
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()).compare(QDir::cleanPath(QFileInfo(b).absoluteFilePath()),
                                                                   kPathCase) == 0;
}

}  // namespace

QString AbbreviateName(const QString& path, int maxLen)
{
    if (path.size() <= maxLen) return path;
    const QChar sep = QDir::separator();
    const QString native = QDir::toNativeSeparators(path);
    const int nameStart = native.lastIndexOf(sep) + 1;
    const QString name = native.mid(nameStart);
    if (nameStart == 0) return name;
    // The root: a drive ("C:") or nothing before the first separator.
    const int rootEnd = native.indexOf(sep);
    const QString root = native.left(rootEnd);
    const QString ellipsis = sep + QStringLiteral("...");
    // The tail starts at a separator; take off leading folders until it fits.
    int tail = rootEnd;
    // Each round drops one more leading folder. "/srv/music/live/set.orv" (23 characters) with
    // maxLen 20 has an empty root: 4 + 23 and 4 + 19 are too long, 4 + 13 fits and gives
    // "/.../live/set.orv". Past the last separator indexOf gives -1, and the name alone is
    // returned.
    while (tail >= 0 && root.size() + ellipsis.size() + (native.size() - tail) > maxLen)
        tail = native.indexOf(sep, tail + 1);
    return tail < 0 ? name : root + ellipsis + native.mid(tail);
}

CRecentFileList::CRecentFileList(int nStart, const QString& strSection, const QString& strEntryFormat, int nSize,
                                 int nMaxDispLen)
    : m_nStart(nStart),
      m_strSection(strSection),
      m_strEntryFormat(strEntryFormat),
      m_nMaxDisplayLength(nMaxDispLen),
      m_arrNames(static_cast<size_t>(std::max(nSize, 0)))
{
}

void CRecentFileList::Add(const QString& path)
{
    if (path.isEmpty() || m_arrNames.empty()) return;
    m_changes.emplace_back(true, path);
    const QString full = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    auto it = std::find_if(m_arrNames.begin(), m_arrNames.end(),
                           [&full](const QString& name) { return !name.isEmpty() && IsSamePath(name, full); });
    // A path not listed yet takes the last slot, whose content is dropped. The rotation brings the
    // slot to the front and moves those before it down by one: adding B to A, B, C gives B, A, C;
    // adding D gives D, A, B.
    if (it == m_arrNames.end()) it = m_arrNames.end() - 1;
    std::rotate(m_arrNames.begin(), it, it + 1);
    m_arrNames.front() = full;
}

void CRecentFileList::Remove(int index)
{
    if (index < 0 || index >= GetSize()) return;
    // Logged by path, since the same index may mean another file in the list that MergeList reads.
    if (!m_arrNames[index].isEmpty()) m_changes.emplace_back(false, m_arrNames[index]);
    Erase(index);
}

void CRecentFileList::Erase(int index)
{
    m_arrNames.erase(m_arrNames.begin() + index);
    m_arrNames.emplace_back();
}

bool CRecentFileList::Remove(const QString& path)
{
    // Logged even when the path is not listed here: another program may have written it to the
    // profile, and the merge then takes it out.
    m_changes.emplace_back(false, path);
    for (int i = 0; i < GetSize(); ++i) {
        if (!m_arrNames[i].isEmpty() && IsSamePath(m_arrNames[i], path)) {
            Erase(i);
            return true;
        }
    }
    return false;
}

QString CRecentFileList::GetDisplayName(int index, const QString& currentDir) const
{
    if (index < 0 || index >= GetSize() || m_arrNames[index].isEmpty()) return QString();
    const QFileInfo info(m_arrNames[index]);
    if (!currentDir.isEmpty() && IsSamePath(info.absolutePath(), currentDir)) return DisplayName(info.fileName());
    return DisplayName(AbbreviateName(QDir::toNativeSeparators(m_arrNames[index]), m_nMaxDisplayLength));
}

void CRecentFileList::ReadList(QSettings& profile)
{
    profile.beginGroup(m_strSection);
    for (int i = 0; i < GetSize(); ++i) {
        const QVariant value = profile.value(m_strEntryFormat.arg(i + 1));
        m_arrNames[i] = value.typeId() == QMetaType::QByteArray ? DecodeFileName(value.toByteArray())
                                                                : value.toString();
    }
    profile.endGroup();
}

void CRecentFileList::MergeList(QSettings& profile)
{
    // The log is taken away first, because Add and Remove write to it again during the replay;
    // that second log is cleared afterwards.
    const std::vector<std::pair<bool, QString>> changes = std::move(m_changes);
    profile.sync();  // what the others wrote since
    ReadList(profile);
    for (const auto& [bAdd, path] : changes) {
        if (bAdd)
            Add(path);
        else
            Remove(path);
    }
    m_changes.clear();
    WriteList(profile);
    profile.sync();
}

void CRecentFileList::WriteList(QSettings& profile) const
{
    // Clears the higher-numbered entries that a longer earlier list would leave behind.
    profile.remove(m_strSection);
    profile.beginGroup(m_strSection);
    for (int i = 0; i < GetSize(); ++i)
        if (!m_arrNames[i].isEmpty()) {
            // Text where it is one; the bytes of a name that is not.
            const QByteArray bytes = EncodeFileName(m_arrNames[i]);
            if (bytes == m_arrNames[i].toUtf8())
                profile.setValue(m_strEntryFormat.arg(i + 1), m_arrNames[i]);
            else
                profile.setValue(m_strEntryFormat.arg(i + 1), bytes);
        }
    profile.endGroup();
}

void CRecentFileList::UpdateMenu(CFrameWnd* frame)
{
    QAction* placeholder = frame ? frame->MenuAction(m_nStart) : nullptr;
    QMenu* menu = frame ? frame->MenuOf(m_nStart) : nullptr;
    if (!placeholder || !menu) return;
    if (m_strPlaceholder.isEmpty()) m_strPlaceholder = placeholder->text();
    // Our earlier items must go before the menu's actions are read, or the insertion point could
    // be one of them. An item already destroyed elsewhere is null here.
    for (const QPointer<QAction>& action : m_added) delete action.data();
    m_added.clear();

    const QString currentDir = QDir::currentPath();
    const QList<QAction*> items = menu->actions();
    const int at = static_cast<int>(items.indexOf(placeholder));
    QAction* before = at + 1 < items.size() ? items[at + 1] : nullptr;
    int shown = 0;
    for (int i = 0; i < GetSize() && !m_arrNames[i].isEmpty(); ++i, ++shown) {
        // '&' in a name is doubled so that it shows instead of underlining.
        QString name = GetDisplayName(i, currentDir);
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        const QString text = QStringLiteral("&%1 ").arg(i + 1) + name;
        if (i == 0) {
            placeholder->setText(text);
            placeholder->setEnabled(true);
            continue;
        }
        auto* action = new QAction(text, menu);
        // Entry i sends command m_nStart + i, so the list needs a run of GetSize() consecutive
        // command numbers.
        const int id = m_nStart + i;
        QObject::connect(action, &QAction::triggered, frame, [frame, id] { frame->OnCmdMsg(id); });
        menu->insertAction(before, action);
        m_added.emplace_back(action);
    }
    if (shown == 0) {
        placeholder->setText(m_strPlaceholder);
        placeholder->setEnabled(false);
    }
}

}  // namespace orv

// SPDX-License-Identifier: GPL-3.0-or-later
#include "PortList.h"

#include "ChosenPort.h"
#include "DeviceLink.h"
#include "MidiLog.h"
#include "OrvaneProgDoc.h"
#include "PortWatcher.h"

#include <QCoreApplication>
#include <QFontMetrics>

#include <string>

namespace orv {
namespace {


QString NotAvailableMark() { return QCoreApplication::translate("orv::COrvaneProgView", CPortList::kNotAvailable); }

}  // namespace

CPortList::CPortList(CComboBox& box, CDeviceLink& link, std::function<COrvaneProgDoc*()> document)
    : m_box(box), m_link(link), m_document(std::move(document))
{
}

CPortList::~CPortList() = default;

void CPortList::Reset()
{
    if (COrvaneProgDoc* doc = m_document()) doc->m_port = CChosenPort{};
}

void CPortList::Start()
{
    m_nUnconfirmedSeen = m_link.Output().UnconfirmedMessages();
    Refresh();
    m_pWatcher = std::make_unique<CPortWatcher>(m_link.Output(), [this] { Refresh(); });
}

bool CPortList::WatchInstalledOutput()
{
    if (!m_pWatcher || !m_pWatcher->Watch(&m_link.Output())) return false;
    m_nUnconfirmedSeen = m_link.Output().UnconfirmedMessages();
    Refresh();
    return true;
}

void CPortList::Refresh()
{
    if (m_box.GetDroppedState()) {
        m_bStale = true;
        return;
    }
    m_bStale = false;
    ListEntries();
    if (m_bAnyListed && onListed) onListed();
}

void CPortList::ListEntries()
{
    const std::vector<ListedPort> listed = ListPorts(m_link.Output());
    m_bAnyListed = !listed.empty();
    m_box.ResetContent();
    m_entries.clear();
    for (const ListedPort& port : listed) {
        const int entry = m_box.AddString(QString::fromStdString(port.name));
        m_box.SetItemData(entry, static_cast<int>(port.device));
        m_entries.push_back(port.name);
    }

    CChosenPort* chosen = Chosen();
    if (!chosen || !chosen->IsChosen()) {
        // Nothing chosen yet: the port of the last run, else the first.
        const int remembered = EntryOf(RememberedPortName().toStdString());
        const int entry = remembered >= 0 ? remembered : (m_entries.empty() ? -1 : 0);
        if (entry < 0) {
            m_box.SetCurSel(-1);
            return;
        }
        ChooseEntry(entry);
        // The document keeps the number of the port chosen, so that a save
        // writes it and a later restore (File New) stays there. A file named
        // at start chooses by its own number in its restore.
        COrvaneProgDoc* doc = m_document();
        if (doc && doc->GetPathName().isEmpty()) doc->m_nPort = m_box.GetItemData(entry);
        return;
    }
    const bool wasAvailable = chosen->IsAvailable();
    chosen->Locate(listed);
    int entry = EntryOf(chosen->name);
    if (entry < 0) {
        entry = m_box.AddString(QString::fromStdString(chosen->name) + NotAvailableMark());
        m_box.SetItemData(entry, -1);
        m_entries.push_back(chosen->name);
    }
    m_box.SetCurSel(entry);
    if (!wasAvailable && chosen->IsAvailable()) ResendWhatDidNotArrive();
}

void CPortList::ResendWhatDidNotArrive()
{
    COrvaneProgDoc* doc = m_document();
    const uint64_t unconfirmed = m_link.Output().UnconfirmedMessages();
    if (!doc || (unconfirmed == m_nUnconfirmedSeen && !m_bChangeMissed)) return;
    qCInfo(MidiLog, "the chosen port %s is back; %llu messages had not arrived%s: the whole setup is sent again",
           ChosenName().toLocal8Bit().constData(), static_cast<unsigned long long>(unconfirmed - m_nUnconfirmedSeen),
           m_bChangeMissed ? " and changes were made meanwhile" : "");
    m_nUnconfirmedSeen = unconfirmed;
    m_bChangeMissed = false;
    doc->SendRestore();
}

void CPortList::NoteChange()
{
    const CChosenPort* chosen = Chosen();
    if (chosen && chosen->IsChosen() && !chosen->IsAvailable()) m_bChangeMissed = true;
}

int CPortList::EntryOf(const std::string& name) const
{
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i] == name) return static_cast<int>(i);
    return -1;
}

CChosenPort* CPortList::Chosen() const
{
    COrvaneProgDoc* doc = m_document();
    return doc && doc->m_port ? &*doc->m_port : nullptr;
}

QString CPortList::ChosenName() const
{
    const CChosenPort* chosen = Chosen();
    return chosen ? QString::fromStdString(chosen->name) : QString();
}

void CPortList::ChooseEntry(int entry)
{
    m_box.SetCurSel(entry);
    COrvaneProgDoc* doc = m_document();
    if (!doc || entry < 0 || entry >= static_cast<int>(m_entries.size())) return;
    CChosenPort& chosen = doc->m_port ? *doc->m_port : doc->m_port.emplace();
    chosen.name = m_entries[static_cast<std::size_t>(entry)];
    chosen.device = m_box.GetItemData(entry);
}

QString CPortList::ElidePortText(const QString& text, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width) return text;
    const QString mark = NotAvailableMark();
    const bool marked = text.endsWith(mark);
    const QString name = marked ? text.left(text.size() - mark.size()) : text;
    const int room = width - (marked ? metrics.horizontalAdvance(mark) : 0);
    // Too narrow for the mark and some of the name: all of it cut once.
    if (room < metrics.horizontalAdvance(QStringLiteral("MM…MM")))
        return metrics.elidedText(text, Qt::ElideMiddle, width);
    const auto cut = [&metrics](const QString& part, int w) { return metrics.elidedText(part, Qt::ElideMiddle, w); };
    const int colon = name.indexOf(QLatin1Char(':'));
    QString shown;
    if (colon < 0) {
        shown = cut(name, room);
    } else {
        // The client with its colon, then the port; a part that fits in
        // half the room stays whole and the other takes the rest.
        const QString client = name.left(colon);
        const QString port = name.mid(colon + 1);
        const int colonWidth = metrics.horizontalAdvance(QLatin1Char(':'));
        const int clientWidth = metrics.horizontalAdvance(client) + colonWidth;
        const int portWidth = metrics.horizontalAdvance(port);
        const int half = room / 2;
        if (clientWidth <= half)
            shown = client + QLatin1Char(':') + cut(port, room - clientWidth);
        else if (portWidth <= half)
            shown = cut(client, room - portWidth - colonWidth) + QLatin1Char(':') + port;
        else
            shown = cut(client, half - colonWidth) + QLatin1Char(':') + cut(port, room - half);
    }
    return marked ? shown + mark : shown;
}

QString CPortList::RememberedPortName() { return RememberedOutputPort(); }

void CPortList::Remember() { RememberOutputPort(ChosenName()); }

void CPortList::OnDropDown() { Refresh(); }

void CPortList::OnCloseUp()
{
    if (m_bStale) Refresh();
}

void CPortList::OnSelChange()
{
    const int entry = m_box.GetCurSel();
    if (entry >= 0 && entry < static_cast<int>(m_entries.size())) {
        ChooseEntry(entry);
        Refresh();  // an entry of a port no longer chosen goes
        // The number of the chosen port in today's listing: the entries
        // picked from may be older than the last change.
        const int device = m_box.GetItemData(m_box.GetCurSel());
        if (COrvaneProgDoc* doc = m_document(); doc && device >= 0) doc->m_nPort = device;
        Remember();
    }
}

bool CPortList::ChooseByName(const std::string& name)
{
    if (m_box.GetDroppedState()) m_box.ShowDropDown(false);
    Refresh();
    const int entry = EntryOf(name);
    if (entry < 0 || m_box.GetItemData(entry) < 0) return false;
    m_box.SetCurSel(entry);
    OnSelChange();
    return true;
}

void CPortList::ChooseDocumentPort()
{
    COrvaneProgDoc* doc = m_document();
    // The choice is made here, by the numbers of this moment: an open list
    // is closed first.
    if (m_box.GetDroppedState()) m_box.ShowDropDown(false);
    Refresh();
    // A port once chosen stays chosen, by its name: the file's number is the
    // position in a listing of another moment. It keeps the number the
    // chosen port has now, for the file's sake.
    if (CChosenPort* chosen = Chosen(); chosen && chosen->IsChosen() && !RememberedPortName().isEmpty()) {
        if (chosen->IsAvailable()) doc->m_nPort = chosen->device;
        return;
    }
    // No port was ever chosen (a first start): the file's number chooses.
    int entry = -1;
    int first = -1;
    for (int i = 0; i < m_box.GetCount(); ++i) {
        const int device = m_box.GetItemData(i);
        if (device < 0) continue;
        if (first < 0) first = i;
        if (device == doc->m_nPort) {
            entry = i;
            break;
        }
    }
    if (entry < 0) {
        entry = first;
        doc->m_nPort = first >= 0 ? m_box.GetItemData(first) : 0;
    }
    if (entry >= 0) {
        ChooseEntry(entry);
        Refresh();  // an entry of a port no longer chosen goes
        // The port of an opened file is the one chosen now, as if picked:
        // --send without --port goes there too.
        if (!doc->GetPathName().isEmpty()) Remember();
    }
}

}  // namespace orv

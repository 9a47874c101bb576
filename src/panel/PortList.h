// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CDropList.h"
#include "RememberedPorts.h"

#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QFontMetrics;

namespace orv {

struct CChosenPort;
class CDeviceLink;
class COrvaneProgDoc;
class CPortWatcher;

// The output ports of the panel, list 1000. Each entry stands for one port
// by its full name and carries its device number in today's listing as item
// data; the chosen one is ChosenName(), and the document sends to that name
// only. Refresh lists the ports of this moment: the chosen port stays chosen
// by name, and while it is not listed its entry stays, marked kNotAvailable,
// with item data -1. With no port chosen yet it chooses the remembered port
// when it is listed, else entry 0. The list is refreshed when it opens and
// whenever the MIDI system tells of a change. The port the user picks is
// remembered in the profile at once. While the list is open it is not
// rebuilt, so that the entry under the pointer stays the one shown there; a
// change heard meanwhile is listed once the list has closed. When the chosen
// port is listed again after messages to it did not arrive, the whole setup
// (or changes made while it was not listed) is sent again, once.
class CPortList {
public:
    static constexpr const char* kNotAvailable = QT_TRANSLATE_NOOP("orv::COrvaneProgView", " (not available)");
    static constexpr const char* kPortKey = kOutputPortKey;

    // box is the panel's list, link the device whose output is listed (not
    // owned, outlives the list), document the panel's document of the moment.
    CPortList(CComboBox& box, CDeviceLink& link, std::function<COrvaneProgDoc*()> document);
    ~CPortList();
    CPortList(const CPortList&) = delete;
    CPortList& operator=(const CPortList&) = delete;

    // The first-time path: no port chosen, and from here on the document
    // sends to the chosen port by name only.
    void Reset();
    // Lists the ports and watches the link's output for changes.
    void Start();
    bool IsStarted() const { return m_pWatcher != nullptr; }
    // The output installed in the link now is watched from now on (the one
    // watched before must still stand); true, and the list made anew, when
    // it is another.
    bool WatchInstalledOutput();

    void Refresh();
    // Whether the last listing had any port; runs after each listing that has.
    bool AnyListed() const { return m_bAnyListed; }
    std::function<void()> onListed;
    // A file's port. Once a port was chosen (the profile remembers one), it
    // stays chosen and m_nPort becomes its number of today. Only when none
    // ever was: the entry of the device number the document keeps, else the
    // first listed one (m_nPort then becomes its number, or 0 with none
    // listed). An open list is closed first: the choice is made by the
    // numbers of this moment.
    void ChooseDocumentPort();
    // The user's pick: chosen, listed anew, its number of today into the
    // document, remembered.
    void OnSelChange();
    // Picks the port listed under exactly name as the user would; false
    // when it is not listed now.
    bool ChooseByName(const std::string& name);
    // The user changed the setup: while the chosen port is not listed the
    // change goes nowhere, and the whole setup goes once it is back.
    void NoteChange();
    void OnDropDown();
    void OnCloseUp();

    // The document's chosen port (COrvaneProgDoc::m_port) by its full name;
    // empty when none is chosen.
    QString ChosenName() const;

    // The closed list's text in width pixels: the client part, the port
    // part and the kNotAvailable mark each keep a part of the width, each
    // cut in its middle when it must be; the mark stays whole where it can.
    static QString ElidePortText(const QString& text, const QFontMetrics& metrics, int width);
    // The full name of the port last picked in the window, from the profile;
    // empty when none was.
    static QString RememberedPortName();

private:
    void ListEntries();
    void ChooseEntry(int entry);
    // The first entry of exactly that name; -1 for none or an empty name.
    int EntryOf(const std::string& name) const;
    CChosenPort* Chosen() const;
    // Writes the chosen port to the profile as the remembered one.
    void Remember();

    // The chosen port is listed again: when messages sent before did not
    // arrive (the receiver left, an xrun), the whole setup goes again, once.
    void ResendWhatDidNotArrive();

    CComboBox& m_box;
    CDeviceLink& m_link;
    uint64_t m_nUnconfirmedSeen = 0;  // the output's UnconfirmedMessages() when last made good
    bool m_bChangeMissed = false;     // a change was made while the chosen port was not listed
    std::function<COrvaneProgDoc*()> m_document;
    std::vector<std::string> m_entries;  // the full name of each entry
    bool m_bStale = false;
    bool m_bAnyListed = false;             // a change came while the list was open
    std::unique_ptr<CPortWatcher> m_pWatcher;
};

}  // namespace orv

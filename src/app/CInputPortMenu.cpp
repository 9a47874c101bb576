// SPDX-License-Identifier: GPL-3.0-or-later
#include "CInputPortMenu.h"

#include "CFrameWnd.h"
#include "MidiInput.h"
#include "MidiOutput.h"
#include "PortList.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>

namespace orv {

namespace {


// Keeps a submenu of input ports in step with the MIDI system and tells the input which port to
// listen to. Opening the menu or a call from outside runs Apply, which gathers the source names,
// the remembered port and the output port, lets ChooseInput settle the entries, calls Listen if
// needed and has Rebuild redraw the actions. A pick goes through Choose, which stores the name
// first because Apply reads it back from there. A source whose name can't be read is left out, and
// a null input gives no sources.
std::vector<std::string> Sources(CMidiInput* input)
{
    std::vector<std::string> names;
    if (!input) return names;
    const unsigned n = input->GetNumSources();
    for (unsigned s = 0; s < n; ++s) {
        std::string name;
        if (input->GetSourceName(s, name) == kMidiOk) names.push_back(name);
    }
    return names;
}

}  // namespace

CInputPortMenu::CInputPortMenu(CFrameWnd& frame, int afterId, InputSource input, OutputName outputPort)
    : QObject(&frame), m_input(std::move(input)), m_outputPort(std::move(outputPort))
{
    QMenu* parent = frame.MenuOf(afterId);
    // Without a parent menu m_pMenu stays null and Rebuild does nothing, but Apply and Choose
    // still work.
    if (!parent) return;
    m_pMenu = new QMenu(tr("&Input Port"), parent);
    m_pMenu->setObjectName(QStringLiteral("inputPortMenu"));
    m_pGroup = new QActionGroup(m_pMenu);
    m_pGroup->setExclusive(true);
    frame.InsertMenuAfter(afterId, m_pMenu);
    // The list is read when it opens, as the port list is.
    connect(m_pMenu, &QMenu::aboutToShow, this, [this] { Apply(); });
    Rebuild();
}

std::optional<std::string> CInputPortMenu::Remembered() { return RememberedInputPort(); }

void CInputPortMenu::Apply(bool bTell)
{
    CMidiInput* input = m_input ? m_input() : nullptr;
    m_choice = ChooseInput(Sources(input), Remembered(), m_outputPort ? m_outputPort() : std::string());
    const std::string listened = m_choice.Listened();
    // Told again only when the port changes: the input keeps its choice
    // itself through ports and servers that come and go.
    if (input && (bTell || !m_bToldOnce || listened != m_listening)) {
        // No port is passed as an empty list, not as a list holding one empty name.
        input->Listen(listened.empty() ? std::vector<std::string>{} : std::vector<std::string>{listened});
        m_listening = listened;
        // m_listening starts out empty, so without this flag a first choice of "None" would look
        // unchanged and never reach the input.
        m_bToldOnce = true;
    }
    Rebuild();
    if (onChanged) onChanged();
}

void CInputPortMenu::Choose(const std::string& name)
{
    RememberInputPort(name);
    Apply();
}

void CInputPortMenu::Rebuild()
{
    if (!m_pMenu) return;
    for (QAction* action : m_pGroup->actions()) {
        m_pGroup->removeAction(action);
        m_pMenu->removeAction(action);
        delete action;
    }
    const QString notAvailable = QCoreApplication::translate("orv::COrvaneProgView", CPortList::kNotAvailable);
    for (std::size_t i = 0; i < m_choice.entries.size(); ++i) {
        const InputChoice::Entry& e = m_choice.entries[i];
        QString text = e.name.empty() ? tr("None") : QString::fromStdString(e.name);
        if (!e.bAvailable) text += notAvailable;
        // Port names are no accelerators.
        if (!e.name.empty()) text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = m_pMenu->addAction(text);
        action->setCheckable(true);
        action->setChecked(static_cast<int>(i) == m_choice.nChecked);
        m_pGroup->addAction(action);
        // The action keeps its own copy, since Apply replaces the entries that e refers to.
        const std::string name = e.name;
        connect(action, &QAction::triggered, this, [this, name] { Choose(name); });
    }
}

}  // namespace orv

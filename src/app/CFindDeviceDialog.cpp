// SPDX-License-Identifier: GPL-3.0-or-later
#include "CFindDeviceDialog.h"

#include "InputPump.h"
#include "MidiOutput.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orv {

namespace {

// How long the search waits for the input's connections to stand before it
// asks anyway.
constexpr std::chrono::milliseconds kListenWait{500};

QString Text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Only builds the widgets and wires them; nothing is sent or heard until Start(). The output and
// the pump are held by reference and must outlive the dialog, whose destructor may still take a
// listener off the pump.
CFindDeviceDialog::CFindDeviceDialog(CMidiOutput& output, CInputPump& pump, std::vector<std::string> outputs,
                                     std::vector<std::string> listenTo, Callbacks callbacks, QWidget* parent)
    : QDialog(parent),
      m_output(output),
      m_pump(pump),
      m_outputs(std::move(outputs)),
      m_listenTo(std::move(listenTo)),
      m_callbacks(std::move(callbacks))
{
    setWindowTitle(tr("Find Device"));
    m_pStatus = new QLabel(this);
    m_pStatus->setWordWrap(true);
    m_pList = new QTreeWidget(this);
    m_pList->setRootIsDecorated(false);
    m_pList->setHeaderLabels({tr("Output port"), tr("Input port"), tr("Device ID"), tr("Manufacturer"),
                              tr("Family"), tr("Model"), tr("Version")});
    m_pList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_pList->setAccessibleName(tr("Devices that answered"));
    m_pUseId = new QPushButton(tr("Use device ID"), this);
    m_pUsePorts = new QPushButton(tr("Use these ports"), this);
    m_pAgain = new QPushButton(tr("Search Again"), this);
    m_pClose = new QPushButton(tr("Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pUseId);
    buttons->addWidget(m_pUsePorts);
    buttons->addStretch(1);
    buttons->addWidget(m_pAgain);
    buttons->addWidget(m_pClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pStatus);
    layout->addWidget(m_pList, 1);
    layout->addLayout(buttons);
    resize(640, 260);

    m_pTimer = new QTimer(this);
    m_pTimer->setSingleShot(true);
    connect(m_pTimer, &QTimer::timeout, this, [this] { Step(); });
    connect(m_pList, &QTreeWidget::currentItemChanged, this, [this] { UpdateButtons(); });
    connect(m_pUseId, &QPushButton::clicked, this, [this] {
        const int row = m_pList->currentIndex().row();
        // Rows are appended in the order of Found() and the list isn't sorted, so a row number is
        // also an index into it. With no current row the number is -1 and the click does nothing.
        if (row < 0 || row >= static_cast<int>(Found().size())) return;
        if (m_callbacks.useDeviceId) m_callbacks.useDeviceId(Found()[static_cast<std::size_t>(row)].identity.deviceByte);
    });
    connect(m_pUsePorts, &QPushButton::clicked, this, [this] {
        const int row = m_pList->currentIndex().row();
        if (row < 0 || row >= static_cast<int>(Found().size())) return;
        const FoundDevice& d = Found()[static_cast<std::size_t>(row)];
        if (m_callbacks.usePorts) m_callbacks.usePorts(d.outputPort, d.inputPort);
    });
    connect(m_pAgain, &QPushButton::clicked, this, [this] { Start(); });
    connect(m_pClose, &QPushButton::clicked, this, [this] {
        if (m_bSearching)
            Cancel();
        else
            close();
    });
    UpdateButtons();
}

CFindDeviceDialog::~CFindDeviceDialog()
{
    // Going with the window: those who would hear of the end may be gone.
    m_callbacks = {};
    // Finish has to run even now: the pump's listener captures this and must not be called after
    // the dialog is gone.
    if (m_bSearching) Finish(true);
}

const std::vector<FoundDevice>& CFindDeviceDialog::Found() const
{
    // Lets a reference be returned before the first Start(), when there is no search object.
    static const std::vector<FoundDevice> none;
    return m_pSearch ? m_pSearch->Found() : none;
}

QString CFindDeviceDialog::StatusText() const { return m_pStatus->text(); }

void CFindDeviceDialog::SelectRow(int row)
{
    if (QTreeWidgetItem* item = m_pList->topLevelItem(row)) m_pList->setCurrentItem(item);
}

// Begins a search that then lives on the event loop: Step() waits for the input, AskCurrent()
// sends a request and arms the timer, and Step() comes back at the end of the turn to move on.
// Every ending goes through Finish().
void CFindDeviceDialog::Start()
{
    // A second start would overwrite m_nListener, and the first listener could no longer be
    // removed.
    if (m_bSearching) return;
    m_pList->clear();
    m_pSearch = std::make_unique<CIdentitySearch>(m_outputs);
    m_bSearching = true;
    m_tStart = CIdentitySearch::Clock::now();
    CMidiInput* input = m_pump.Input();
    // This replaces what the input listened to before; the finished callback is the owner's chance
    // to set it back.
    if (input) input->Listen(m_listenTo);
    m_tListenBound = m_tStart + kListenWait;
    m_nListener = m_pump.AddListener([this](const MidiInMessage& message) {
        if (!m_pSearch || !m_pSearch->Take(message)) return;
        const std::vector<FoundDevice>& found = m_pSearch->Found();
        // Adds just the rows that are missing: with 1 row shown and 3 devices found, entries 1 and
        // 2 are appended.
        while (m_pList->topLevelItemCount() < static_cast<int>(found.size())) {
            const FoundDevice& d = found[static_cast<std::size_t>(m_pList->topLevelItemCount())];
            const DeviceIdentity& id = d.identity;
            auto* item = new QTreeWidgetItem(
                {Text(d.outputPort), Text(d.inputPort), Text(DeviceIdOfReply(id.deviceByte)),
                 Text(HexBytes(id.manufacturer.data(), id.manufacturer.size())),
                 Text(HexBytes(id.family.data(), id.family.size())), Text(HexBytes(id.model.data(), id.model.size())),
                 Text(HexBytes(id.version.data(), id.version.size()))});
            m_pList->addTopLevelItem(item);
            // The first answer becomes the current row, so the buttons offer it without a click.
            if (m_pList->topLevelItemCount() == 1) m_pList->setCurrentItem(item);
        }
    });
    UpdateButtons();
    Step();
}

void CFindDeviceDialog::Step()
{
    if (!m_bSearching) return;
    using namespace std::chrono;
    const auto now = CIdentitySearch::Clock::now();
    // No turn end means that no request has gone out yet, so this branch serves the start of the
    // search.
    if (!m_pSearch->TurnEnd()) {
        // The input's connections are made apart from the window; the first
        // request waits for them, a while at most.
        CMidiInput* input = m_pump.Input();
        // Stays true without an input or without ports to listen to, and the first request then
        // goes out at once.
        bool listening = true;
        if (input)
            for (const std::string& port : m_listenTo) listening = listening && input->IsListening(port);
        // Looks again every 10 ms while a connection is missing; from 500 ms after the start it
        // asks regardless.
        if (!listening && now < m_tListenBound) {
            m_pStatus->setText(tr("Listening..."));
            m_pTimer->start(10);
            return;
        }
        AskCurrent();
        return;
    }
    // The input is read before Advance() judges the turn, so that an answer already waiting is not
    // left for the next port's turn.
    m_pump.ReadNow();
    if (!m_pSearch->Advance(now)) {
        // Rounded up, so that 0.4 ms left gives a 1 ms timer and not a run of zero-length ones. A
        // timer that fires early just leads back here for the remainder.
        m_pTimer->start(static_cast<int>(ceil<milliseconds>(*m_pSearch->TurnEnd() - now).count()));
        return;
    }
    if (m_pSearch->Done())
        Finish(false);
    else
        AskCurrent();
}

void CFindDeviceDialog::AskCurrent()
{
    // Ports that can't be opened or written to are skipped within this loop; it returns to the
    // event loop as soon as one request is out.
    while (const std::string* port = m_pSearch->Current()) {
        m_pStatus->setText(tr("Asking %1...").arg(Text(*port)));
        const std::vector<uint8_t> request = BuildIdentityRequest();
        // The header is prepared only on an open port. It refers to the bytes of request, which
        // therefore has to live until UnprepareHeader().
        bool sent = m_output.OpenByName(*port) == kMidiOk &&
                    m_output.PrepareHeader(request.data(), request.size()) == kMidiOk;
        if (sent) {
            sent = m_output.LongMsg() == kMidiOk;
            // Undone even when LongMsg() failed, since the preparation itself had succeeded.
            m_output.UnprepareHeader();
        }
        m_output.Close();
        if (sent) {
            // The turn is counted from after the send, so time spent opening the port doesn't
            // shorten the wait for an answer.
            m_pSearch->Sent(CIdentitySearch::Clock::now());
            m_pTimer->start(static_cast<int>(m_pSearch->Turn().count()));
            return;
        }
        m_pSearch->Skip();
    }
    // Reached when no port is left that took a request.
    Finish(false);
}

// Does nothing when idle, so closeEvent() may call it after a search that has already ended.
void CFindDeviceDialog::Cancel()
{
    if (m_bSearching) Finish(true);
}

void CFindDeviceDialog::Finish(bool cancelled)
{
    m_pTimer->stop();
    m_pump.RemoveListener(m_nListener);
    m_nListener = 0;
    // Cleared before UpdateButtons() and the finished callback, which would otherwise still see a
    // running search.
    m_bSearching = false;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(CIdentitySearch::Clock::now() - m_tStart);
    const std::size_t found = m_pSearch ? m_pSearch->Found().size() : 0;
    const std::size_t asked = m_pSearch ? m_pSearch->PortsAsked() : 0;
    // Cancelling decides the text even if devices were found; their rows stay in the list and can
    // still be used.
    if (cancelled)
        m_pStatus->setText(tr("The search was cancelled."));
    else if (found == 0)
        m_pStatus->setText(asked == 1 ? tr("No device answered on 1 port in %1 ms.").arg(ms.count())
                                      : tr("No device answered on %1 ports in %2 ms.").arg(asked).arg(ms.count()));
    else
        m_pStatus->setText(found == 1 ? tr("1 device answered.") : tr("%1 devices answered.").arg(found));
    UpdateButtons();
    // Comes last, when the dialog's state is settled, so the callback may even call Start() again.
    if (m_callbacks.finished) m_callbacks.finished();
}

void CFindDeviceDialog::UpdateButtons()
{
    const int row = m_pList->currentIndex().row();
    const FoundDevice* d =
        row >= 0 && row < static_cast<int>(Found().size()) ? &Found()[static_cast<std::size_t>(row)] : nullptr;
    // Both conditions must hold: a GS reply with device byte 0x10 enables the button, one with
    // 0x7F does not.
    const bool gs = d && d->identity.IsGs() && d->identity.deviceByte <= 0x1F;
    m_pUseId->setEnabled(gs);
    m_pUseId->setText(gs ? tr("Use device ID %1").arg(Text(DeviceIdOfReply(d->identity.deviceByte)))
                         : tr("Use device ID"));
    // Unlike the device ID, the ports can be taken only once the search is over, as it is still
    // using the output and the input.
    m_pUsePorts->setEnabled(gs && !m_bSearching);
    m_pAgain->setEnabled(!m_bSearching);
    m_pClose->setText(m_bSearching ? tr("Cancel") : tr("Close"));
}

void CFindDeviceDialog::closeEvent(QCloseEvent* event)
{
    // Ends a running search first, so the finished callback runs before the window closes.
    Cancel();
    QDialog::closeEvent(event);
}

}  // namespace orv

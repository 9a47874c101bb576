// SPDX-License-Identifier: GPL-3.0-or-later
#include "COrvaneProgApp.h"

#include "AppResources.h"
#include "CAboutDialog.h"
#include "CDeviceIdMenu.h"
#include "CDeviceReading.h"
#include "CDeviceStatus.h"
#include "CFindDeviceDialog.h"
#include "CInputPortMenu.h"
#include "CTypeSelectMenu.h"
#include "CStatusBar.h"
#include "CMainFrame.h"
#include "CMidiStartup.h"
#include "COpenRequestServer.h"
#include "CRecentFileList.h"
#include "CShellRegistration.h"
#include "CSingleDocTemplate.h"
#include "DeviceIdSetting.h"
#include "TypeSelectSetting.h"
#include "GsMessages.h"
#include "InputPump.h"
#include "MidiInput.h"
#include "OrvaneProgDoc.h"
#include "OrvaneProgView.h"
#include "ProgramIdentity.h"
#include "Prompts.h"
#include "RegularFile.h"
#include "SetupImport.h"
#include "SetupMessages.h"
#include "SetupFollow.h"
#include "SetupReadBack.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QSettings>

namespace orv {

namespace {

// The identity goes to the framework before the application object reads it.
QString InstalledAppName()
{
    InstallProgramIdentity();
    return ProgramIdentity().strAppName;
}

}  // namespace

// The base class is constructed before the members, and InstalledAppName() is evaluated as its
// argument, so the identity is in place before the CWinApp constructor runs.
COrvaneProgApp::COrvaneProgApp(QStringList arguments)
    : CWinApp(InstalledAppName()), m_arguments(std::move(arguments)), m_pInputPump(std::make_unique<CInputPump>())
{
}

// Callbacks that capture this object are taken back first, then the frame is closed while the link
// and the input pump, which are members, still exist.
COrvaneProgApp::~COrvaneProgApp()
{
    // Takes our listener off the pump, since its lambda uses m_pFollower, m_pReading and m_link.
    SetFollowing(false);
    CDocument::SetRecentFileSink(nullptr);
    // The panel watches the link's output: it goes before the link does
    // (the template, which the framework owns, would outlive it).
    if (CSingleDocTemplate* docTemplate = GetDocTemplate()) docTemplate->CloseFrame();
}

// The order matters: the link gets its settings before a document or view receives it, the
// template is added before the command line makes a window from it, and m_pMainWnd is used after
// that command has succeeded. A false return ends the start before the window is shown.
bool COrvaneProgApp::InitInstance()
{
    EnableSignalClose();
    SetRegistryKey(ProgramIdentity().strOrganization);
    LoadStdProfileSettings(4);
    // Without a profile the link keeps the values it was constructed with.
    if (auto profile = OpenProfile()) {
        m_link.SetDeviceByte(ReadDeviceIdSetting(*profile));
        m_link.SetTypeSelect(TakeTypeSelectSetting(*profile));
    }

    // The three factories run later, when the template makes its document, view and frame. They
    // capture this object, so it has to outlive their use.
    auto* docTemplate = new CSingleDocTemplate(
        DocTemplateString(),
        [this] {
            auto* doc = new COrvaneProgDoc(m_link);
            // The status object is made in SetUpDevice, which runs from the frame factory, so it
            // is looked up at the time of the call and may still be null.
            doc->onRestoreSent = [this](const COrvaneProgDoc::RestoreSent& sent) {
                if (m_pDeviceStatus) m_pDeviceStatus->OnRestoreSent(sent);
            };
            return doc;
        },
        [this] { return new COrvaneProgView(m_link); },
        [this](CFormView* view) {
            auto* frame = new CMainFrame;
            // The factory asks for the template without a null check, which requires
            // AddDocTemplate to have run before a frame is made.
            frame->Create(GetDocTemplate()->GetDocString(CSingleDocTemplate::windowTitle), MainMenu(),
                          MainAccelerators(), view);
            BindCommands(frame);
            SetUpDevice(frame);
            // The list was read in LoadStdProfileSettings, before there was a frame to show it, so
            // its menu is filled here.
            if (m_pRecentFileList) m_pRecentFileList->UpdateMenu(frame);
            return frame;
        });
    AddDocTemplate(docTemplate);

    // The socket listens from here, before the command line is handled, but the open handler is
    // set at the end of this method. A request arriving in between is queued rather than opened in
    // a half-built window.
    EnableShellOpen();
    RegisterShellFileTypes(true);

    CCommandLineInfo cmdInfo;
    ParseCommandLine(m_arguments, cmdInfo);
    // Set before the shell command, which leads to the view being made, so that the flag already
    // holds when the view starts.
    COrvaneProgView::s_bMidiOpening = m_pMidiStartup != nullptr;
    if (!ProcessShellCommand(cmdInfo)) return false;

    m_pMainWnd->show();
    m_pMainWnd->raise();
    // The MIDI system opens from here, on a thread of its own; the panel
    // lists the ports and sends its start messages once it is open.
    if (m_pMidiStartup)
        m_pMidiStartup->WhenOpen(m_link, [this] {
            // The view is looked up when the callback runs, not when it is handed over. The pump
            // is given the input here because the opening that provides it has only now finished.
            if (COrvaneProgView* view = View()) view->OnMidiOpen();
            m_pInputPump->Watch(m_link.Input());
            if (m_pInputPortMenu) m_pInputPortMenu->Apply();
        });
    m_pMainWnd->DragAcceptFiles();
    OfferRecoveryCopy();
    // Requests that came while starting are served from here on.
    if (m_pOpenRequests)
        m_pOpenRequests->SetOpenHandler([this](const QString& path) { OpenDocumentFile(path); });
    return true;
}

// Cuts off the sources of late calls before the base class shuts down: the callback for the MIDI
// opening and the open requests from other processes.
int COrvaneProgApp::ExitInstance()
{
    // An empty callback is handed over in place of the one from InitInstance, which would reach
    // for the view, the pump and the port menu.
    if (m_pMidiStartup) m_pMidiStartup->WhenOpen(m_link, {});
    COrvaneProgView::s_bMidiOpening = false;
    if (m_pOpenRequests) m_pOpenRequests->Close();
    return CWinApp::ExitInstance();
}

// The handlers that capture this look up the document, view or frame when a command is chosen, so
// they hold no pointer to an object that may have been replaced by then.
void COrvaneProgApp::BindCommands(CMainFrame* frame)
{
    frame->SetCommandHandler(ID_FILE_NEW, [this] { OnFileNew(); });
    frame->SetCommandHandler(ID_FILE_OPEN, [this] { OnFileOpen(); });
    frame->SetCommandHandler(ID_FILE_SAVE, [this] { OnFileSave(); });
    frame->SetCommandHandler(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
    // The identifiers of the recent files have to be consecutive. The third one, ID_FILE_MRU_FILE1
    // + 2, opens index 2 of the list.
    for (int id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_FILE4; ++id)
        frame->SetCommandHandler(id, [this, id] { OnOpenRecentFile(id - ID_FILE_MRU_FILE1); });
    frame->SetCommandHandler(ID_APP_EXIT, [frame] { frame->close(); });
    frame->SetCommandHandler(ID_APP_ABOUT, [this] { OnAppAbout(); });
    frame->SetCommandHandler(ID_FILE_EXPORT_SETUP, [this] { OnFileExportSetup(); });
    frame->SetCommandHandler(ID_FILE_IMPORT_SETUP, [this] { OnFileImportSetup(); });
    frame->SetCommandHandler(ID_VIEW_STATUS_BAR, [this] { OnViewStatusBar(); });
    frame->SetCommandHandler(ID_DEVICE_FIND, [this] { OnDeviceFind(); });
    frame->SetCommandHandler(ID_DEVICE_GET_SETUP, [this] { OnDeviceGetSetup(); });
    frame->SetCommandHandler(ID_DEVICE_VERIFY, [this] { OnDeviceVerify(); });
    frame->SetCommandHandler(ID_DEVICE_FOLLOW, [this] { OnDeviceFollow(); });

}

// Called from the frame factory after BindCommands. It builds the device menus, restores the two
// stored check marks and makes the status object, which reads the port menu created before it.
void COrvaneProgApp::SetUpDevice(CMainFrame* frame)
{
    // Input Port, Device ID, Type Select, then Find Device... after a separator.
    new CTypeSelectMenu(*frame, ID_DEVICE_FIND, m_link, [this](GsTypeSelect select) {  // owned by the frame
        if (auto profile = OpenProfile()) WriteTypeSelectSetting(*profile, select);
    });
    // The pointer is kept because OnDeviceFind also changes the device number and then has to
    // refresh the check marks of this menu.
    m_pDeviceIdMenu = new CDeviceIdMenu(*frame, ID_DEVICE_FIND, m_link, [this](uint8_t device) {
        if (auto profile = OpenProfile()) WriteDeviceIdSetting(*profile, device);
    });
    // The input and the chosen output port are fetched through callbacks, since the input can be
    // null until the MIDI system is open and the view may not exist yet.
    m_pInputPortMenu = new CInputPortMenu(
        *frame, ID_DEVICE_FIND, [this] { return m_link.Input(); },
        [this] {
            COrvaneProgView* view = View();
            return view ? view->ChosenPortName().toStdString() : std::string();
        });
    if (QMenu* device = frame->MenuOf(ID_DEVICE_FIND)) {
        // The commands after the choices, a separator between.
        for (int id : {ID_DEVICE_FIND, ID_DEVICE_GET_SETUP, ID_DEVICE_VERIFY, ID_DEVICE_FOLLOW}) {
            // Removing an action from a menu does not delete it, and adding it again puts it last.
            // Walking the list in order therefore leaves the separator, Find, Get Setup, Verify
            // and Follow at the end of the menu.
            QAction* action = frame->MenuAction(id);
            device->removeAction(action);
            if (id == ID_DEVICE_FIND) device->addSeparator();
            device->addAction(action);
        }
    }

    QAction* follow = frame->MenuAction(ID_DEVICE_FOLLOW);
    follow->setCheckable(true);
    // Following stays off when there is no profile or it has no such value.
    bool bFollow = false;
    if (auto profile = OpenProfile()) bFollow = profile->value(QStringLiteral("Settings/FollowInput"), false).toBool();
    follow->setChecked(bFollow);
    SetFollowing(bFollow);

    QAction* statusBar = frame->MenuAction(ID_VIEW_STATUS_BAR);
    statusBar->setCheckable(true);
    // The status bar is shown unless the profile says otherwise.
    bool bShown = true;
    if (auto profile = OpenProfile()) bShown = profile->value(QStringLiteral("Settings/StatusBar"), true).toBool();
    statusBar->setChecked(bShown);
    frame->ShowStatusBar(bShown);
    m_pDeviceStatus = new CDeviceStatus(
        *frame->StatusBar(), m_link, *m_pInputPump,
        [this] {
            COrvaneProgView* view = View();
            return view ? view->ChosenPortName() : QString();
        },
        [this] { return m_pInputPortMenu ? QString::fromStdString(m_pInputPortMenu->Listened()) : QString(); });
    // The input choice is applied again when the output changes, but not when the change leaves
    // the link without an output.
    m_pDeviceStatus->onOutputChanged = [this] {
        if (m_pInputPortMenu && m_link.HasOutput()) m_pInputPortMenu->Apply();
    };
}

// Shared by reading and verifying the setup. It returns false without calling done when a reading
// is already running or a port is missing; otherwise it returns at once and done receives the
// reading later.
bool COrvaneProgApp::StartReading(std::function<void(CDeviceReading&)> done)
{
    // A finished reading stays in m_pReading until the next one replaces it, so the pointer alone
    // does not tell whether one is running.
    if (m_pReading && m_pReading->IsRunning()) return false;
    COrvaneProgView* view = View();
    const std::string output = view ? view->ChosenPortName().toStdString() : std::string();
    const std::string input = m_pInputPortMenu ? m_pInputPortMenu->Listened() : std::string();
    // Both directions are needed: the requests go out on the output and the answers come back on
    // the input listened to.
    if (output.empty() || input.empty()) {
        AfxMessageBox(tr("To read the device, choose the port it takes messages on in the port list and the port "
                         "it answers on under Device > Input Port."),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // The assignment destroys the previous reading, which the check at the top has shown to be no
    // longer running.
    m_pReading = std::make_unique<CDeviceReading>(m_link.Output(), *m_pInputPump, output, m_link.DeviceByte(),
                                                  CGsSetupReader::kDefaultMargin, std::move(done));
    CStatusBar* bar = MainFrame() ? MainFrame()->StatusBar() : nullptr;
    // The callbacks in the status bar hold this plain pointer. EndReadingInBar takes the cancel
    // callback out again, so that it does not outlast the reading it points to.
    CDeviceReading* reading = m_pReading.get();
    if (bar) {
        bar->SetMessage(tr("Reading the device behind %1...").arg(QString::fromStdString(output)));
        bar->SetCancel([reading] { reading->Cancel(); });
        reading->onProgress = [bar, reading] {
            // Shows what is left, so the bar runs down: with 40 in total and 10 done it is set to
            // 30 of 40.
            bar->SetProgress(static_cast<int>(reading->Total() - reading->Done()), static_cast<int>(reading->Total()));
        };
    }
    // Started last, so that progress and cancelling are connected before the first request goes
    // out.
    reading->Start();
    return true;
}

namespace {

// Called first in both completion callbacks, so the progress and the cancel callback go away on
// success, failure and cancellation alike. The frame may be null by then.
void EndReadingInBar(CMainFrame* frame)
{
    if (!frame) return;
    frame->StatusBar()->HideProgress();
    frame->StatusBar()->SetCancel({});
}

// One block with data is enough. Together with AllAnswered() this separates three outcomes: no
// answer, part of a setup and a whole one.
bool AnyAnswered(const CGsSetupReader& reader)
{
    for (const GsBlockReading& r : reader.Readings())
        if (r.data) return true;
    return false;
}

}  // namespace

// The document is left alone until the reading has ended, at least one block has answered and the
// save prompt has been passed. A cancelled or unanswered reading therefore changes nothing in it.
void COrvaneProgApp::OnDeviceGetSetup()
{
    StartReading([this](CDeviceReading& reading) {
        EndReadingInBar(MainFrame());
        const QString port = QString::fromStdString(reading.Port());
        if (reading.WasCancelled()) {
            if (m_pDeviceStatus) m_pDeviceStatus->Say(tr("Reading the device was cancelled."), false);
            return;
        }
        const CGsSetupReader& reader = reading.Reader();
        if (!AnyAnswered(reader)) {
            const QString text = tr("The device behind %1 did not answer.").arg(port);
            if (m_pDeviceStatus) m_pDeviceStatus->Say(text, true);
            AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        COrvaneProgDoc* doc = Document();
        // Asked after the answers are in, so that nobody is prompted for a reading that then
        // fails. Cancelling the prompt discards what was read.
        if (!doc || !doc->SaveModified()) return;
        const CSetupReadBack back(reader);
        back.ApplyTo(*doc);
        // The contents now come from the device and no longer from the file that was open, so the
        // document lets go of its path and title.
        doc->ClearPathName();
        doc->SetTitle(QCoreApplication::translate("orv::CDocument", "Untitled"));
        // The device holds it already: shown, sent nowhere.
        if (COrvaneProgView* view = View()) view->ShowWithoutSending();
        // Set after the view has been updated. The setup exists in no file yet, so closing has to
        // ask about saving it.
        doc->SetModifiedFlag(true);
        // A partial setup is applied too, but the status text, its warning flag and the icon of
        // the report all follow this value.
        const bool all = reader.AllAnswered();
        if (m_pDeviceStatus)
            m_pDeviceStatus->Say(all ? tr("Read the setup of the device behind %1.").arg(port)
                                     : tr("Read part of the setup of the device behind %1.").arg(port),
                                 !all);
        AfxMessageBox(back.Report(reader).join(QLatin1Char('\n')), MB_OK | (all ? MB_ICONASTERISK : MB_ICONEXCLAMATION));
    });
}

// Compares without changing either side: the document is const here and nothing is applied to it.
// A match is told in the status bar alone, while differences also open a box that lists them.
void COrvaneProgApp::OnDeviceVerify()
{
    StartReading([this](CDeviceReading& reading) {
        EndReadingInBar(MainFrame());
        if (reading.WasCancelled()) {
            if (m_pDeviceStatus) m_pDeviceStatus->Say(tr("Reading the device was cancelled."), false);
            return;
        }
        const COrvaneProgDoc* doc = Document();
        if (!doc) return;
        const CSetupReadBack back(reading.Reader());
        // The comparison is told whether the link's present type selection sends a type macro,
        // besides being given the document.
        const CSetupReadBack::Comparison c = back.Compare(*doc, SendsTypeMacro(m_link.TypeSelect()));
        const QString summary = CSetupReadBack::Summary(c);
        if (m_pDeviceStatus) m_pDeviceStatus->Say(summary, !c.Equal());
        if (!c.Equal())
            AfxMessageBox(summary + QStringLiteral("\n\n") + CSetupReadBack::DifferenceLines(c).join(QLatin1Char('\n')),
                          MB_OK | MB_ICONEXCLAMATION);
    });
}

// A nonzero m_nFollowListener is the mark that following is on, and m_pFollower exists for just as
// long as the listener does.
void COrvaneProgApp::SetFollowing(bool follow)
{
    // Does nothing when the state is already as asked. A second listener would handle each message
    // twice.
    if (follow == (m_nFollowListener != 0)) return;
    if (!follow) {
        // The listener goes before the follower, because its lambda dereferences m_pFollower
        // without a check.
        m_pInputPump->RemoveListener(m_nFollowListener);
        m_nFollowListener = 0;
        m_pFollower.reset();
        return;
    }
    // A fresh follower is made each time following is switched on, so nothing is carried over from
    // an earlier spell. It has to exist before the listener can be called.
    m_pFollower = std::make_unique<CSetupFollower>();
    m_nFollowListener = m_pInputPump->AddListener([this](const MidiInMessage& message) {
        // A reading's answers are the module's memory, not news of a change.
        if (m_pReading && m_pReading->IsRunning()) return;
        COrvaneProgDoc* doc = Document();
        // When Take returns false the message is dropped here, so the panel is not redrawn and the
        // document is not marked as modified.
        if (!doc || !m_pFollower->Take(*doc, message.bytes, m_link.DeviceByte())) return;
        // Shown, never sent back: the device has it, and its output may be
        // merged into its input.
        if (COrvaneProgView* view = View()) view->ShowWithoutSending();
        doc->SetModifiedFlag(true);
    });
}

// The new state comes from the listener and not from the check mark. A checkable action toggles
// its own mark when it is triggered, so the mark is set afterwards to agree with the real state.
void COrvaneProgApp::OnDeviceFollow()
{
    const bool follow = m_nFollowListener == 0;
    SetFollowing(follow);
    if (CMainFrame* frame = MainFrame())
        if (QAction* action = frame->MenuAction(ID_DEVICE_FOLLOW)) action->setChecked(follow);
    if (auto profile = OpenProfile()) {
        profile->setValue(QStringLiteral("Settings/FollowInput"), follow);
        // Written out at once, so the choice survives a program that does not end normally.
        profile->sync();
    }
}

void COrvaneProgApp::OnViewStatusBar()
{
    CMainFrame* frame = MainFrame();
    if (!frame) return;
    // As with following, the state is read from the frame itself and the check mark is made to
    // agree with it.
    const bool bShow = !frame->IsStatusBarShown();
    frame->ShowStatusBar(bShow);
    if (QAction* action = frame->MenuAction(ID_VIEW_STATUS_BAR)) action->setChecked(bShow);
    if (auto profile = OpenProfile()) {
        profile->setValue(QStringLiteral("Settings/StatusBar"), bShow);
        profile->sync();
    }
}

// Keeps at most one search dialog. One that is still searching is brought to the front; one that
// has finished is replaced, so that the new search uses the ports chosen now.
void COrvaneProgApp::OnDeviceFind()
{
    CMainFrame* frame = MainFrame();
    if (!frame) return;
    if (m_pFindDialog && m_pFindDialog->IsSearching()) {
        m_pFindDialog->show();
        m_pFindDialog->raise();
        return;
    }
    delete m_pFindDialog;
    m_pFindDialog = nullptr;
    // The chosen output is asked (every one while none is), and the answer
    // heard on the chosen input (on every one while none is).
    std::vector<std::string> outputs, inputs;
    const QString chosen = View() ? View()->ChosenPortName() : QString();
    if (!chosen.isEmpty()) {
        outputs.push_back(chosen.toStdString());
    } else {
        for (const ListedPort& p : ListPorts(m_link.Output())) outputs.push_back(p.name);
    }
    if (m_pInputPortMenu && !m_pInputPortMenu->Listened().empty()) {
        inputs.push_back(m_pInputPortMenu->Listened());
    } else if (CMidiInput* input = m_link.Input()) {
        const unsigned n = input->GetNumSources();
        // A source whose name cannot be read is left out, since the search identifies inputs by
        // name.
        for (unsigned i = 0; i < n; ++i) {
            std::string name;
            if (input->GetSourceName(i, name) == kMidiOk) inputs.push_back(name);
        }
    }
    CFindDeviceDialog::Callbacks callbacks;
    // A number taken from the search has four places to reach: the link, the profile, the menu's
    // check marks and the status display.
    callbacks.useDeviceId = [this](uint8_t device) {
        m_link.SetDeviceByte(device);
        if (auto profile = OpenProfile()) WriteDeviceIdSetting(*profile, device);
        if (m_pDeviceIdMenu) m_pDeviceIdMenu->UpdateChecks();
        if (m_pDeviceStatus) m_pDeviceStatus->Update();
    };
    callbacks.usePorts = [this](const std::string& output, const std::string& input) {
        if (COrvaneProgView* view = View()) view->ChoosePort(output);
        if (m_pInputPortMenu) m_pInputPortMenu->Choose(input);
    };
    callbacks.finished = [this] {
        // The input listens to the user's choice again.
        if (m_pInputPortMenu) m_pInputPortMenu->Apply(true);
    };
    m_pFindDialog = new CFindDeviceDialog(m_link.Output(), *m_pInputPump, outputs, inputs, callbacks, frame);
    m_pFindDialog->show();
    m_pFindDialog->Start();
}

void COrvaneProgApp::OnFileExportSetup()
{
    const COrvaneProgDoc* doc = Document();
    if (!doc) return;
    FileDialogRequest request;
    request.bOpen = false;
    request.strTitle = tr("Export Setup");
    // A document with a path suggests that path with its extension exchanged: if the extension is
    // .abc, both "song.abc" and "song.ABC" become "song.mid". Without a path the document's
    // suggested name is used.
    QString base = doc->GetPathName().isEmpty() ? doc->SuggestedFileName() : doc->GetPathName();
    const QString ext = CDocument::FileExtension();
    if (!ext.isEmpty() && base.endsWith(ext, Qt::CaseInsensitive)) base.chop(ext.size());
    request.strFileName = base + QStringLiteral(".mid");
    request.filters = QStringList{tr("Standard MIDI File (*.mid)"), tr("Raw MIDI (*.syx)")};
    request.strDefaultExt = QStringLiteral("mid");
    const QString path = AfxGetFileName(request);
    // An empty path means the dialog was cancelled, so nothing is written.
    if (path.isEmpty()) return;
    QString error;
    if (!WriteSetupExport(doc->RestoreMessages(), path, error)) AfxMessageBox(error);
}

// The steps go from what can fail to what changes things: choose, read, ask about saving, apply.
// Up to the apply step the user can still back out with the document's contents intact.
void COrvaneProgApp::OnFileImportSetup()
{
    COrvaneProgDoc* doc = Document();
    if (!doc) return;
    FileDialogRequest request;
    request.bOpen = true;
    request.strTitle = tr("Import Setup");
    request.filters = QStringList{tr("Standard MIDI File (*.mid *.midi)"), tr("Raw MIDI (*.syx)")};
    const QString path = AfxGetFileName(request);
    if (path.isEmpty()) return;
    // Read whole before anything changes, so that a bad file leaves the
    // document, the panel and the device as they were.
    CSetupImport setup;
    QString error;
    if (!setup.ReadFile(path, m_link.DeviceByte(), error)) {
        AfxMessageBox(error);
        return;
    }
    if (!doc->SaveModified()) return;
    setup.ApplyTo(*doc);
    // The restore chooses the port listed under the document's number: the
    // one chosen now, which the file cannot name.
    if (COrvaneProgView* view = View()) {
        const int entry = view->m_cbPort.GetCurSel();
        // Without a selection, or with an entry whose data is negative, the document keeps the
        // port number it has.
        if (entry >= 0 && view->m_cbPort.GetItemData(entry) >= 0) doc->m_nPort = view->m_cbPort.GetItemData(entry);
    }
    doc->ClearPathName();
    doc->SetTitle(QCoreApplication::translate("orv::CDocument", "Untitled"));
    // The port number is set before this call, so that the view works with it. The full initial
    // update is used here, unlike after a reading, where the device already holds the setup.
    if (CFormView* view = GetDocTemplate()->View()) view->OnInitialUpdate();
    // Set after the update, so that the imported setup counts as unsaved whatever the update did
    // to the flag.
    doc->SetModifiedFlag(true);
    AfxMessageBox(tr("Imported %1: %2.").arg(DisplayPath(path), setup.Report()), MB_OK | MB_ICONASTERISK);
}

void COrvaneProgApp::OnAppAbout()
{
    CAboutDialog about(m_pMainWnd);
    about.DoModal();
}

// The list has to exist before the profile is read into it and before a document can report a
// path. The four entries asked for in InitInstance match the four menu commands bound in
// BindCommands.
void COrvaneProgApp::LoadStdProfileSettings(int nMaxMRU)
{
    m_pRecentFileList = std::make_unique<CRecentFileList>(ID_FILE_MRU_FILE1, QStringLiteral("Recent File List"),
                                                          QStringLiteral("File%1"), nMaxMRU);
    if (auto profile = OpenProfile()) m_pRecentFileList->ReadList(*profile);
    // The sink is shared by all documents and captures this object, so the destructor sets it back
    // to null.
    CDocument::SetRecentFileSink([this](const QString& path) { AddToRecentFileList(path); });
    CWinApp::LoadStdProfileSettings(nMaxMRU);
}

void COrvaneProgApp::SaveStdProfileSettings()
{
    {
        // Locals are destroyed in reverse order: the lock is released first, then the profile
        // goes, then the write scope ends. The inner block makes this happen before the base class
        // saves its own settings.
        const CProfileWrite writing;
        auto profile = OpenProfile();
        CProfileLock lock;
        if (profile && m_pRecentFileList && LockProfile(*profile, lock)) m_pRecentFileList->MergeList(*profile);
    }
    CWinApp::SaveStdProfileSettings();
}

void COrvaneProgApp::AddToRecentFileList(const QString& path)
{
    if (!m_pRecentFileList) return;
    m_pRecentFileList->Add(path);
    // The menu is updated before writing, so that the new entry shows even when the profile cannot
    // be opened or locked.
    UpdateRecentFileMenu();
    WriteRecentFileList();
}

void COrvaneProgApp::WriteRecentFileList()
{
    // Written at each change, so that a program that is killed loses none,
    // and merged with what other programs on the profile wrote.
    if (!m_pRecentFileList || !m_pRecentFileList->HasChanges()) return;
    {
        const CProfileWrite writing;
        auto profile = OpenProfile();
        CProfileLock lock;
        // Without the lock nothing is merged or written. The list in memory keeps the entry, and
        // SaveStdProfileSettings tries the merge again.
        if (!profile || !LockProfile(*profile, lock)) return;
        m_pRecentFileList->MergeList(*profile);
    }
    // The merge may have brought in entries from other programs, so the menu is rebuilt from the
    // merged list.
    UpdateRecentFileMenu();
}

void COrvaneProgApp::UpdateRecentFileMenu()
{
    // Before the frame exists there is nothing to update; the frame factory fills the menu when it
    // makes one.
    if (m_pRecentFileList && MainFrame()) m_pRecentFileList->UpdateMenu(MainFrame());
}

void COrvaneProgApp::OnOpenRecentFile(int index)
{
    if (!m_pRecentFileList || index < 0 || index >= m_pRecentFileList->GetSize()) return;
    const QString path = (*m_pRecentFileList)[index];
    if (path.isEmpty()) return;
    // The save prompt is asked here, so that a cancelled prompt keeps the
    // entry while a file that fails to load loses it. The flag is cleared for
    // the open (no second prompt) and put back when the load fails.
    CDocument* doc = GetDocument();
    bool bWasModified = false;
    // Absolute paths are compared, so a relative and an absolute spelling of one file count as the
    // same. For the file that is already open no prompt is asked here.
    if (doc && QFileInfo(doc->GetPathName()).absoluteFilePath() != QFileInfo(path).absoluteFilePath()) {
        if (!doc->SaveModified()) return;
        // The flag can still be set after a prompt that was passed, as when the user declines to
        // save. It is remembered so that a failed load leaves the unsaved document marked as such.
        bWasModified = doc->IsModified();
        doc->SetModifiedFlag(false);
    }
    if (!OpenDocumentFile(path)) {
        if (doc) doc->SetModifiedFlag(bWasModified);
        m_pRecentFileList->Remove(path);
        UpdateRecentFileMenu();
        WriteRecentFileList();
    }
}

// Built anew from the template's strings for both registering and unregistering, so the two
// describe the same type. Without a template the type fields stay empty, while the program path
// and icons are still filled in.
CShellRegistration COrvaneProgApp::ShellRegistration() const
{
    ShellFileType type;
    if (const CSingleDocTemplate* docTemplate = GetDocTemplate()) {
        type.strTypeId = docTemplate->GetDocString(CSingleDocTemplate::regFileTypeId);
        type.strTypeName = docTemplate->GetDocString(CSingleDocTemplate::regFileTypeName);
        type.strExtension = docTemplate->GetDocString(CSingleDocTemplate::filterExt);
        type.strAppTitle = docTemplate->GetDocString(CSingleDocTemplate::windowTitle);
    }
    type.strDesktopId = ProgramIdentity().strDesktopId;
    type.strProgramPath = QCoreApplication::applicationFilePath();
    type.strAppIcon = QStringLiteral(":/icons/orvaneprog.png");
    type.strDocumentIcon = QStringLiteral(":/icons/orvaneprog-document.png");
    return CShellRegistration(type);
}

// The socket is named after the executable without its last suffix, so "prog.bin" gives "prog". If
// Listen fails, because another running copy holds the name for instance, the program still starts
// but does not serve requests itself.
void COrvaneProgApp::EnableShellOpen()
{
    m_pOpenRequests = std::make_unique<COpenRequestServer>();
    const QString baseName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    m_pOpenRequests->Listen(COpenRequestServer::ServerName(baseName));
}

void COrvaneProgApp::RegisterShellFileTypes(bool)
{
    // A template without a file type identifier has no type to register, so the desktop entry is
    // left alone as well.
    if (!GetDocTemplate() || GetDocTemplate()->GetDocString(CSingleDocTemplate::regFileTypeId).isEmpty()) return;
    CShellRegistration registration = ShellRegistration();
    // The window belongs to the entry it was registered under.
    QGuiApplication::setDesktopFileName(registration.DesktopId());
    registration.Register();
}

// The description comes from the template, so without one the file type step is skipped and the
// base class still does its part.
bool COrvaneProgApp::Unregister()
{
    if (GetDocTemplate()) ShellRegistration().Unregister();
    return CWinApp::Unregister();
}

// The unchecked cast rests on the template's factory, which makes a COrvaneProgDoc. A null
// document stays null, so callers have to test the result.
COrvaneProgDoc* COrvaneProgApp::Document() const { return static_cast<COrvaneProgDoc*>(GetDocument()); }

// Null while there is no template or no view, which is why callers in callbacks test it each time.
COrvaneProgView* COrvaneProgApp::View() const
{
    return GetDocTemplate() ? static_cast<COrvaneProgView*>(GetDocTemplate()->View()) : nullptr;
}

// Null until the template has made its frame; the cast relies on the frame factory making a
// CMainFrame.
CMainFrame* COrvaneProgApp::MainFrame() const
{
    return GetDocTemplate() ? static_cast<CMainFrame*>(GetDocTemplate()->Frame()) : nullptr;
}

}  // namespace orv

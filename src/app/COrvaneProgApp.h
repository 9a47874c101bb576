// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CWinApp.h"
#include "DeviceLink.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace orv {

class CDeviceIdMenu;
class CDeviceReading;
class CDeviceStatus;
class CFindDeviceDialog;
class CInputPortMenu;
class CInputPump;
class CMainFrame;
class CMidiStartup;
class COpenRequestServer;
class COrvaneProgDoc;
class COrvaneProgView;
class CRecentFileList;
class CShellRegistration;

// The application: start-up in its order, the commands of menu and
// accelerators, the About box, and the shell's services: the recent-file
// list, the file-type registration and open requests from other processes.
class COrvaneProgApp : public CWinApp {
    Q_DECLARE_TR_FUNCTIONS(orv::COrvaneProgApp)
public:
    // arguments: the whole command line, the program's name first.
    explicit COrvaneProgApp(QStringList arguments);
    ~COrvaneProgApp() override;

    // Opens the MIDI system once the window is shown (not owned, outlives
    // the application): the window maps first, then the output goes into
    // the device link and the panel lists the ports and sends its start
    // messages. Without one the output installed in the link is used from
    // the first initial update on.
    void SetMidiStartup(CMidiStartup* startup) { m_pMidiStartup = startup; }
    // The device: the output, the device byte (read from the settings at
    // start) and the pacing, handed to the document, the panel and the
    // Device ID menu.
    CDeviceLink& DeviceLink() { return m_link; }

    bool InitInstance() override;
    int ExitInstance() override;
    void OnAppAbout();
    // File > Export Setup...: the messages that restoring the document
    // sends, written as a Standard MIDI File or as raw MIDI.
    void OnFileExportSetup();
    // File > Import Setup...: a setup read from a Standard MIDI File or raw
    // MIDI becomes a new, modified, untitled document, shown and sent as an
    // opened file is, and a box says what was taken and left aside. The
    // port stays the one chosen; a file that cannot be read changes nothing.
    void OnFileImportSetup();

    // Also creates and reads the recent-file list of nMaxMRU entries.
    void LoadStdProfileSettings(int nMaxMRU = 4) override;
    void SaveStdProfileSettings() override;
    // Removes the file-type registration, then the profile.
    bool Unregister() override;
    // Listens for open requests under the executable's base name.
    void EnableShellOpen();
    void RegisterShellFileTypes(bool bCompat);
    void AddToRecentFileList(const QString& path);
    // Opens entry index (0 to 3) as File Open does; an entry whose file fails
    // to open or load leaves the list.
    void OnOpenRecentFile(int index);

    COrvaneProgDoc* Document() const;
    COrvaneProgView* View() const;
    CMainFrame* MainFrame() const;
    CRecentFileList* RecentFileList() const { return m_pRecentFileList.get(); }
    COpenRequestServer* OpenRequestServer() const { return m_pOpenRequests.get(); }
    // File > Device ID; its choice is kept in the settings as "Settings/DeviceId".
    CDeviceIdMenu* DeviceIdMenu() const { return m_pDeviceIdMenu; }
    // Device > Input Port; its choice is kept as "Settings/InputPort".
    CInputPortMenu* InputPortMenu() const { return m_pInputPortMenu; }
    // The status bar's part that follows the device.
    CDeviceStatus* DeviceStatus() const { return m_pDeviceStatus; }
    CInputPump& InputPump() { return *m_pInputPump; }
    // Device > Find Device...: the dialog of the search, made on first use.
    void OnDeviceFind();
    CFindDeviceDialog* FindDeviceDialog() const { return m_pFindDialog; }
    // Device > Get Setup from Device: the module's setup read back becomes a
    // new, modified, untitled document, sent nowhere, and a box reports it.
    void OnDeviceGetSetup();
    // Device > Verify Setup: the module's setup compared with the document.
    void OnDeviceVerify();
    CDeviceReading* DeviceReading() const { return m_pReading.get(); }
    // Device > Follow Input: what arrives on the input and means something
    // to the panel changes it, sent nowhere; off by default, kept as
    // "Settings/FollowInput".
    void OnDeviceFollow();
    bool IsFollowingInput() const { return m_nFollowListener != 0; }
    // View > Status Bar: shown or hidden, kept as "Settings/StatusBar".
    void OnViewStatusBar();
    // The document type as the template names it, for this executable.
    CShellRegistration ShellRegistration() const;

private:
    void BindCommands(CMainFrame* frame);
    // The Device and View menus' parts and the status bar.
    void SetUpDevice(CMainFrame* frame);
    void UpdateRecentFileMenu();
    void WriteRecentFileList();

    QStringList m_arguments;
    CDeviceLink m_link;
    CMidiStartup* m_pMidiStartup = nullptr;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
    std::unique_ptr<COpenRequestServer> m_pOpenRequests;
    CDeviceIdMenu* m_pDeviceIdMenu = nullptr;  // owned by the frame
    CInputPortMenu* m_pInputPortMenu = nullptr;  // owned by the frame
    CDeviceStatus* m_pDeviceStatus = nullptr;    // owned by the status bar
    CFindDeviceDialog* m_pFindDialog = nullptr;  // owned by the frame
    std::unique_ptr<CInputPump> m_pInputPump;
    std::unique_ptr<CDeviceReading> m_pReading;  // the last reading of the device
    std::unique_ptr<class CSetupFollower> m_pFollower;
    int m_nFollowListener = 0;
    void SetFollowing(bool follow);
    // Starts a reading of the chosen pair; false, said in a box, when a port
    // is missing.
    bool StartReading(std::function<void(CDeviceReading&)> done);
};

}  // namespace orv

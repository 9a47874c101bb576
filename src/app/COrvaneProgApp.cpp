#include "COrvaneProgApp.h"

#include "AppResources.h"
#include "CAboutDialog.h"
#include "CMainFrame.h"
#include "CSingleDocTemplate.h"
#include "OrvaneProgDoc.h"
#include "OrvaneProgView.h"

namespace orv {

COrvaneProgApp::COrvaneProgApp(QStringList arguments)
    : CWinApp(QString::fromLatin1(kAppTitle)), m_arguments(std::move(arguments))
{
}

bool COrvaneProgApp::InitInstance()
{
    auto* docTemplate = new CSingleDocTemplate(
        QString::fromLatin1(kDocTemplateString), [] { return new COrvaneProgDoc; },
        [] { return new COrvaneProgView; },
        [this](CFormView* view) {
            auto* frame = new CMainFrame;
            frame->Create(GetDocTemplate()->GetDocString(CSingleDocTemplate::windowTitle), MainMenu(),
                          MainAccelerators(), view);
            BindCommands(frame);
            return frame;
        });
    AddDocTemplate(docTemplate);

    CCommandLineInfo cmdInfo;
    ParseCommandLine(m_arguments, cmdInfo);
    if (!ProcessShellCommand(cmdInfo)) return false;

    m_pMainWnd->show();
    m_pMainWnd->raise();
    return true;
}

void COrvaneProgApp::BindCommands(CMainFrame* frame)
{
    frame->SetCommandHandler(ID_FILE_NEW, [this] { OnFileNew(); });
    frame->SetCommandHandler(ID_FILE_OPEN, [this] { OnFileOpen(); });
    frame->SetCommandHandler(ID_FILE_SAVE, [this] { OnFileSave(); });
    frame->SetCommandHandler(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
    frame->SetCommandHandler(ID_APP_EXIT, [frame] { frame->close(); });
    frame->SetCommandHandler(ID_APP_ABOUT, [this] { OnAppAbout(); });
}

void COrvaneProgApp::OnAppAbout()
{
    CAboutDialog about(m_pMainWnd);
    about.DoModal();
}

COrvaneProgDoc* COrvaneProgApp::Document() const { return static_cast<COrvaneProgDoc*>(GetDocument()); }

COrvaneProgView* COrvaneProgApp::View() const
{
    return GetDocTemplate() ? static_cast<COrvaneProgView*>(GetDocTemplate()->View()) : nullptr;
}

CMainFrame* COrvaneProgApp::MainFrame() const
{
    return GetDocTemplate() ? static_cast<CMainFrame*>(GetDocTemplate()->Frame()) : nullptr;
}

}  // namespace orv

#pragma once

#include "CWinApp.h"

#include <QStringList>

namespace orv {

class CMainFrame;
class COrvaneProgDoc;
class COrvaneProgView;

// The application: start-up in its order, the commands of menu and
// accelerators, the About box.
class COrvaneProgApp : public CWinApp {
public:
    // arguments: the whole command line, the program's name first.
    explicit COrvaneProgApp(QStringList arguments);

    bool InitInstance() override;
    void OnAppAbout();

    COrvaneProgDoc* Document() const;
    COrvaneProgView* View() const;
    CMainFrame* MainFrame() const;

private:
    void BindCommands(CMainFrame* frame);

    QStringList m_arguments;
};

}  // namespace orv

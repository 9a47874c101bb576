// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QMainWindow>

#include <functional>
#include <map>
#include <vector>

class QAction;
class QMenu;

namespace orv {

class CDocument;
class CStatusBar;
class CFormView;

// Window styles that the frame understands.
enum : unsigned {
    WS_MAXIMIZEBOX = 0x00010000,
    WS_MINIMIZEBOX = 0x00020000,
    WS_THICKFRAME = 0x00040000,
    WS_SYSMENU = 0x00080000,
    WS_CAPTION = 0x00C00000,
    FWS_ADDTOTITLE = 0x00008000,
    WS_OVERLAPPEDWINDOW = 0x00CF0000,
};

struct CREATESTRUCT {
    int x = 0, y = 0, cx = 0, cy = 0;
    unsigned style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE;
};

// A menu as data: items with their command ids. A null text is a separator;
// a disabled item stays greyed whatever handles its command. The texts are
// translated where shown, in the context of the frame's class
// (QT_TRANSLATE_NOOP("orv::CMainFrame", ...)).
struct MenuItemDef {
    const char* text;
    int id;
    bool bDisabled = false;
};
struct MenuDef {
    const char* title;
    std::vector<MenuItemDef> items;
};
struct AccelDef {
    QKeySequence key;
    int id;
};

// The main frame: a fixed or sizeable top-level window with a menu,
// accelerators, a caption made from its title and the document's, and one
// view filling its client area. Commands go to the handlers set on it.
class CFrameWnd : public QMainWindow {
    Q_OBJECT
public:
    CFrameWnd();

    virtual bool PreCreateWindow(CREATESTRUCT& cs);
    // Builds the window: styles, menu, accelerators, the view as client.
    bool Create(const QString& title, const std::vector<MenuDef>& menu, const std::vector<AccelDef>& accelerators,
                CFormView* view);

    void SetCommandHandler(int id, std::function<void()> handler);
    bool OnCmdMsg(int id);
    QAction* MenuAction(int id) const;
    QMenu* MenuOf(int id) const;
    // Puts submenu into the menu of the command afterId, right after it.
    void InsertMenuAfter(int afterId, QMenu* submenu);

    void SetActiveDocument(CDocument* document);
    void OnUpdateFrameTitle();
    const QString& GetTitle() const { return m_strTitle; }

    void RecalcLayout();
    // Gives the client area exactly the form's size. A frame that only
    // shrank would clip the form where the font makes it wider than the
    // frame's first size, hiding controls; so it grows as well.
    void FitClientTo(const QSize& formSize);
    void ActivateFrame();

    // The status bar below the view, made on first use; showing or hiding
    // it keeps the view's size and fits the window around both.
    CStatusBar* StatusBar();
    void ShowStatusBar(bool show);
    bool IsStatusBarShown() const;

    // Lets files be dropped on the window and on every control in it.
    void DragAcceptFiles(bool bAccept = true);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Opens each file in turn as File Open does; the last one stays open.
    // Runs after the drop has finished, since opening may ask questions.
    virtual void OnDropFiles(const QStringList& files);

private:
    CREATESTRUCT m_cs;
    QString m_strTitle;
    CDocument* m_pDocument = nullptr;
    CFormView* m_pView = nullptr;
    std::map<int, std::function<void()>> m_handlers;
    std::map<int, QAction*> m_actions;
    std::map<int, QMenu*> m_menuOf;
    bool m_bAcceptFiles = false;
    CStatusBar* m_pStatusBar = nullptr;
    QSize m_formSize;  // the view's size from the last FitClientTo
};

}  // namespace orv

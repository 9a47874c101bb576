// SPDX-License-Identifier: GPL-3.0-or-later
#include "CFrameWnd.h"

#include "CDocument.h"
#include "CFormView.h"
#include "CStatusBar.h"
#include "CWinApp.h"
#include "RegularFile.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QShortcut>
#include <QUrl>

#include <algorithm>

namespace orv {

namespace {

// Builds the main window from tables and routes what the user does in it. Create turns menu items
// and accelerators into actions and shortcuts that both end in OnCmdMsg, which looks the id up
// when it fires, so handlers may be set before or after Create. FitClientTo remembers the form's
// size, and the status bar methods refit the window from it. Dropped files go from the event
// filter through a queued call to OnDropFiles, which hands them to the application object.
QStringList DroppedFiles(const QMimeData* data)
{
    QStringList files;
    if (!data) return files;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) continue;
#ifdef Q_OS_UNIX
        // The URL holds the name's bytes; toLocalFile would replace those
        // that are no UTF-8.
        if (url.host().isEmpty()) {
            // The path stays fully encoded until here, so it is plain ASCII and "%FF" becomes the
            // single byte 0xFF for DecodeFileName.
            files << DecodeFileName(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
            continue;
        }
#endif
        files << url.toLocalFile();
    }
    return files;
}

}  // namespace

CFrameWnd::CFrameWnd() : QMainWindow(nullptr) {}

bool CFrameWnd::PreCreateWindow(CREATESTRUCT&) { return true; }

bool CFrameWnd::Create(const QString& title, const std::vector<MenuDef>& menu,
                       const std::vector<AccelDef>& accelerators, CFormView* view)
{
    m_strTitle = title;
    // Must come before the styles and geometry are read, since an override may change m_cs. False
    // ends Create before any menu or shortcut exists.
    if (!PreCreateWindow(m_cs)) return false;

    // CustomizeWindowHint drops the default decorations, so the window asks only for those whose
    // style bit is set below.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    if (m_cs.style & WS_CAPTION) flags |= Qt::WindowTitleHint;
    if (m_cs.style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (m_cs.style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
    if (m_cs.style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
    if (m_cs.cx > 0 && m_cs.cy > 0) setGeometry(m_cs.x, m_cs.y, m_cs.cx, m_cs.cy);

    for (const MenuDef& def : menu) {
        QMenu* popup = menuBar()->addMenu(QCoreApplication::translate(metaObject()->className(), def.title));
        for (const MenuItemDef& item : def.items) {
            if (!item.text) {
                popup->addSeparator();
                continue;
            }
            QString text = QCoreApplication::translate(metaObject()->className(), item.text);
            const int id = item.id;
            // "Open...\tCtrl+O": the shortcut is the accelerator's own key, shown by the menu beside
            // the item, so that the item's name (a screen reader's) is "Open..." alone. It only
            // shows there: the window's accelerator runs the command.
            const int tab = int(text.indexOf(QLatin1Char('\t')));
            // Where a command has several keys, the menu shows the first one in the table; each
            // key still gets its own shortcut below.
            const auto accel = std::find_if(accelerators.begin(), accelerators.end(),
                                            [id](const AccelDef& a) { return a.id == id; });
            QAction* action = popup->addAction(tab >= 0 && accel != accelerators.end() ? text.left(tab) : text);
            if (tab >= 0 && accel != accelerators.end()) {
                action->setShortcut(accel->key);
                // With a window-wide context the same key would exist twice in the window, and Qt
                // would treat it as ambiguous and trigger neither.
                action->setShortcutContext(Qt::WidgetShortcut);
            }
            action->setEnabled(!item.bDisabled);
            connect(action, &QAction::triggered, this, [this, id] { OnCmdMsg(id); });
            // If an id stands in the menus twice, both items run the command, but MenuAction and
            // MenuOf return the later one.
            m_actions[id] = action;
            m_menuOf[id] = popup;
        }
    }
    for (const AccelDef& accel : accelerators) {
        auto* shortcut = new QShortcut(accel.key, this);
        shortcut->setContext(Qt::WindowShortcut);
        const int id = accel.id;
        connect(shortcut, &QShortcut::activated, this, [this, id] { OnCmdMsg(id); });
    }

    m_pView = view;
    if (view) {
        view->SetParentFrame(this);
        setCentralWidget(view);
    }
    OnUpdateFrameTitle();
    return true;
}

void CFrameWnd::SetCommandHandler(int id, std::function<void()> handler) { m_handlers[id] = std::move(handler); }

bool CFrameWnd::OnCmdMsg(int id)
{
    auto it = m_handlers.find(id);
    // An empty handler counts as none, so setting one turns the command off again.
    if (it == m_handlers.end() || !it->second) return false;
    // The handler may replace itself (a recent-file entry that reopens the list).
    std::function<void()> handler = it->second;
    handler();
    return true;
}

QAction* CFrameWnd::MenuAction(int id) const
{
    auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

QMenu* CFrameWnd::MenuOf(int id) const
{
    auto it = m_menuOf.find(id);
    return it == m_menuOf.end() ? nullptr : it->second;
}

void CFrameWnd::InsertMenuAfter(int afterId, QMenu* submenu)
{
    QMenu* parent = MenuOf(afterId);
    if (!parent) return;
    const QList<QAction*> actions = parent->actions();
    const int at = int(actions.indexOf(MenuAction(afterId)));
    // With items Open, Save and Exit, inserting after Open gives index 0 and so goes before Save.
    // After Exit there is no next item, and a null before appends.
    QAction* before = at >= 0 && at + 1 < actions.size() ? actions[at + 1] : nullptr;
    parent->insertMenu(before, submenu);
}

void CFrameWnd::SetActiveDocument(CDocument* document)
{
    m_pDocument = document;
    if (document) document->onTitleChanged = [this] { OnUpdateFrameTitle(); };
    OnUpdateFrameTitle();
}

void CFrameWnd::OnUpdateFrameTitle()
{
    QString caption = m_strTitle;
    // A frame titled "App" with a document titled "a.txt" shows "App - a.txt".
    if ((m_cs.style & FWS_ADDTOTITLE) && m_pDocument) caption += QStringLiteral(" - ") + m_pDocument->GetTitle();
    setWindowTitle(caption);
}

void CFrameWnd::RecalcLayout()
{
    if (layout()) layout()->activate();
}

void CFrameWnd::FitClientTo(const QSize& formSize)
{
    if (!m_pView) return;
    m_formSize = formSize;
    m_pView->setFixedSize(formSize);
    const int bar = IsStatusBarShown() ? m_pStatusBar->sizeHint().height() : 0;
    // A 400x300 form with a menu bar 22 high and a shown status bar 20 high gives 400x342.
    const QSize outer(formSize.width(), formSize.height() + menuBar()->sizeHint().height() + bar);
    if (m_cs.style & WS_THICKFRAME)
        resize(outer);
    else
        setFixedSize(outer);
}

CStatusBar* CFrameWnd::StatusBar()
{
    if (!m_pStatusBar) {
        m_pStatusBar = new CStatusBar(this);
        setStatusBar(m_pStatusBar);
        // The size is invalid until the first FitClientTo, so a bar made earlier leaves the
        // window's size alone.
        if (m_formSize.isValid()) FitClientTo(m_formSize);
    }
    return m_pStatusBar;
}

void CFrameWnd::ShowStatusBar(bool show)
{
    StatusBar()->setVisible(show);
    if (m_formSize.isValid()) FitClientTo(m_formSize);
}

// Asks isHidden, not isVisible: a bar switched on in a frame not yet on screen is not visible, but
// its height must already count.
bool CFrameWnd::IsStatusBarShown() const { return m_pStatusBar && !m_pStatusBar->isHidden(); }

void CFrameWnd::ActivateFrame()
{
    // show() alone would leave a minimized window minimized.
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

void CFrameWnd::closeEvent(QCloseEvent* event)
{
    if (m_pDocument && !m_pDocument->SaveModified()) {
        event->ignore();
        return;
    }
    event->accept();
}

void CFrameWnd::DragAcceptFiles(bool bAccept)
{
    m_bAcceptFiles = bAccept;
    setAcceptDrops(bAccept);
    // Controls that take dropped text (the edit boxes) would otherwise take
    // a dropped file's name as their text.
    if (bAccept) {
        // Reaches only the controls that exist now, so call this after the view is in place.
        // Turning acceptance off leaves the filters installed; eventFilter then passes everything
        // on.
        installEventFilter(this);
        for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    }
}

bool CFrameWnd::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_bAcceptFiles) return QMainWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // A drag without local files goes on to the control, so edit boxes still take dropped
        // text.
        if (DroppedFiles(drag->mimeData()).isEmpty()) break;
        // Copy, never move: a source that sees a move may delete its file.
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList files = DroppedFiles(drop->mimeData());
        if (files.isEmpty()) break;
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        // The list is captured by value because the mime data belongs to the drag and may be gone
        // when the queued call runs.
        QMetaObject::invokeMethod(this, [this, files] { OnDropFiles(files); }, Qt::QueuedConnection);
        return true;
    }
    default: break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void CFrameWnd::OnDropFiles(const QStringList& files)
{
    ActivateFrame();
    CWinApp* app = AfxGetApp();
    if (!app) return;
    // The result is not looked at, so a file that fails to open does not stop those after it.
    for (const QString& file : files) app->OpenDocumentFile(file);
}

}  // namespace orv

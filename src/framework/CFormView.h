// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CWnd.h"
#include "DialogTemplate.h"
#include "DialogUnits.h"
#include "Notify.h"

#include <QWidget>

#include <functional>
#include <map>
#include <vector>

class QPushButton;

namespace orv {

class CDocument;
class CFrameWnd;
class CFormView;

class CDataExchange {
public:
    CDataExchange(CFormView* view, bool saveAndValidate) : m_pView(view), m_bSaveAndValidate(saveAndValidate) {}
    CFormView* m_pView;
    bool m_bSaveAndValidate;  // true: from the controls into the members
};

// Binds a wrapper to the form's control with that id (the first exchange
// attaches it; later ones leave it).
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
// A list's selection index; -1 (or any index without an entry) is no selection.
void DDX_CBIndex(CDataExchange* pDX, int id, int& index);
// A check box: 0 clears, 1 checks; a value outside 0..2 clears the box and
// is itself replaced by 0.
void DDX_Check(CDataExchange* pDX, int id, int& value);

// A form view: a child window holding a form's controls, laid out in dialog
// units of the panel font, with the view's message map (control id,
// notification, handler).
class CFormView : public QWidget, public CNotifySink {
    Q_OBJECT
public:
    explicit CFormView(const DlgTemplate& form, QWidget* parent = nullptr);

    virtual void PreCreateWindow() {}
    virtual void DoDataExchange(CDataExchange* pDX);
    // The base initial update: one exchange towards the controls, then a repaint.
    virtual void OnInitialUpdate();
    bool UpdateData(bool saveAndValidate = true);

    QWidget* GetDlgItem(int id) const;
    template <class T> T* Item(int id) const { return qobject_cast<T*>(GetDlgItem(id)); }

    CDocument* GetDocument() const { return m_pDocument; }
    void SetDocument(CDocument* document) { m_pDocument = document; }
    CFrameWnd* GetParentFrame() const { return m_pFrame; }
    void SetParentFrame(CFrameWnd* frame) { m_pFrame = frame; }

    // The form's size in pixels.
    QSize FormSize() const { return m_formSize; }
    const CDialogUnits& Units() const { return m_units; }
    // Resizes the frame so that its client area fits the form.
    void ResizeParentToFit();

    int OnNotify(const CNotification& notification) override;

protected:
    using Handler = std::function<int(const CNotification&)>;
    // The message map. An id of 0 serves that notification from any control.
    void OnCommand(int id, Notify code, std::function<void()> handler);
    void OnCommandRange(int first, int last, Notify code, std::function<void(int id)> handler);
    void OnDeltaPos(int id, std::function<int(const NMUPDOWN&)> handler);
    void OnScroll(Notify code, std::function<void(const CNotification&)> handler);

    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Entry {
        int first;
        int last;
        Notify code;
        Handler handler;
    };
    std::vector<Entry> m_map;
    std::map<int, QWidget*> m_items;
    CDialogUnits m_units;
    QSize m_formSize;
    QPushButton* m_pDefault = nullptr;
    CDocument* m_pDocument = nullptr;
    CFrameWnd* m_pFrame = nullptr;
};

// A text of the template in the user's language, by the template's context.
QString FormText(const DlgTemplate& form, const char* text);
// Creates the controls of a template as children of parent; returns them by id.
std::map<int, QWidget*> CreateControls(const DlgTemplate& form, const CDialogUnits& units, QWidget* parent,
                                       CNotifySink* sink, QPushButton** defaultButton);

}  // namespace orv

/*
 * Turns the signals of Qt widgets into notifications with a control id, and gives the program
 * handles that act on those widgets. A user's action reaches a widget's signal, which builds a
 * CNotification and passes it through CControl::Send to the sink. In the other direction a handle
 * casts its m_hWnd to the widget type it expects and does nothing, or returns a default, when that
 * fails. Program writes through the handles stay silent, by a quiet flag or by listening only to
 * user signals, except for edit box text, which notifies at once.
 */
#include "Controls.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

namespace {
// Leaves the id alone, because Send fills it in.
CNotification Note(Notify code)
{
    CNotification n;
    n.code = code;
    return n;
}
}  // namespace

// Stamps this control's id on its own copy and hands back the sink's answer. Without a sink the
// answer is 0, which CUpDown::Step takes as consent.
int CControl::Send(CNotification notification)
{
    notification.id = m_nId;
    return m_pSink ? m_pSink->OnNotify(notification) : 0;
}

CEditBox::CEditBox(int id, Style style, QWidget* parent) : QLineEdit(parent), CControl(id)
{
    switch (style) {
    case Display:
        setReadOnly(true);
        setAlignment(Qt::AlignCenter);
        setFocusPolicy(Qt::NoFocus);
        break;
    case Number:
        // The pattern also accepts an empty entry, so a user can clear the field. It limits typing
        // only: text set by the program does not pass through the validator, and a reader must
        // still cope with empty or other text.
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
        setFocusPolicy(Qt::StrongFocus);
        break;
    case Plain: break;
    }
    // Covers typing and other edits; a write by SetText is muted here because that method sends
    // its own notification.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_bWriting) Send(Note(Notify::Change));
    });
}

// Sends exactly one Change for a write, even when the text stays the same. Writing "5" over "5"
// makes Qt emit no textChanged, yet the sink still hears of it. The flag keeps a real change from
// being reported twice, and it is cleared before Send so that edits made by the sink are noticed.
void CEditBox::SetText(const QString& text)
{
    m_bWriting = true;
    setText(text);
    m_bWriting = false;
    Send(Note(Notify::Change));
}

CPushButtonCtl::CPushButtonCtl(int id, const QString& caption, QWidget* parent)
    : QPushButton(caption, parent), CControl(id)
{
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPushButton::clicked, this, [this] { Send(Note(Notify::Clicked)); });
}

CSlotButton::CSlotButton(int id, const QString& caption, QWidget* parent)
    : QPushButton(caption, parent), CControl(id)
{
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt has already toggled the checkable button when clicked arrives, so a click on the selected
    // one has just released it; setChecked(true) puts it back.
    connect(this, &QPushButton::clicked, this, [this] {
        // A radio button: a click selects, never releases, and releases the others.
        setChecked(true);
        // Slot buttons directly under the same parent form one group; those in nested containers
        // are left alone. setChecked emits no clicked, so releasing the others sends nothing for
        // them.
        if (parentWidget()) {
            for (CSlotButton* other : parentWidget()->findChildren<CSlotButton*>(QString(), Qt::FindDirectChildrenOnly))
                if (other != this) other->setChecked(false);
        }
        // Sent last, so the sink finds the group already settled.
        Send(Note(Notify::Clicked));
    });
}

CCheckBoxCtl::CCheckBoxCtl(int id, const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent), CControl(id)
{
    setFocusPolicy(Qt::StrongFocus);
    // clicked, unlike toggled, is not emitted by setChecked, so CButton::SetCheck does not notify.
    connect(this, &QCheckBox::clicked, this, [this] { Send(Note(Notify::Clicked)); });
}

CDropList::CDropList(int id, QWidget* parent) : QComboBox(parent), CControl(id)
{
    setEditable(false);
    setFocusPolicy(Qt::StrongFocus);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // activated comes from a user's choice, also when the same entry is picked again, and not from
    // setCurrentIndex.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this] { Send(Note(Notify::SelChange)); });
}

void CDropList::showPopup()
{
    // Sent before the list opens, so that a sink which refills the entries does so before they are
    // shown.
    Send(Note(Notify::DropDown));
    QComboBox::showPopup();
}

CTrackBar::CTrackBar(int id, Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent), CControl(id)
{
    setFocusPolicy(Qt::StrongFocus);
    setTickPosition(QSlider::NoTicks);
    // Qt emits actionTriggered before it applies the new value, so the action is on record when
    // valueChanged needs it to pick a scroll code.
    connect(this, &QSlider::actionTriggered, this, [this](int action) { m_nLastAction = action; });
    // Example: on a vertical slider the Up key gives SliderSingleStepAdd and so SB_LINEUP, while
    // the same action on a horizontal one is SB_LINEDOWN. Drags and changes without a listed
    // action are reported as SB_THUMBTRACK.
    connect(this, &QSlider::valueChanged, this, [this] {
        if (m_bQuiet) return;
        const bool vertical = QSlider::orientation() == Qt::Vertical;
        int code = SB_THUMBTRACK;
        switch (m_nLastAction) {
        // Vertically, a step up in Qt's value is a step up the screen.
        case SliderSingleStepAdd: code = vertical ? SB_LINEUP : SB_LINEDOWN; break;
        case SliderSingleStepSub: code = vertical ? SB_LINEDOWN : SB_LINEUP; break;
        case SliderPageStepAdd: code = vertical ? SB_PAGEUP : SB_PAGEDOWN; break;
        case SliderPageStepSub: code = vertical ? SB_PAGEDOWN : SB_PAGEUP; break;
        case SliderToMinimum: code = vertical ? SB_BOTTOM : SB_TOP; break;
        case SliderToMaximum: code = vertical ? SB_TOP : SB_BOTTOM; break;
        default: break;
        }
        // Forgets the action, so that a later change which has none is not reported as a repeated
        // step.
        m_nLastAction = 0;
        Notify(code);
    });
    // Closes a drag: after the SB_THUMBTRACK notifications the sink gets one SB_THUMBPOSITION on
    // release.
    connect(this, &QSlider::sliderReleased, this, [this] {
        if (!m_bQuiet) Notify(SB_THUMBPOSITION);
    });
}

void CTrackBar::Notify(int scrollCode)
{
    CNotification n;
    // Before "::" only types and namespaces are looked up, so Notify::VScroll finds the
    // enumeration in spite of this method's name.
    n.code = orientation() == Qt::Vertical ? Notify::VScroll : Notify::HScroll;
    n.nScrollCode = scrollCode;
    n.pSource = this;
    Send(n);
}

// Qt's vertical slider has its minimum at the bottom; the trackbar position
// counts from the top, so it is the mirror of Qt's value.
// The arithmetic is done in 64 bits on a position clamped to the range, so
// that any stored value (a file holds any 32-bit number) maps into it.
int CTrackBar::Position() const
{
    if (orientation() != Qt::Vertical) return value();
    // Example: in the range 0 to 127 the value 100 is position 27. The sum is widened first
    // because minimum plus maximum can exceed an int.
    return static_cast<int>(qint64(minimum()) + maximum() - value());
}

// Moves the slider without notifying. The mirror is its own inverse, so the formula of Position
// serves here too: in 0 to 127, position 27 gives the value 100, and position 500 is clamped to
// 127 and gives 0.
void CTrackBar::SetPosQuiet(int position)
{
    const int clamped = qBound(minimum(), position, maximum());
    m_bQuiet = true;
    setValue(orientation() == Qt::Vertical ? static_cast<int>(qint64(minimum()) + maximum() - clamped) : clamped);
    m_bQuiet = false;
}

// Keeps the position, not Qt's value, across a range change, and so reads it before setRange.
// Vertically, value 8 in 0 to 10 is position 2; with 0 to 20 an untouched value would become
// position 12, so SetPosQuiet writes 18 instead. qBound needs minimum to be no greater than
// maximum.
void CTrackBar::SetRangeQuiet(int minimum, int maximum)
{
    const int position = Position();
    m_bQuiet = true;
    setRange(minimum, maximum);
    m_bQuiet = false;
    SetPosQuiet(qBound(minimum, position, maximum));
}

CUpDown::CUpDown(int id, QWidget* parent) : QWidget(parent), CControl(id)
{
    setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pUp = new QToolButton(this);
    m_pDown = new QToolButton(this);
    for (QToolButton* b : {m_pUp, m_pDown}) {
        // Without focus of their own, the buttons leave it in the entry while they are clicked.
        b->setFocusPolicy(Qt::NoFocus);
        // Holding a button down repeats clicked, and with it Step.
        b->setAutoRepeat(true);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(b);
    }
    m_pUp->setArrowType(Qt::UpArrow);
    m_pDown->setArrowType(Qt::DownArrow);
    connect(m_pUp, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(m_pDown, &QToolButton::clicked, this, [this] { Step(-1); });
}

// Both geometries are relative to a parent, so the two widgets must share one, and buddy must not
// be null. Example: an entry at x 100, 40 wide, with an up-down at 80, 20 wide, gives a total of
// 60: the up-down takes 80 to 100 and the entry the remaining 40.
void CUpDown::AttachBuddy(QLineEdit* buddy)
{
    m_pBuddy = buddy;
    // The pair fills the entry's rectangle widened to the left over the
    // up-down's own, so that the entry keeps room for four digits.
    const QRect entry = buddy->geometry();
    // An up-down with no width yet starts at the entry's left edge, as wide as the entry is high,
    // and takes its room from the entry.
    const QRect own = geometry().width() > 0 ? geometry() : QRect(entry.topLeft(), QSize(entry.height(), 0));
    const int left = qMin(entry.left(), own.left());
    // QRect::right() is the last column inside the rectangle, hence the + 1.
    const int total = entry.right() + 1 - left;
    // Leaves the entry at least half of the total.
    const int width = qMin(own.width(), total / 2);
    setGeometry(left, entry.y(), width, entry.height());
    buddy->setGeometry(left + width, entry.y(), total - width, entry.height());
    // Lets eventFilter see the entry's arrow keys.
    buddy->installEventFilter(this);
}

void CUpDown::SetRange(int minimum, int maximum)
{
    m_nMin = minimum;
    m_nMax = maximum;
    // Pulls the current position into the new range without notifying.
    m_nPos = qBound(qMin(m_nMin, m_nMax), m_nPos, qMax(m_nMin, m_nMax));
}

void CUpDown::SetPos(int position)
{
    m_nPos = qBound(qMin(m_nMin, m_nMax), position, qMax(m_nMin, m_nMax));
}

// Asks first, then moves. The ends wrap: in 1 to 4, a step of +1 from 4 makes 5 and becomes 1. The
// DeltaPos request carries the old position and the raw delta, not the wrapped target, and a
// nonzero answer cancels the step. m_nPos changes between the two notifications, so the sink reads
// the old position during the first and the new one during the second. The entry's text is not
// written here.
void CUpDown::Step(int delta)
{
    int target = m_nPos + delta;
    if (target > m_nMax) target = m_nMin;
    if (target < m_nMin) target = m_nMax;
    CNotification request;
    request.code = Notify::DeltaPos;
    request.updown = {m_nPos, delta};
    if (Send(request) != 0) return;
    m_nPos = target;
    CNotification after;
    after.code = Notify::VScroll;
    after.nScrollCode = SB_THUMBPOSITION;
    after.pSource = this;
    Send(after);
}

bool CUpDown::eventFilter(QObject* watched, QEvent* event)
{
    // Up and Down in the entry act as the buttons do, and returning true keeps the entry from
    // handling them as well. While the up-down is disabled the keys go through to the entry.
    if (watched == m_pBuddy && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? +1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CUpDown::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Each button gets half the height, and its arrow half of that area: at 20 by 40 the icon size
    // is 10 by 10.
    const QSize half(width(), height() / 2);
    m_pUp->setIconSize(half / 2);
    m_pDown->setIconSize(half / 2);
}

void CUpDown::SetAccessibleNames(const QString& what)
{
    // The buttons show arrows and no text, so assistive tools depend on these names.
    setAccessibleName(what + QStringLiteral(" up-down"));
    m_pUp->setAccessibleName(what + QStringLiteral(" up"));
    m_pDown->setAccessibleName(what + QStringLiteral(" down"));
}

// A dotted frame inside the control while it holds the keyboard focus, as
// the style draws none on a default button: its default frame is the same
// as its focus frame.
void PaintFocusCue(QWidget* control)
{
    // Qt sets this window attribute when the focus moves by keyboard, so a button focused by the
    // mouse gets no frame.
    if (!control->hasFocus() || !control->window()->testAttribute(Qt::WA_KeyboardFocusChange)) return;
    QPainter painter(control);
    QPen pen(control->palette().color(QPalette::ButtonText), 1, Qt::DotLine);
    painter.setPen(pen);
    // A sixth of the shorter side, but at least 2: a button of 80 by 24 gets 4. The further -1
    // below offsets drawRect, which with a one-pixel pen reaches one pixel past the rectangle's
    // width and height.
    const int inset = qMax(2, qMin(control->width(), control->height()) / 6);
    painter.drawRect(control->rect().adjusted(inset, inset, -inset - 1, -inset - 1));
}

void CPushButtonCtl::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    // Drawn after the base class, or the button's face would cover it.
    PaintFocusCue(this);
}

// --- Wrappers

void CWnd::SetWindowText(const QString& text)
{
    // CEditBox precedes its base QLineEdit so that its write goes through SetText and always
    // notifies.
    if (auto* edit = qobject_cast<CEditBox*>(m_hWnd))
        edit->SetText(text);
    else if (auto* line = qobject_cast<QLineEdit*>(m_hWnd))
        line->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(m_hWnd))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(m_hWnd))
        label->setText(text);
    else if (m_hWnd)
        m_hWnd->setWindowTitle(text);
}

QString CWnd::GetWindowText() const
{
    if (auto* line = qobject_cast<QLineEdit*>(m_hWnd)) return line->text();
    if (auto* button = qobject_cast<QAbstractButton*>(m_hWnd)) return button->text();
    if (auto* label = qobject_cast<QLabel*>(m_hWnd)) return label->text();
    if (auto* combo = qobject_cast<QComboBox*>(m_hWnd)) return combo->currentText();
    return m_hWnd ? m_hWnd->windowTitle() : QString();
}

void CWnd::ShowWindow(int command)
{
    if (m_hWnd) m_hWnd->setVisible(command != SW_HIDE);
}

int CWnd::GetDlgCtrlID() const
{
    // A widget such as a plain label has no CControl part and gives 0.
    auto* control = dynamic_cast<CControl*>(m_hWnd);
    return control ? control->GetDlgCtrlID() : 0;
}

void CButton::SetCheck(int check)
{
    // Only the click handler of CSlotButton releases the neighbours, so checking a slot button
    // here leaves the others as they are.
    if (auto* button = qobject_cast<QAbstractButton*>(m_hWnd)) button->setChecked(check == BST_CHECKED);
}

int CButton::GetCheck() const
{
    auto* button = qobject_cast<QAbstractButton*>(m_hWnd);
    return button && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

namespace {
QComboBox* Combo(QWidget* w) { return qobject_cast<QComboBox*>(w); }
}

int CComboBox::AddString(const QString& text)
{
    QComboBox* c = Combo(m_hWnd);
    if (!c) return -1;
    // Qt selects the first entry added to an empty combo box; restoring the index, then -1, undoes
    // that.
    const int keep = c->currentIndex();
    c->addItem(text);
    c->setCurrentIndex(keep);  // adding never selects
    return c->count() - 1;
}

void CComboBox::ResetContent()
{
    if (QComboBox* c = Combo(m_hWnd)) c->clear();
}

int CComboBox::GetCount() const { return Combo(m_hWnd) ? Combo(m_hWnd)->count() : 0; }

int CComboBox::GetCurSel() const { return Combo(m_hWnd) ? Combo(m_hWnd)->currentIndex() : -1; }

int CComboBox::SetCurSel(int index)
{
    QComboBox* c = Combo(m_hWnd);
    if (!c) return -1;
    // An index outside the list clears the selection and returns -1, so -1 can be passed on
    // purpose to select nothing.
    if (index < 0 || index >= c->count()) {
        c->setCurrentIndex(-1);
        return -1;
    }
    c->setCurrentIndex(index);
    return index;
}

int CComboBox::SetItemData(int index, int data)
{
    QComboBox* c = Combo(m_hWnd);
    if (!c || index < 0 || index >= c->count()) return -1;
    c->setItemData(index, data);
    return 0;
}

int CComboBox::GetItemData(int index) const
{
    QComboBox* c = Combo(m_hWnd);
    if (!c || index < 0 || index >= c->count()) return -1;
    // An entry without data reads as 0. A stored -1 cannot be told from the failure result.
    return c->itemData(index).toInt();
}

namespace {
CTrackBar* Track(QWidget* w) { return qobject_cast<CTrackBar*>(w); }
}

void CSliderCtrl::SetRange(int minimum, int maximum, bool)
{
    if (CTrackBar* t = Track(m_hWnd)) t->SetRangeQuiet(minimum, maximum);
}

void CSliderCtrl::SetRangeMin(int minimum, bool)
{
    // A minimum above the present maximum takes the maximum along: 0 to 10 with a new minimum of
    // 20 becomes 20 to 20.
    if (CTrackBar* t = Track(m_hWnd)) t->SetRangeQuiet(minimum, qMax(minimum, t->maximum()));
}

void CSliderCtrl::SetRangeMax(int maximum, bool)
{
    // Likewise downwards: 5 to 10 with a new maximum of 3 becomes 3 to 3.
    if (CTrackBar* t = Track(m_hWnd)) t->SetRangeQuiet(qMin(maximum, t->minimum()), maximum);
}

void CSliderCtrl::SetPos(int position)
{
    if (CTrackBar* t = Track(m_hWnd)) t->SetPosQuiet(position);
}

int CSliderCtrl::GetPos() const
{
    // Counted from the top on a vertical slider, so it can differ from the widget's value().
    if (CTrackBar* t = Track(m_hWnd)) return t->Position();
    return 0;
}

void CSliderCtrl::SetPageSize(int size)
{
    if (CTrackBar* t = Track(m_hWnd)) t->setPageStep(size);
}

void CSpinButtonCtrl::SetRange(int lower, int upper)
{
    if (auto* u = qobject_cast<CUpDown*>(m_hWnd)) u->SetRange(lower, upper);
}

void CSpinButtonCtrl::SetPos(int position)
{
    // Clamped to the range and silent; only Step notifies.
    if (auto* u = qobject_cast<CUpDown*>(m_hWnd)) u->SetPos(position);
}

int CSpinButtonCtrl::GetPos() const
{
    auto* u = qobject_cast<CUpDown*>(m_hWnd);
    return u ? u->Pos() : 0;
}

}  // namespace orv

// SPDX-License-Identifier: GPL-3.0-or-later
#include "CStatusBar.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace orv {

namespace {

// Builds a status bar and keeps its parts in step with what the caller reports. The constructor
// makes the widgets once, and the setters then only fill, show, hide or restyle them. Getters read
// text, progress and lit state back from the widgets, so there is no second copy to keep in step.
// Each activity light has its own one-shot timer: a flash lights it and starts the timer, whose
// timeout puts it out after 150 ms.
constexpr int kLightMs = 150;

QLabel* MakeLight(QWidget* parent, const QString& name)
{
    auto* light = new QLabel(parent);
    // A 10 pixel square with the 5 pixel corner radius that SetLit styles comes out as a round
    // light.
    light->setFixedSize(10, 10);
    light->setAccessibleName(name);
    return light;
}

}  // namespace

CStatusBar::CStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    // Without the grip the last light would touch the window's edge.
    setContentsMargins(0, 0, 6, 0);
    m_pIcon = new QLabel(this);
    m_pIcon->hide();
    m_pText = new QLabel(this);
    m_pText->setTextFormat(Qt::PlainText);
    m_pText->setMinimumWidth(1);
    // Ignored, with the minimum width of 1, keeps a long message from forcing the window wider;
    // the tooltip set in SetMessage still gives the full text.
    m_pText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    addWidget(m_pIcon);
    addWidget(m_pText, 1);
    m_pProgress = new QProgressBar(this);
    m_pProgress->setMaximumWidth(120);
    m_pProgress->setMaximumHeight(fontMetrics().height());
    // %v prints the value itself, here the count still to go, rather than a percentage.
    m_pProgress->setFormat(QStringLiteral("%v"));
    m_pProgress->hide();
    addWidget(m_pProgress);
    m_pCancel = new QPushButton(tr("Cancel"), this);
    m_pCancel->setMaximumHeight(fontMetrics().height() + 6);
    m_pCancel->hide();
    connect(m_pCancel, &QPushButton::clicked, this, [this] {
        // The handler may take the button away.
        if (std::function<void()> cancel = m_cancel) cancel();
    });
    addWidget(m_pCancel);
    m_pDevice = new QLabel(this);
    m_pDevice->setTextFormat(Qt::PlainText);
    addPermanentWidget(m_pDevice);
    m_pInLight = MakeLight(this, tr("MIDI in"));
    m_pOutLight = MakeLight(this, tr("MIDI out"));
    addPermanentWidget(m_pInLight);
    addPermanentWidget(m_pOutLight);
    SetLit(m_pInLight, false);
    SetLit(m_pOutLight, false);
    m_pInTimer = new QTimer(this);
    m_pOutTimer = new QTimer(this);
    for (QTimer* timer : {m_pInTimer, m_pOutTimer}) {
        timer->setSingleShot(true);
        timer->setInterval(kLightMs);
    }
    connect(m_pInTimer, &QTimer::timeout, this, [this] { SetLit(m_pInLight, false); });
    connect(m_pOutTimer, &QTimer::timeout, this, [this] { SetLit(m_pOutLight, false); });
}

void CStatusBar::SetMessage(const QString& text, Severity severity)
{
    m_severity = severity;
    m_pText->setText(text);
    m_pText->setToolTip(text);
    if (severity == Severity::Failure) {
        const int size = fontMetrics().height();
        m_pIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(size, size));
        m_pIcon->show();
        // Bold and red, on a light palette or a dark one.
        m_pText->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    } else {
        m_pIcon->hide();
        // Drops the failure style, or an Info message after a failure would stay red and bold.
        m_pText->setStyleSheet(QString());
    }
}

void CStatusBar::SetCancel(std::function<void()> cancel)
{
    m_cancel = std::move(cancel);
    // An empty std::function converts to false, so clearing the handler also hides the button.
    m_pCancel->setVisible(static_cast<bool>(m_cancel));
}

QString CStatusBar::Message() const { return m_pText->text(); }

void CStatusBar::SetProgress(int left, int total)
{
    // QProgressBar takes a range of 0 to 0 as a busy indicator, so a total of 0 becomes 0 to 1.
    // The range goes first because setValue ignores a value outside it.
    m_pProgress->setRange(0, total > 0 ? total : 1);
    m_pProgress->setValue(left);
    m_pProgress->show();
}

void CStatusBar::HideProgress() { m_pProgress->hide(); }

// Asks for the bar's own hidden flag, so the answer holds even while the window itself is not on
// screen.
bool CStatusBar::IsProgressShown() const { return !m_pProgress->isHidden(); }

int CStatusBar::ProgressLeft() const { return m_pProgress->value(); }

void CStatusBar::SetDeviceText(const QString& text)
{
    m_pDevice->setText(text);
    m_pDevice->setToolTip(text);
}

QString CStatusBar::DeviceText() const { return m_pDevice->text(); }

void CStatusBar::FlashIn()
{
    SetLit(m_pInLight, true);
    // Starting a running timer restarts it, so a stream of messages keeps the light on until 150
    // ms after the last one.
    m_pInTimer->start();
}

void CStatusBar::FlashOut()
{
    SetLit(m_pOutLight, true);
    m_pOutTimer->start();
}

bool CStatusBar::IsInLit() const { return m_pInLight->property("lit").toBool(); }
bool CStatusBar::IsOutLit() const { return m_pOutLight->property("lit").toBool(); }

void CStatusBar::SetLit(QLabel* light, bool lit)
{
    // The property is the state that IsInLit and IsOutLit read; the style sheet only draws it.
    light->setProperty("lit", lit);
    light->setStyleSheet(lit ? QStringLiteral("background: #20c020; border: 1px solid #106010; border-radius: 5px;")
                             : QStringLiteral("background: palette(mid); border: 1px solid palette(dark); border-radius: 5px;"));
}

}  // namespace orv

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStatusBar>

#include <functional>

class QLabel;
class QPushButton;
class QProgressBar;
class QTimer;

namespace orv {

// The frame's status bar: a message at the left (a failure with a warning
// icon and in the palette's warning colour, so that it is noticed), a
// progress bar while something goes out, and at the right end the device
// it talks to and two activity lights, for messages in and out.
class CStatusBar : public QStatusBar {
    Q_OBJECT
public:
    enum class Severity { Info, Failure };

    explicit CStatusBar(QWidget* parent = nullptr);

    // Stays until the next message.
    void SetMessage(const QString& text, Severity severity = Severity::Info);
    QString Message() const;
    bool IsFailure() const { return m_severity == Severity::Failure; }
    // Shows the bar with `left` of `total` still to go; Hide takes it away.
    void SetProgress(int left, int total);
    void HideProgress();
    bool IsProgressShown() const;
    int ProgressLeft() const;
    // A Cancel button beside the progress bar while something can be
    // cancelled; an empty handler takes it away.
    void SetCancel(std::function<void()> cancel);
    QPushButton* CancelButton() const { return m_pCancel; }
    // The permanent text at the right end.
    void SetDeviceText(const QString& text);
    QString DeviceText() const;
    // Lights the in or out light for a moment.
    void FlashIn();
    void FlashOut();
    bool IsInLit() const;
    bool IsOutLit() const;

private:
    void SetLit(QLabel* light, bool lit);

    QLabel* m_pIcon = nullptr;
    QLabel* m_pText = nullptr;
    QProgressBar* m_pProgress = nullptr;
    QPushButton* m_pCancel = nullptr;
    std::function<void()> m_cancel;
    QLabel* m_pDevice = nullptr;
    QLabel* m_pInLight = nullptr;
    QLabel* m_pOutLight = nullptr;
    QTimer* m_pInTimer = nullptr;
    QTimer* m_pOutTimer = nullptr;
    Severity m_severity = Severity::Info;
};

}  // namespace orv

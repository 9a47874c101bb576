// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IdentitySearch.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTimer;
class QTreeWidget;

namespace orv {

class CInputPump;
class CMidiOutput;

// Device > Find Device...: asks for the identity of the device behind each
// output port of the search and lists who answered, without holding the
// window (the search goes on from the event loop; Cancel ends it). A GS
// module's answer offers its device ID and its pair of ports.
class CFindDeviceDialog : public QDialog {
    Q_OBJECT
public:
    struct Callbacks {
        std::function<void(uint8_t deviceByte)> useDeviceId;
        std::function<void(const std::string& output, const std::string& input)> usePorts;
        // The search is over (found, nothing, cancelled): the input may
        // listen to the user's choice again.
        std::function<void()> finished;
    };

    // outputs are asked in turn; the input listens to listenTo meanwhile.
    CFindDeviceDialog(CMidiOutput& output, CInputPump& pump, std::vector<std::string> outputs,
                      std::vector<std::string> listenTo, Callbacks callbacks, QWidget* parent = nullptr);
    ~CFindDeviceDialog() override;

    void Start();
    void Cancel();
    bool IsSearching() const { return m_bSearching; }
    const std::vector<FoundDevice>& Found() const;
    QString StatusText() const;
    // Chooses a row as a click would.
    void SelectRow(int row);
    QPushButton* UseIdButton() const { return m_pUseId; }
    QPushButton* UsePortsButton() const { return m_pUsePorts; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Step();
    void AskCurrent();
    void Finish(bool cancelled);
    void UpdateButtons();

    CMidiOutput& m_output;
    CInputPump& m_pump;
    std::vector<std::string> m_outputs;
    std::vector<std::string> m_listenTo;
    Callbacks m_callbacks;
    std::unique_ptr<CIdentitySearch> m_pSearch;
    int m_nListener = 0;
    bool m_bSearching = false;
    CIdentitySearch::Clock::time_point m_tStart;
    CIdentitySearch::Clock::time_point m_tListenBound;

    QLabel* m_pStatus = nullptr;
    QTreeWidget* m_pList = nullptr;
    QPushButton* m_pUseId = nullptr;
    QPushButton* m_pUsePorts = nullptr;
    QPushButton* m_pAgain = nullptr;
    QPushButton* m_pClose = nullptr;
    QTimer* m_pTimer = nullptr;
};

}  // namespace orv

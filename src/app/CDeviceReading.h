// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GsSetupReader.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class QTimer;

namespace orv {

class CInputPump;
class CMidiOutput;

// Reads a module's setup from the window's event loop: each request of a
// CGsSetupReader sent on the output port in an open of its own, the answers
// taken from the input as they come (CInputPump), the waits on a timer;
// the window is never held up. done runs once, when every block is done or
// the reading was cancelled.
class CDeviceReading : public QObject {
    Q_OBJECT
public:
    CDeviceReading(CMidiOutput& output, CInputPump& pump, std::string port, uint8_t deviceByte,
                   std::chrono::milliseconds margin, std::function<void(CDeviceReading&)> done);
    ~CDeviceReading() override;

    void Start();
    void Cancel();
    bool IsRunning() const { return m_bRunning; }
    bool WasCancelled() const { return m_bCancelled; }
    const CGsSetupReader& Reader() const { return *m_pReader; }
    const std::string& Port() const { return m_strPort; }
    // Blocks done and in all, for the progress bar.
    std::size_t Done() const { return m_pReader->BlocksDone(); }
    std::size_t Total() const { return m_pReader->Readings().size(); }
    std::function<void()> onProgress;

private:
    void Step();
    void Finish();

    CMidiOutput& m_output;
    CInputPump& m_pump;
    std::string m_strPort;
    std::unique_ptr<CGsSetupReader> m_pReader;
    std::function<void(CDeviceReading&)> m_done;
    QTimer* m_pTimer = nullptr;
    int m_nListener = 0;
    bool m_bRunning = false;
    bool m_bCancelled = false;
};

}  // namespace orv

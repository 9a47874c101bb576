// SPDX-License-Identifier: GPL-3.0-or-later
// The linker: the thread that makes and removes the JACK output's own
// connections. jack_connect and jack_disconnect wait for the server's
// answer, and a new connection counts only from the cycle in whose graph
// it stands; here that waiting holds no caller. The caller queues its
// messages at once; the process callback holds them until the linker says
// their connection stands.
#include "JackSession.h"
#include "MidiLog.h"

#include <jack/jack.h>

#include <cerrno>
#include <mutex>
#include <string>
#include <utility>

namespace orv {

void CJackMidiOutput::Session::QueueLink(CLinkJob job)
{
    std::lock_guard<std::mutex> lock(jobMutex);
    if (bLinkerStop) return;
    jobs.push_back(std::move(job));
    jobQueued.notify_all();
    if (!linker.joinable()) linker = std::thread([this] { RunLinker(); });
}

void CJackMidiOutput::Session::StopLinker(bool join)
{
    std::thread ending;
    {
        std::lock_guard<std::mutex> lock(jobMutex);
        bLinkerStop = true;
        linkerStopping.store(true, std::memory_order_release);
        jobQueued.notify_all();
        if (join) ending = std::move(linker);
    }
    linkWait.signal.Post();
    if (ending.joinable()) ending.join();
}

void CJackMidiOutput::Session::RunLinker()
{
    for (;;) {
        CLinkJob job;
        {
            std::unique_lock<std::mutex> lock(jobMutex);
            jobQueued.wait(lock, [&] { return bLinkerStop || !jobs.empty(); });
            if (bLinkerStop) return;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        std::string reason;
        const bool made = ApplyLink(job, reason);
        {
            std::lock_guard<std::mutex> lock(jobMutex);
            if (!reason.empty()) linkReason = reason;
        }
        if (!made) failedEpoch.store(job.epoch, std::memory_order_relaxed);
        // Release: the process callback that sees this epoch sees the
        // failure and the target above.
        standEpoch.store(job.epoch, std::memory_order_release);
    }
}

bool CJackMidiOutput::Session::ApplyLink(const CLinkJob& job, std::string& reason)
{
    const auto stopped = [&] {
        return dead.load(std::memory_order_acquire) || linkerStopping.load(std::memory_order_acquire);
    };
    // What was sent before leaves first, to the connection it was sent to.
    // What has not when that connection is lost, the server stops or
    // stalls, is thrown away when the next epoch stands.
    const uint32_t previous = job.epoch - 1;
    const WaitEnd end = WaitUntil(linkWait, [&] {
        return !Before(delivered.load(std::memory_order_acquire), job.fromSeq) || TargetLost(previous) ||
               stopped();
    });
    if (Before(delivered.load(std::memory_order_acquire), job.fromSeq)) {
        // Release: the process callback throws the rest away instead of
        // sending it late, maybe to a port of the same name that came
        // meanwhile and gets connected below.
        linkDiscardBefore.store(job.fromSeq, std::memory_order_release);
        std::string was;
        {
            std::lock_guard<std::mutex> lock(linkMutex);
            was = target;
        }
        reason = TargetLost(previous)         ? "The receiving port " + was + " left or was disconnected."
                 : end == WaitEnd::Stopped || dead.load() ? "The JACK server has stopped."
                                                          : "The JACK server stopped taking MIDI messages.";
    }
    if (stopped()) return false;
    // Our own disconnection is no loss of the receiver.
    SetTarget(std::string(), job.epoch);
    if (!ownLink.empty()) {
        const std::string old = std::exchange(ownLink, std::string());
        // Counted before the request, so that no switch without it is missed.
        const uint64_t switches = graphSwitches.load(std::memory_order_acquire);
        {
            std::lock_guard<std::mutex> lock(linkMutex);
            if (ownNews.size() < 64) ownNews.insert("-" + old);
        }
        int removed = 0;
        {
            std::lock_guard<std::mutex> lock(requestMutex);
            removed = jack_disconnect(client, portName.c_str(), old.c_str());
        }
        if (removed == 0) {
            SetLinked(old, false);
            switchesAtDisconnect = switches;
            bDisconnected = true;
            disconnectedName = old;
            qCDebug(MidiLog, "JACK: disconnect from %s", old.c_str());
        } else {
            std::lock_guard<std::mutex> lock(linkMutex);
            ownNews.erase("-" + old);
        }
    }
    if (job.port.empty()) return true;
    if (Linked(job.port)) {
        // Someone else connected us there; that connection is theirs.
        SetTarget(job.port, job.epoch);
        qCDebug(MidiLog, "JACK: %s stands already (another's connection)", job.port.c_str());
        return true;
    }
    if (!Connect(job.port, job.physical)) {
        reason = "The MIDI output cannot be connected to " + job.port + ".";
        qCInfo(MidiLog, "JACK: open %s failed: %s", job.port.c_str(), reason.c_str());
        return false;
    }
    SetTarget(job.port, job.epoch);
    return true;
}

bool CJackMidiOutput::Session::Connect(const std::string& name, bool isPhysical)
{
    const auto stopped = [&] { return linkerStopping.load(std::memory_order_acquire); };
    // A connection to this port that we removed may still stand in the
    // current cycle's graph and would pass for the new one; the next graph
    // switch is without it (asked of the graph itself where no switch is
    // announced).
    if (bDisconnected && disconnectedName == name) {
        const uint64_t before = switchesAtDisconnect;
        WaitUntil(
            linkWait,
            [&] {
                return stopped() || graphSwitches.load(std::memory_order_acquire) != before ||
                       !jack_port_connected_to(port, name.c_str());
            },
            kConnectPeriods);
    }
    bDisconnected = false;
    {
        std::lock_guard<std::mutex> lock(linkMutex);
        if (ownNews.size() < 64) ownNews.insert("+" + name);
    }
    // Counted before the request: the switch that brings the connection
    // into the cycle's graph is announced after it.
    const uint64_t switches = graphSwitches.load(std::memory_order_acquire);
    int made = 0;
    {
        std::lock_guard<std::mutex> lock(requestMutex);
        made = jack_connect(client, portName.c_str(), name.c_str());
    }
    if (made != 0) {
        std::lock_guard<std::mutex> lock(linkMutex);
        ownNews.erase("+" + name);
    }
    if (made != 0 && made != EEXIST) return false;
    SetLinked(name, true, isPhysical);
    if (made == 0) ownLink = name;
    // The connection counts from the cycle in whose graph it stands. The
    // graph is asked only once the server has announced a switch since the
    // request (libjack would sleep a period in the question while the
    // change is pending); a server that announces no switches is asked
    // after two cycles.
    const uint64_t cycle = cycles.load(std::memory_order_acquire);
    const WaitEnd end = WaitUntil(
        linkWait,
        [&] {
            if (stopped()) return true;
            const bool switched = made == EEXIST || graphSwitches.load(std::memory_order_acquire) != switches ||
                                  cycles.load(std::memory_order_acquire) >= cycle + 2;
            return switched && jack_port_connected_to(port, name.c_str()) != 0;
        },
        kConnectPeriods);
    if (end != WaitEnd::Done || stopped()) {
        if (made == 0) {
            std::lock_guard<std::mutex> lock(requestMutex);
            jack_disconnect(client, portName.c_str(), name.c_str());
        }
        ownLink.clear();
        SetLinked(name, false);
        return false;
    }
    qCDebug(MidiLog, "JACK: connect %s to %s%s", portName.c_str(), name.c_str(),
            made == EEXIST ? " (it stood already)" : "");
    return true;
}

}  // namespace orv

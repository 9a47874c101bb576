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
        if (TargetLost(previous))
            reason = ReceiverLeftText(was);
        else
            reason = end == WaitEnd::Stopped || dead.load() ? kStoppedText : kStalledText;
    }
    if (stopped()) return false;
    // Our own disconnection is no loss of the receiver.
    SetTarget(std::string(), job.epoch);
    const std::string old = std::exchange(ownLink, std::string());
    if (job.port.empty()) {
        if (!old.empty()) Disconnect(old);
        return true;
    }
    // Counted before the requests: the switch that brings them into the
    // cycle's graph is announced after them.
    const uint64_t switches = graphSwitches.load(std::memory_order_acquire);
    int made = EEXIST;
    std::string gone;
    if (Linked(job.port)) {
        // Someone else connected us there; that connection is theirs.
        if (!old.empty() && old != job.port && Disconnect(old)) gone = old;
        qCDebug(MidiLog, "JACK: %s stands already (another's connection)", job.port.c_str());
    } else if (old == job.port) {
        // Ours went (the port left, or another client removed it): what is
        // left of it goes before it is made again.
        Disconnect(old);
        made = RequestConnect(job.port, job.physical);
    } else {
        // The new connection first, then the old one goes: the server
        // switches to a graph with both changes at once, and nothing of
        // this epoch is written before it stands.
        made = RequestConnect(job.port, job.physical);
        if (!old.empty() && Disconnect(old)) gone = old;
    }
    const auto cannotConnect = [&] {
        reason = "The MIDI output cannot be connected to " + job.port + ".";
        qCInfo(MidiLog, "JACK: open %s failed: %s", job.port.c_str(), reason.c_str());
        return false;
    };
    if (made != 0 && made != EEXIST) return cannotConnect();
    if (!WaitStands(job.port, gone, switches, made == EEXIST && gone.empty())) {
        if (made == 0) {
            std::lock_guard<std::mutex> lock(requestMutex);
            jack_disconnect(client, portName.c_str(), job.port.c_str());
        }
        ownLink.clear();
        SetLinked(job.port, false);
        return stopped() ? false : cannotConnect();
    }
    if (made == 0 || old == job.port)
        qCDebug(MidiLog, "JACK: connect %s to %s", portName.c_str(), job.port.c_str());
    SetTarget(job.port, job.epoch);
    return true;
}

bool CJackMidiOutput::Session::Disconnect(const std::string& old)
{
    // Counted before the request, so that no switch without it is missed.
    const uint64_t switches = graphSwitches.load(std::memory_order_acquire);
    // A port that left took the connection with it.
    if (OwnRequest("-" + old, [&] { return jack_disconnect(client, portName.c_str(), old.c_str()); }) != 0)
        return false;
    SetLinked(old, false);
    switchesAtDisconnect = switches;
    bDisconnected = true;
    disconnectedName = old;
    qCDebug(MidiLog, "JACK: disconnect from %s", old.c_str());
    return true;
}

int CJackMidiOutput::Session::RequestConnect(const std::string& name, bool isPhysical)
{
    // A connection to this port that we removed may still stand in the
    // current cycle's graph and would pass for the new one; the next graph
    // switch is without it (asked of the graph itself where no switch is
    // announced).
    if (bDisconnected && disconnectedName == name) {
        const uint64_t before = switchesAtDisconnect;
        WaitUntil(
            linkWait,
            [&] {
                return linkerStopping.load(std::memory_order_acquire) ||
                       graphSwitches.load(std::memory_order_acquire) != before ||
                       !jack_port_connected_to(port, name.c_str());
            },
            kConnectPeriods);
    }
    bDisconnected = false;
    const int made = OwnRequest("+" + name, [&] { return jack_connect(client, portName.c_str(), name.c_str()); });
    if (made != 0 && made != EEXIST) return made;
    SetLinked(name, true, isPhysical);
    if (made == 0) ownLink = name;
    return made;
}

bool CJackMidiOutput::Session::WaitStands(const std::string& name, const std::string& gone, uint64_t switches,
                                          bool standing)
{
    const auto stopped = [&] { return linkerStopping.load(std::memory_order_acquire); };
    // The connection counts from the cycle in whose graph it stands (and
    // the old one is gone from it). The graph is asked only once the server
    // has announced a switch since the requests (libjack would sleep a
    // period in the question while the change is pending); a server that
    // announces no switches is asked after two cycles.
    const uint64_t cycle = cycles.load(std::memory_order_acquire);
    const WaitEnd end = WaitUntil(
        linkWait,
        [&] {
            if (stopped()) return true;
            const bool switched = standing || graphSwitches.load(std::memory_order_acquire) != switches ||
                                  cycles.load(std::memory_order_acquire) >= cycle + 2;
            return switched && jack_port_connected_to(port, name.c_str()) != 0 &&
                   (gone.empty() || !jack_port_connected_to(port, gone.c_str()));
        },
        kConnectPeriods);
    return end == WaitEnd::Done && !stopped();
}

}  // namespace orv

// SPDX-License-Identifier: GPL-3.0-or-later
#include "SetupFollow.h"

#include "DeviceAnswers.h"
#include "GsMessages.h"
#include "OrvaneProgDoc.h"
#include "SetupImport.h"

#include <QByteArray>

namespace orv {

namespace {

// Lets one incoming MIDI message change the document by comparing two imports. Matters filters the
// message first and gathers the drum NRPN selects in m_nrpn, which is kept between calls. Take
// then reads the document's own restore messages twice, without and with the new message, and
// copies over what differs. The mapping of messages to values thus stays in CSetupImport, and the
// result tells the caller whether the document changed.
constexpr uint8_t kNrpnMsb = 99;
constexpr uint8_t kNrpnLsb = 98;
constexpr uint8_t kDataEntry = 6;

}  // namespace

bool CSetupFollower::Matters(const COrvaneProgDoc& doc, const std::vector<uint8_t>& m, uint8_t deviceByte)
{
    if (m.empty()) return false;
    const uint8_t status = m[0];
    if (status == 0xF0) {
        GsDataSetCheck check = GsDataSetCheck::NotADataSet;
        const std::optional<GsDataSet> set = ParseGsDataSet(m.data(), m.size(), &check);
        return set && (deviceByte == kGsBroadcast || set->deviceByte == deviceByte || set->deviceByte == kGsBroadcast);
    }
    if (m.size() == 3 && status == 0xB0) return m[1] == 80 || m[1] == 81;
    if (m.size() == 3 && status == 0xB9) {
        // A 99 starts the selection over and a 98 counts only behind it, so a data entry passes
        // with exactly two three-byte messages held, 6 bytes in all.
        if (m[1] == kNrpnMsb) m_nrpn.assign(m.begin(), m.end());
        else if (m[1] == kNrpnLsb && m_nrpn.size() >= 3) m_nrpn.insert(m_nrpn.end(), m.begin(), m.end());
        else if (m[1] == kDataEntry) return m_nrpn.size() == 6;
        return false;
    }
    if (m.size() == 2 && (status & 0xF0) == 0xC0) {
        const int32_t channel = doc.m_nTestChannel;
        return channel >= 1 && channel <= 16 && (status & 0x0F) == channel - 1;
    }
    return false;
}

bool CSetupFollower::Take(COrvaneProgDoc& doc, const std::vector<uint8_t>& message, uint8_t deviceByte)
{
    if (!Matters(doc, message, deviceByte)) return false;
    // The document's whole setup read as an import reads it, alone and with
    // the message after it: what differs is what the message changed in
    // the module, and only that changes in the document.
    QByteArray stream;
    for (const MidiMessage& m : doc.RestoreMessages()) stream.append(reinterpret_cast<const char*>(m.data()), int(m.size()));
    const QByteArray alone = stream;
    if (message[0] == 0xB9) {
        // The import learns the drum parameter and note only from these selects, so they must
        // stand before the data entry in the stream.
        stream.append(reinterpret_cast<const char*>(m_nrpn.data()), int(m_nrpn.size()));
        m_nrpn.clear();
    }
    stream.append(reinterpret_cast<const char*>(message.data()), int(message.size()));
    CSetupImport before, after;
    QString error;
    if (!before.ReadBytes(alone, deviceByte, error) || !after.ReadBytes(stream, deviceByte, error)) return false;
    COrvaneProgDoc a(doc.DeviceLink()), b(doc.DeviceLink());
    before.ApplyTo(a);
    after.ApplyTo(b);

    bool changed = false;
    for (int32_t COrvaneProgDoc::*field :
         {&COrvaneProgDoc::m_nTestPatch, &COrvaneProgDoc::m_nReverbType, &COrvaneProgDoc::m_nReverbLevel,
          &COrvaneProgDoc::m_nReverbTime, &COrvaneProgDoc::m_nReverbFeedback, &COrvaneProgDoc::m_nChorusType,
          &COrvaneProgDoc::m_nChorusLevel, &COrvaneProgDoc::m_nChorusDepth, &COrvaneProgDoc::m_nChorusRate,
          &COrvaneProgDoc::m_nChorusDelay, &COrvaneProgDoc::m_nChorusFeedback}) {
        // With type 2, level 100, time 56 and feedback 0 in the document, reverb macro 4 reads as
        // 4, 64, 64 and 0: type, level and time are copied, feedback is equal both ways and stays.
        if (a.*field == b.*field || doc.*field == b.*field) continue;
        doc.*field = b.*field;
        changed = true;
    }
    for (std::size_t c = 0; c < doc.m_bChannelOn.size(); ++c) {
        // The import writes a switch as 0 or 1, while the document may hold another non-zero for
        // on; a switch that reads 1 both ways keeps that value.
        if (a.m_bChannelOn[c] == b.m_bChannelOn[c] || doc.m_bChannelOn[c] == b.m_bChannelOn[c]) continue;
        doc.m_bChannelOn[c] = b.m_bChannelOn[c];
        changed = true;
    }
    // The import fills its slots in the order the restore sent the
    // document's (those with a note of 27 or more); a note new to it takes
    // the document's first slot without a note.
    std::vector<std::size_t> sent, free;
    for (std::size_t i = 0; i < doc.m_drum.size(); ++i) (doc.m_drum[i].nNote >= 27 ? sent : free).push_back(i);
    for (std::size_t j = 0; j < b.m_drum.size(); ++j) {
        if (a.m_drum[j] == b.m_drum[j]) continue;
        std::size_t target;
        if (j < sent.size()) {
            target = sent[j];
        } else if (!free.empty()) {
            // With notes 36 and 40 in slots 2 and 5, each with a level, a level for note 38 fills
            // the import's slot 2 and lands in slot 0 here, if that has no note.
            target = free.front();
            free.erase(free.begin());
        } else {
            continue;
        }
        if (doc.m_drum[target] == b.m_drum[j]) continue;
        doc.m_drum[target] = b.m_drum[j];
        changed = true;
    }
    return changed;
}

}  // namespace orv

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DrumSlot.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

namespace orv {

class COrvaneProgDoc;

// A setup read back from MIDI: a Standard MIDI File or raw MIDI bytes, as
// the program exports them or as a sequencer or librarian writes them. Each
// message is taken by what it means to the device, a later one over an
// earlier one: the reverb and chorus data sets (40 01 3x, the type macros at
// 30 and 38 included), the type selects (controllers 80 and 81 on channel
// 1), the part receive switches (40 1x 02), the drum NRPNs on channel 10
// (the slots filled in the order their notes first come), and the program
// changes of the test channel (the channel of the first program change).
// GS data sets count only for the chosen device identifier and for the
// broadcast 7F (with "all" chosen, for any), and only with a right checksum.
// A GS reset, the mode set or GM System On returns what it covers to a
// module's defaults, and a reverb or chorus macro sets that effect's
// parameters to the type's presets, both before the messages after them, as
// a module takes them; GM System Off is left aside.
class CSetupImport {
    Q_DECLARE_TR_FUNCTIONS(orv::CSetupImport)

public:
    // Why a message was left aside, in the order the report names them.
    enum Reason {
        kReset,               // GM system off
        kNote,                // note on or off
        kOtherController,     // a control change the panel has no place for
        kOtherChannelMessage, // program changes of other channels, pitch bend, pressure
        kOtherDevice,         // system exclusive for another device or model
        kWrongChecksum,       // a GS data set whose checksum does not add up
        kOutOfRange,          // a type above 7, a drum note below 27, a part on another channel
        kOtherGs,             // GS messages for parameters the panel has not
        kDrumSlotsFull,       // drum notes after the first 20
        kSystem,              // system common and real-time messages
        kIncomplete,          // pieces of messages (see MidiSink)
        kReasons
    };

    // Files larger than this are refused unread.
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

    // The messages of bytes, a Standard MIDI File when they begin with
    // "MThd", else a MIDI byte stream that must be well-formed MIDI from its
    // first byte to its last. bStandardMidiFile: the name says so (.mid,
    // .midi), and bytes that are none are refused.
    // deviceByte: the identifier chosen (00..1F, or 7F for all). False, with
    // what is wrong in error (a sentence part: "it is empty"), when the
    // bytes are neither or the file is damaged; this object then holds
    // nothing of them.
    bool ReadBytes(const QByteArray& bytes, uint8_t deviceByte, QString& error, bool bStandardMidiFile = false);
    // The same from a regular file of at most kMaxFileBytes, taken as a
    // Standard MIDI File when named .mid or .midi; error is a whole
    // sentence naming the file.
    bool ReadFile(const QString& path, uint8_t deviceByte, QString& error);

    // Writes what was taken into every field the settings file keeps except
    // the port: the wire carries no test note, which becomes 48 as at a
    // first start; without a program change the program is unset. The
    // document's modified flag, name and port are not touched.
    void ApplyTo(COrvaneProgDoc& doc) const;

    // "read 97 messages, took 61, left aside 36 (1 GS or GM reset, 24 note
    // messages, 11 other controllers)"
    QString Report() const;

    std::size_t Read() const { return m_nRead; }
    std::size_t Taken() const { return m_nTaken; }
    std::size_t LeftAside(Reason reason) const { return m_leftAside[reason]; }
    std::size_t LeftAside() const;

    // What was taken, as the document keeps it.
    int32_t m_nTestChannel = 1;
    int32_t m_nTestPatch = kUnset;
    int32_t m_nReverbType = kUnset;
    int32_t m_nReverbLevel = kUnset;
    int32_t m_nReverbTime = kUnset;
    int32_t m_nReverbFeedback = kUnset;
    int32_t m_nChorusType = kUnset;
    int32_t m_nChorusLevel = kUnset;
    int32_t m_nChorusDepth = kUnset;
    int32_t m_nChorusRate = kUnset;
    int32_t m_nChorusDelay = kUnset;
    int32_t m_nChorusFeedback = kUnset;
    std::array<DrumSlot, 20> m_drum;
    std::array<int32_t, 16> m_bChannelOn{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

private:
    friend class CSetupMessageTaker;
    std::size_t m_nRead = 0;
    std::size_t m_nTaken = 0;
    std::array<std::size_t, kReasons> m_leftAside{};
};

}  // namespace orv

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MidiOutput.h"
#include "OrvaneProgDoc.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace orv {

// A document's setup (the messages of RestoreMessages) sent to a port
// outside the panel, or as a file for other programs: a Standard MIDI File
// for a sequencer, or the raw bytes that a MIDI cable carries.

struct SendResult {
    bool bOpened = false;   // false: the port did not open and nothing was sent
    std::size_t nFailed = 0;
    int nFirstError = 0;    // the output's code of the first failed open or message
    int nFirstLongError = 0;  // the output's code of the first long message it refused to send (LongMsg)
};

// Sends the messages to device in order through out: a short message as
// one, a system-exclusive message as one long message (waiting 300 ms per
// retry while the device holds the buffer). bOpenEach: open and close the
// port around every message, as the panel's send operations do; otherwise
// one open for all.
SendResult SendSetupMessages(CMidiOutput& out, unsigned device, const std::vector<MidiMessage>& messages,
                             bool bOpenEach = false);
// The same to the port listed under exactly portName at each open; when it
// is not listed nothing goes anywhere else.
SendResult SendSetupMessages(CMidiOutput& out, const std::string& portName, const std::vector<MidiMessage>& messages,
                             bool bOpenEach = false);

enum class ExportFormat { Unknown, StandardMidiFile, RawMidi };

// By the name's ending, in any case: ".mid" and ".syx". Any other name is
// Unknown, and nothing is written for it.
ExportFormat ExportFormatOf(const QString& path);

// Ticks per quarter note of the exported file; its tempo is the standard
// 120 beats a minute, so one tick lasts 500000 / 480 microseconds.
constexpr int kExportTicksPerQuarter = 480;
constexpr int kExportMicrosPerQuarter = 500000;

// Ticks that n bytes take on a MIDI cable (31250 baud, 10 bits a byte),
// rounded up: the least distance between a message and the next.
uint32_t CableTicks(std::size_t bytes);

// Format 0, one track: the tempo, then each message after the one before it
// has had its cable time, then the end of track once the last has too.
// System-exclusive messages are stored as F0 events with their length.
QByteArray BuildStandardMidiFile(const std::vector<MidiMessage>& messages);

// Every message's bytes one after the other, as a MIDI cable carries them.
QByteArray BuildRawMidi(const std::vector<MidiMessage>& messages);

// Writes the messages to path in the format its name asks for, replacing an
// existing file only after a complete write. False with a message (naming
// the file) in error when the format is unknown or the write failed.
bool WriteSetupExport(const std::vector<MidiMessage>& messages, const QString& path, QString& error);

}  // namespace orv

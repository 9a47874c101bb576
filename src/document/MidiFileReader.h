// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace orv {

// The two kinds of file a setup comes back from, read into the messages a
// device would receive from them, in the order it would receive them. The
// messages are handed on one by one as they are read, so that a file of
// many small messages needs no memory for them. Neither reader ever reads
// past the end of its bytes; both take time in proportion to the bytes
// (and the log of the number of tracks).

struct MidiSink {
    // A whole message: a channel message with its status byte (2 or 3
    // bytes), a system-exclusive message from F0 to F7 with only data bytes
    // between, a system common or real-time message.
    std::function<void(const uint8_t* bytes, std::size_t size)> onMessage;
    // A piece that is no whole message: a system exclusive that never ends
    // or holds a byte of 80 or more, a message cut short by a status byte or
    // the end, an F7 without a beginning, a run of data bytes without a
    // status.
    std::function<void()> onIncomplete;
};

// A raw MIDI byte stream, as a cable carries it (a ".syx" file): running
// status; a real-time byte (F8..FF), also one inside another message, is a
// message of its own; system exclusive and system common messages end the
// running status.
void ReadMidiStream(const uint8_t* bytes, std::size_t size, const MidiSink& sink);

// Whether bytes are well-formed MIDI from the first to the last: data bytes
// only after a status (or under running status), every message complete,
// every system exclusive closed by F7; real-time bytes anywhere. False, with
// the offset of the first byte out of place in error (a sentence part), when
// they are not.
bool CheckMidiStream(const uint8_t* bytes, std::size_t size, QString& error);

// Whether bytes begin as a Standard MIDI File does ("MThd").
bool IsStandardMidiFile(const QByteArray& bytes);

// A Standard MIDI File of format 0, 1 or 2: the tracks merged by time (a
// format 2 file plays its tracks one after the other), events at the same
// time in track order. Running status (kept over meta and system-exclusive
// events, as common writers expect); meta events are skipped; a track ends
// at its end-of-track event or its chunk's end. A system exclusive may go
// on in F7 packets and counts from the packet that ends it in F7; an F7
// packet that continues nothing holds raw MIDI bytes. Chunks other than
// tracks are skipped, and whatever follows the last track is not read.
// False, with what is wrong in error (a sentence part without a full stop,
// "track 2 is cut short: ..."), when the header or a track cannot be read;
// the messages of the file before that point have gone to the sink.
bool ReadStandardMidiFile(const QByteArray& bytes, const MidiSink& sink, QString& error);

}  // namespace orv

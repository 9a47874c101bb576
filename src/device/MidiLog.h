// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

#include <cstddef>
#include <cstdint>
#include <string>

namespace orv {

// What the MIDI outputs do, for a user to turn on and send when a setup
// does not work: opens, connections, sends (one line each), flushes, drops,
// the server's loss and return, changes of the port list, and libjack's own
// texts. Off by default (debug and info only); QT_LOGGING_RULES=
// "orvaneprog.*=true" turns it on. Only the caller's thread logs: never
// JACK's real-time thread.
Q_DECLARE_LOGGING_CATEGORY(MidiLog)

// When the log is asked for and no QT_MESSAGE_PATTERN says otherwise, each
// line of a logging category carries the time since the program started
// (seconds, to the millisecond). Called where an output is made.
void StampMidiLog();

// "F0 41 10" for the bytes, as a C string for the log's format.
std::string LogBytes(const uint8_t* bytes, std::size_t length);

}  // namespace orv

// SPDX-License-Identifier: GPL-3.0-or-later
#include "MidiLog.h"

#include <cstdio>

namespace orv {

// Defines the MIDI log's category, which lets warnings and worse through by default, along with
// its line stamp and a hex formatter for message bytes.
Q_LOGGING_CATEGORY(MidiLog, "orvaneprog.midi", QtWarningMsg)

void StampMidiLog()
{
    // The initializer runs once, so the first call decides for the whole process; rules that turn
    // the log on later add no stamp.
    static const bool stamped = [] {
        if (!MidiLog().isInfoEnabled() || qEnvironmentVariableIsSet("QT_MESSAGE_PATTERN")) return false;
        qSetMessagePattern(QStringLiteral("%{if-category}%{category}: %{time process} %{endif}%{message}"));
        return true;
    }();
    (void)stamped;
}

std::string LogBytes(const uint8_t* bytes, std::size_t length)
{
    std::string text;
    text.reserve(length * 3);
    for (std::size_t i = 0; i < length; ++i) {
        // Space, two digits and the terminating null.
        char hex[4];
        std::snprintf(hex, sizeof hex, i ? " %02X" : "%02X", bytes[i]);
        text += hex;
    }
    return text;
}

}  // namespace orv

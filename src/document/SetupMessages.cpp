// SPDX-License-Identifier: GPL-3.0-or-later
#include "SetupMessages.h"

#include "RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace orv {
namespace {

// Turns a list of MIDI messages into port traffic, a Standard MIDI File or a raw byte stream. The
// two SendSetupMessages overloads differ only in the open call they hand to SendThrough, which
// does the sending and gathers the errors. WriteSetupExport picks a builder by the path's ending
// and gives the finished bytes to WriteRegularFile. BuildStandardMidiFile takes its delta times
// from CableTicks and its number encodings from the two Append helpers.
void AppendBigEndian(QByteArray& out, uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i) out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A variable-length quantity: seven bits a byte, the high bit set on all but the last.
void AppendVarLen(QByteArray& out, uint32_t value)
{
    // A 32-bit value needs at most five groups of seven bits. They are collected lowest first and
    // so written out backwards: 200 gives 48 and 01 hex, sent as 81 48.
    uint8_t groups[5];
    int n = 0;
    do {
        groups[n++] = value & 0x7F;
        value >>= 7;
    } while (value != 0);
    while (n > 1) out.append(static_cast<char>(groups[--n] | 0x80));
    out.append(static_cast<char>(groups[0]));
}

template <typename OpenPort>
SendResult SendThrough(CMidiOutput& out, OpenPort open, const std::vector<MidiMessage>& messages, bool bOpenEach)
{
    SendResult result;
    auto fail = [&result](int code) {
        // The count is tested before it rises, so only the first failure's code is kept.
        if (result.nFailed++ == 0) result.nFirstError = code;
    };
    bool bOpen = false;
    for (const MidiMessage& message : messages) {
        if (!bOpen) {
            const int opened = open();
            if (opened != kMidiOk) {
                // Only the first open decides whether anything was sent.
                if (!result.bOpened && !bOpenEach) {
                    // nFailed stays 0 here; bOpened false is what tells the caller that nothing
                    // went out.
                    result.nFirstError = opened;
                    return result;
                }
                // Reached only with bOpenEach: the failed open counts against this message, and
                // the next one tries the port again.
                fail(opened);
                continue;
            }
            bOpen = true;
            result.bOpened = true;
        }
        int sent = kMidiOk;
        if (message.empty()) {
        } else if (message.front() == 0xF0) {
            sent = out.PrepareHeader(message.data(), message.size());
            if (sent == kMidiOk) {
                // The header is unprepared even when LongMsg refuses the message, so none is still
                // held at the next message or at Close.
                sent = out.LongMsg();
                if (sent != kMidiOk && result.nFirstLongError == kMidiOk) result.nFirstLongError = sent;
                while (out.UnprepareHeader() == kMidiStillPlaying) out.Sleep(300);
            }
        } else {
            // The status byte goes lowest: 90 3C 64 packs to 00643C90 hex.
            uint32_t packed = 0;
            for (std::size_t i = 0; i < message.size() && i < 3; ++i) packed |= uint32_t(message[i]) << (8 * i);
            sent = out.ShortMsg(packed);
        }
        if (sent != kMidiOk) fail(sent);
        if (bOpenEach) {
            out.Close();
            bOpen = false;
        }
    }
    if (bOpen) out.Close();
    // With no messages no open was tried, and this keeps an empty list from looking like a port
    // failure.
    if (messages.empty()) result.bOpened = true;
    return result;
}

}  // namespace

SendResult SendSetupMessages(CMidiOutput& out, unsigned device, const std::vector<MidiMessage>& messages,
                             bool bOpenEach)
{
    return SendThrough(out, [&out, device] { return out.Open(device); }, messages, bOpenEach);
}

SendResult SendSetupMessages(CMidiOutput& out, const std::string& portName, const std::vector<MidiMessage>& messages,
                             bool bOpenEach)
{
    return SendThrough(out, [&out, &portName] { return out.OpenByName(portName); }, messages, bOpenEach);
}

ExportFormat ExportFormatOf(const QString& path)
{
    if (path.endsWith(QLatin1String(".mid"), Qt::CaseInsensitive)) return ExportFormat::StandardMidiFile;
    if (path.endsWith(QLatin1String(".syx"), Qt::CaseInsensitive)) return ExportFormat::RawMidi;
    return ExportFormat::Unknown;
}

uint32_t CableTicks(std::size_t bytes)
{
    // 320 microseconds a byte; a tick is kExportMicrosPerQuarter / kExportTicksPerQuarter.
    const uint64_t scaled = uint64_t(bytes) * 320u * kExportTicksPerQuarter;
    // Adding the divisor less one rounds up: 11 bytes scale to 1689600, which gives 4 ticks
    // instead of 3. The product is 64-bit because 32 bits would overflow above 27962 bytes.
    return static_cast<uint32_t>((scaled + kExportMicrosPerQuarter - 1) / kExportMicrosPerQuarter);
}

QByteArray BuildStandardMidiFile(const std::vector<MidiMessage>& messages)
{
    QByteArray track;
    AppendVarLen(track, 0);
    track.append("\xFF\x51\x03", 3);
    AppendBigEndian(track, kExportMicrosPerQuarter, 3);

    // Holds the cable time of the message before, so the first message starts at 0 and the last
    // one's time falls to the end of track.
    uint32_t delta = 0;
    for (const MidiMessage& message : messages) {
        if (message.empty()) continue;
        AppendVarLen(track, delta);
        if (message.front() == 0xF0) {
            track.append(static_cast<char>(0xF0));
            // The stored length leaves out the F0 itself: an 11-byte message is written as F0, 0A
            // and its other ten bytes.
            AppendVarLen(track, static_cast<uint32_t>(message.size() - 1));
            track.append(reinterpret_cast<const char*>(message.data()) + 1, int(message.size() - 1));
        } else {
            track.append(reinterpret_cast<const char*>(message.data()), int(message.size()));
        }
        delta = CableTicks(message.size());
    }
    AppendVarLen(track, delta);
    // The explicit length is needed because the event ends in a zero byte.
    track.append("\xFF\x2F\x00", 3);

    QByteArray file("MThd", 4);
    AppendBigEndian(file, 6, 4);
    AppendBigEndian(file, 0, 2);  // format 0
    AppendBigEndian(file, 1, 2);  // one track
    AppendBigEndian(file, kExportTicksPerQuarter, 2);
    file.append("MTrk", 4);
    // The chunk length precedes the events, which is why the track is built in its own array
    // first.
    AppendBigEndian(file, static_cast<uint32_t>(track.size()), 4);
    file.append(track);
    return file;
}

QByteArray BuildRawMidi(const std::vector<MidiMessage>& messages)
{
    QByteArray out;
    for (const MidiMessage& message : messages)
        out.append(reinterpret_cast<const char*>(message.data()), int(message.size()));
    return out;
}

bool WriteSetupExport(const std::vector<MidiMessage>& messages, const QString& path, QString& error)
{
    QByteArray bytes;
    switch (ExportFormatOf(path)) {
    case ExportFormat::StandardMidiFile: bytes = BuildStandardMidiFile(messages); break;
    case ExportFormat::RawMidi: bytes = BuildRawMidi(messages); break;
    case ExportFormat::Unknown:
        error = QCoreApplication::translate("orv::SetupMessages", "%1: the name must end in .mid (Standard MIDI File) or .syx (raw MIDI).")
                    .arg(DisplayPath(path));
        return false;
    }
    // As a save writes: whole or not at all, and under any name.
    QString message, reason;
    if (!WriteRegularFile(path, bytes, message, &reason)) {
        // An empty reason means message is used as it stands; otherwise the sentence is built here
        // around the reason.
        error = reason.isEmpty() ? message
                                 : QCoreApplication::translate("orv::SetupMessages", "%1 cannot be written: %2")
                                       .arg(DisplayPath(path), reason);
        return false;
    }
    return true;
}

}  // namespace orv

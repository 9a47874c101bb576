// SPDX-License-Identifier: GPL-3.0-or-later
#include "MidiFileReader.h"

#include "MidiMessageAssembler.h"

#include <QCoreApplication>

#include <algorithm>
#include <queue>
#include <utility>
#include <vector>

namespace orv {
namespace {

// What is wrong with a file, in the user's language.
QString Text(const char* text) { return QCoreApplication::translate("orv::MidiFileReader", text); }

// The byte stream as a receiver takes it, one byte at a time.
class CStreamParser {
public:
    // Only a reference is kept, so the sink must outlive the parser.
    explicit CStreamParser(const MidiSink& sink) : m_sink(sink) {}

    // The state between calls is m_message, empty when nothing is being gathered, and m_running,
    // the status that data bytes may reuse. The bytes 90 3C 40 3E 40 come out as two messages, 90
    // 3C 40 and 90 3E 40.
    void Feed(uint8_t b)
    {
        // A real-time byte is passed on before any state is touched, so the message around it goes
        // on undisturbed: F0 41 F8 10 F7 gives F8 first and then F0 41 10 F7.
        if (b >= 0xF8) {
            m_sink.onMessage(&b, 1);
            return;
        }
        if (b >= 0x80) {
            // Any status below F8 ends a run of stray data bytes, so a later run is reported
            // again.
            m_bStray = false;
            if (m_bSysex && b == 0xF7) {
                m_message.push_back(b);
                Emit();
                m_bSysex = false;
                return;
            }
            // Any other status ends what was being gathered unfinished.
            if (!m_message.empty()) Incomplete();
            m_bSysex = false;
            // An F7 that closes a system exclusive has already returned above, so this one has no
            // beginning. After a cut message, as in 90 3C F7, the sink hears of two incomplete
            // pieces: the cut note and the F7.
            if (b == 0xF7) {
                m_running = 0;
                m_sink.onIncomplete();
                return;
            }
            m_message.assign(1, b);
            if (b == 0xF0) {
                m_bSysex = true;
                m_running = 0;
                return;
            }
            // Only channel statuses, 80 to EF, can be reused by later data bytes; F1 to F6 clear
            // the running status.
            m_running = b < 0xF0 ? b : 0;
            m_nNeed = MidiDataBytes(b);
            // A status that takes no data bytes is already whole. Waiting for data would make the
            // countdown below wrap, since m_nNeed is unsigned.
            if (m_nNeed == 0) Emit();
            return;
        }
        if (m_bSysex) {
            m_message.push_back(b);
            return;
        }
        if (m_message.empty()) {
            if (m_running == 0) {
                // A run of data bytes without a status counts as one incomplete piece, however
                // long it is.
                if (!m_bStray) m_sink.onIncomplete();
                m_bStray = true;
                return;
            }
            // Under running status the stored status is put in front again, so the sink gets a
            // whole message and never needs to know the status was left out.
            m_message.assign(1, m_running);
            m_nNeed = MidiDataBytes(m_running);
        }
        m_message.push_back(b);
        if (--m_nNeed == 0) Emit();
    }

    // Besides reporting a message left open, this resets the running status, so one parser can be
    // used for several separate pieces without state leaking from one into the next.
    void Finish()
    {
        if (!m_message.empty()) Incomplete();
        m_bSysex = false;
        m_running = 0;
        m_bStray = false;
    }

private:
    void Emit()
    {
        // The sink gets a pointer into m_message, which is cleared right afterwards, so the bytes
        // hold only during the call.
        m_sink.onMessage(m_message.data(), m_message.size());
        m_message.clear();
    }
    void Incomplete()
    {
        m_message.clear();
        m_sink.onIncomplete();
    }

    const MidiSink& m_sink;
    std::vector<uint8_t> m_message;  // the message being gathered, its status first
    std::size_t m_nNeed = 0;
    uint8_t m_running = 0;
    bool m_bSysex = false;
    bool m_bStray = false;
};

// Reads n bytes, highest first; n may be at most 4, or the top bytes are shifted out. For example,
// 00 00 01 E0 gives 480.
uint32_t BigEndian(const uint8_t* p, int n)
{
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
    return v;
}

QString Hex(uint8_t b) { return QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper(); }

// One track chunk, read one message-bearing event at a time.
class CTrackCursor {
public:
    // The bytes are not copied, so they must outlive the cursor. fileOffset and number serve only
    // the error text.
    CTrackCursor(const uint8_t* data, std::size_t size, std::size_t fileOffset, int number)
        : m_data(data), m_size(size), m_fileOffset(fileOffset), m_number(number)
    {
    }

    uint64_t Tick() const { return m_tick; }
    // Next stopped at damage, not at the end.
    bool Failed() const { return m_bFailed; }

    // Reads up to the next event that holds MIDI and hands it to the sink
    // (through Deliver). False at the end of the track, or on damage with
    // error set.
    bool Next(QString& error)
    {
        // An end-of-track event stops the reading even when bytes remain in the chunk.
        while (m_at < m_size && !m_bEnded) {
            // Kept for the error text, which names the start of the event, its delta time
            // included, not the exact byte at fault.
            m_eventAt = m_at;
            uint32_t delta = 0;
            if (!VarLen(delta, error)) return false;
            // The time is added before the kind of event is known, so a skipped meta event still
            // delays what follows it.
            m_tick += delta;
            if (m_at >= m_size) return Overrun(error);
            const uint8_t b = m_data[m_at];
            if (b == 0xFF) {
                ++m_at;
                if (m_at >= m_size) return Overrun(error);
                const uint8_t type = m_data[m_at++];
                uint32_t length = 0;
                if (!VarLen(length, error)) return false;
                // m_at never exceeds m_size, so the subtraction cannot wrap, whereas adding length
                // to m_at would need a check of its own on a narrow size type.
                if (length > m_size - m_at) return Overrun(error);
                m_at += length;
                if (type == 0x2F) m_bEnded = true;
                continue;
            }
            if (b == 0xF0 || b == 0xF7) {
                ++m_at;
                uint32_t length = 0;
                if (!VarLen(length, error)) return false;
                if (length > m_size - m_at) return Overrun(error);
                // An F7 packet continues a system exclusive only while one is open. Deliver
                // updates m_bSysexOpen, so each event must be delivered before Next is called
                // again.
                m_kind = b == 0xF0 || m_bSysexOpen ? Kind::SysexPacket : Kind::Escape;
                m_packetStart = b == 0xF0;
                m_payload = m_data + m_at;
                m_nPayload = length;
                m_at += length;
                return true;
            }
            uint8_t status = b;
            if (b >= 0x80) {
                // Of the bytes from F0 up, F0, F7 and FF were handled above; the others have no
                // event form here.
                if (b > 0xEF) return Damaged(error, Text(QT_TRANSLATE_NOOP("orv::MidiFileReader", "the event kind %1 is unknown")).arg(Hex(b)));
                ++m_at;
                // Set only by channel events and not cleared by meta or system-exclusive ones, so
                // running status survives them.
                m_running = b;
            } else if (m_running == 0) {
                return Damaged(error, Text(QT_TRANSLATE_NOOP("orv::MidiFileReader", "a data byte has no status before it")));
            } else {
                // m_at stays where it is, because this byte is already the first data byte.
                status = m_running;
            }
            const std::size_t need = MidiDataBytes(status);
            // Checked once for all data bytes, so the loop below can read without a bounds check.
            if (need > m_size - m_at) return Overrun(error);
            m_channel[0] = status;
            for (std::size_t i = 0; i < need; ++i) {
                const uint8_t d = m_data[m_at++];
                if (d >= 0x80)
                    return Damaged(error, Text(QT_TRANSLATE_NOOP("orv::MidiFileReader", "a channel message holds the status byte %1")).arg(Hex(d)));
                m_channel[1 + i] = d;
            }
            m_kind = Kind::Channel;
            m_nChannel = 1 + need;
            return true;
        }
        return false;
    }

    // The event Next found, to the sink.
    void Deliver(const MidiSink& sink, CStreamParser& escape)
    {
        switch (m_kind) {
        case Kind::Channel: sink.onMessage(m_channel, m_nChannel); break;
        case Kind::Escape:
            // The payload is raw MIDI and may hold several messages or parts of them, so it goes
            // through the byte parser. Finish then keeps an unfinished piece from joining the next
            // escape packet.
            for (std::size_t i = 0; i < m_nPayload; ++i) escape.Feed(m_payload[i]);
            escape.Finish();
            break;
        case Kind::SysexPacket:
            if (m_packetStart) {
                // A new beginning leaves the one before it unfinished.
                if (m_bSysexOpen) sink.onIncomplete();
                // The payload of an F0 event does not repeat the F0, so it is put back: the event
                // F0 05 7E 7F 09 01 F7 becomes the message F0 7E 7F 09 01 F7.
                m_sysex.assign(1, 0xF0);
                m_bSysexOpen = true;
            }
            m_sysex.insert(m_sysex.end(), m_payload, m_payload + m_nPayload);
            // Only an F7 at the very end of a packet closes the message; otherwise the gathered
            // bytes wait for the next packet. An empty packet closes nothing.
            if (m_nPayload > 0 && m_payload[m_nPayload - 1] == 0xF7) {
                bool bClean = true;
                // Looks at the bytes between the leading F0 and the closing F7. An F7 in the
                // middle of an earlier packet also fails here, and the whole message is reported
                // as incomplete.
                for (std::size_t i = 1; i + 1 < m_sysex.size(); ++i) bClean = bClean && m_sysex[i] < 0x80;
                if (bClean)
                    sink.onMessage(m_sysex.data(), m_sysex.size());
                else
                    sink.onIncomplete();
                m_sysex.clear();
                m_bSysexOpen = false;
            }
            break;
        }
    }

    // At the end of the track: a system exclusive still open is unfinished.
    void Close(const MidiSink& sink)
    {
        if (m_bSysexOpen) sink.onIncomplete();
        m_bSysexOpen = false;
        m_sysex.clear();
    }

private:
    enum class Kind { Channel, SysexPacket, Escape };

    // Each byte gives seven bits, highest first, and its top bit says that another follows: 81 48
    // gives 1 * 128 + 72 = 200. Four bytes hold at most 28 bits, so value cannot overflow.
    bool VarLen(uint32_t& value, QString& error)
    {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            if (m_at >= m_size) return Overrun(error);
            const uint8_t b = m_data[m_at++];
            value = (value << 7) | (b & 0x7F);
            if (!(b & 0x80)) return true;
        }
        return Damaged(error, Text(QT_TRANSLATE_NOOP("orv::MidiFileReader", "a time or length has more than four bytes")));
    }
    bool Overrun(QString& error)
    {
        return Damaged(error, Text(QT_TRANSLATE_NOOP("orv::MidiFileReader", "an event runs past the end of the track's chunk")));
    }
    // Sets the error and returns false, so that callers can report damage and leave Next in one
    // statement.
    bool Damaged(QString& error, const QString& what)
    {
        error = Text(QT_TRANSLATE_NOOP("orv::MidiFileReader", "track %1 is damaged at byte %2: %3"))
                    .arg(m_number)
                    .arg(qulonglong(m_fileOffset + m_eventAt))
                    .arg(what);
        m_bFailed = true;
        return false;
    }

    const uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_fileOffset;
    int m_number;
    // The next unread byte, counted from the start of the track's data; it never passes m_size.
    std::size_t m_at = 0;
    std::size_t m_eventAt = 0;
    // The absolute time of the current event, the sum of all deltas so far; 64 bits keep a long
    // sum of 28-bit deltas from wrapping.
    uint64_t m_tick = 0;
    uint8_t m_running = 0;
    bool m_bEnded = false;
    bool m_bFailed = false;

    Kind m_kind = Kind::Channel;
    uint8_t m_channel[3] = {0, 0, 0};
    std::size_t m_nChannel = 0;
    // Points into the file's bytes and is replaced by the next packet event.
    const uint8_t* m_payload = nullptr;
    std::size_t m_nPayload = 0;
    bool m_packetStart = false;
    // Lasts from one event to the next, unlike the fields above it, which describe only the event
    // Next found last.
    bool m_bSysexOpen = false;
    std::vector<uint8_t> m_sysex;
};

}  // namespace

void ReadMidiStream(const uint8_t* bytes, std::size_t size, const MidiSink& sink)
{
    CStreamParser parser(sink);
    for (std::size_t i = 0; i < size; ++i) parser.Feed(bytes[i]);
    parser.Finish();
}

// Follows the same states as CStreamParser but gathers no bytes: it keeps only the offset where
// the open message began and stops at the first fault.
bool CheckMidiStream(const uint8_t* bytes, std::size_t size, QString& error)
{
    std::size_t begun = 0;  // where the message being gathered begins
    // bOpen is set for any unfinished message, bSysex only when that message is a system
    // exclusive, which has no known length.
    bool bOpen = false, bSysex = false;
    uint8_t running = 0;
    std::size_t need = 0;
    auto at = [](std::size_t i) { return QString::number(qulonglong(i)); };
    for (std::size_t i = 0; i < size; ++i) {
        const uint8_t b = bytes[i];
        if (b >= 0xF8) continue;  // real time, allowed anywhere
        if (b >= 0x80) {
            if (bSysex && b == 0xF7) {
                bSysex = bOpen = false;
                continue;
            }
            // Tested before the stray F7 below, so an F7 inside a note message is reported as
            // cutting that message short.
            if (bOpen) {
                error = Text(QT_TRANSLATE_NOOP("orv::MidiFileReader", "byte %1 (%2) cuts short the message that begins at byte %3"))
                            .arg(at(i), Hex(b), at(begun));
                return false;
            }
            if (b == 0xF7) {
                error = Text(QT_TRANSLATE_NOOP("orv::MidiFileReader", "byte %1 (F7) ends a system-exclusive message that never began"))
                            .arg(at(i));
                return false;
            }
            begun = i;
            bSysex = b == 0xF0;
            running = b < 0xF0 ? b : 0;
            need = bSysex ? 0 : MidiDataBytes(b);
            bOpen = bSysex || need > 0;
            continue;
        }
        if (bSysex) continue;
        if (!bOpen) {
            if (running == 0) {
                error = Text(QT_TRANSLATE_NOOP("orv::MidiFileReader", "byte %1 (%2) is a data byte with no status byte before it"))
                            .arg(at(i), Hex(b));
                return false;
            }
            // Under running status a message has no status byte of its own, so it begins at its
            // first data byte.
            begun = i;
            need = MidiDataBytes(running);
            bOpen = true;
        }
        if (--need == 0) bOpen = false;
    }
    if (bOpen) {
        error = Text(QT_TRANSLATE_NOOP("orv::MidiFileReader", "it ends inside the message that begins at byte %1")).arg(at(begun));
        return false;
    }
    return true;
}

bool IsStandardMidiFile(const QByteArray& bytes) { return bytes.startsWith("MThd"); }

bool ReadStandardMidiFile(const QByteArray& bytes, const MidiSink& sink, QString& error)
{
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    const std::size_t size = static_cast<std::size_t>(bytes.size());
    if (size < 8 || !IsStandardMidiFile(bytes)) {
        error = Text(QT_TRANSLATE_NOOP("orv::MidiFileReader", "its header chunk is cut short"));
        return false;
    }
    const uint32_t headerLength = BigEndian(data + 4, 4);
    if (headerLength < 6) {
        error = Text(QT_TRANSLATE_NOOP("orv::MidiFileReader", "its header chunk is %1 bytes long, where a Standard MIDI File's has 6")).arg(headerLength);
        return false;
    }
    if (headerLength > size - 8) {
        error = Text(QT_TRANSLATE_NOOP("orv::MidiFileReader", "its header chunk is cut short: it claims %1 bytes, %2 follow"))
                    .arg(headerLength)
                    .arg(qulonglong(size - 8));
        return false;
    }
    // The format and the track count are the first two 16-bit fields of the header. The time
    // division after them is not read, because merging needs only the order of the ticks.
    const uint32_t format = BigEndian(data + 8, 2);
    const int tracks = static_cast<int>(BigEndian(data + 10, 2));
    if (format > 2) {
        error = Text(QT_TRANSLATE_NOOP("orv::MidiFileReader", "it is of format %1, where formats 0, 1 and 2 are known")).arg(format);
        return false;
    }

    // Every track chunk is found and measured before any is read.
    std::vector<CTrackCursor> cursors;
    // Uses the length the header claims, so extra bytes in a longer header are skipped.
    std::size_t at = 8 + std::size_t(headerLength);
    // Only track chunks add a cursor, so other chunks do not count towards the promised number.
    while (static_cast<int>(cursors.size()) < tracks) {
        const int number = static_cast<int>(cursors.size()) + 1;
        // Every accepted length fits in the rest of the file, so at never passes size and the
        // subtraction cannot wrap.
        if (size - at < 8) {
            error = at == size ? Text(QT_TRANSLATE_NOOP("orv::MidiFileReader", "it ends after %1 of its %2 tracks")).arg(number - 1).arg(tracks)
                               : Text(QT_TRANSLATE_NOOP("orv::MidiFileReader", "it ends inside the chunk header of track %1 of %2"))
                                     .arg(number)
                                     .arg(tracks);
            return false;
        }
        const bool bTrack = std::equal(data + at, data + at + 4, "MTrk");
        const uint32_t length = BigEndian(data + at + 4, 4);
        if (length > size - at - 8) {
            error = (bTrack ? Text(QT_TRANSLATE_NOOP("orv::MidiFileReader",
                                                     "track %1 is cut short: its chunk claims %2 bytes, %3 follow"))
                            : Text(QT_TRANSLATE_NOOP("orv::MidiFileReader",
                                                     "a chunk before track %1 is cut short: its chunk claims %2 "
                                                     "bytes, %3 follow")))
                        .arg(number)
                        .arg(length)
                        .arg(qulonglong(size - at - 8));
            return false;
        }
        if (bTrack) cursors.emplace_back(data + at + 8, length, at + 8, number);
        at += 8 + std::size_t(length);
    }

    // One parser serves all tracks; that works because Deliver finishes it after every escape
    // payload.
    CStreamParser escape(sink);
    if (format == 2) {
        for (CTrackCursor& cursor : cursors) {
            while (cursor.Next(error)) cursor.Deliver(sink, escape);
            if (cursor.Failed()) return false;
            cursor.Close(sink);
        }
        return true;
    }

    // The next event of every track, earliest first, the lower track first
    // at the same time.
    using Entry = std::pair<uint64_t, int>;  // tick, index
    // std::greater puts the smallest pair on top. Pairs compare the tick first and then the index,
    // so (96, 0) comes before (96, 1), and both before (120, 0).
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> next;
    // Reads track i's next event into the queue, or ends the track; false
    // when the track is damaged.
    const auto advance = [&](int i) {
        CTrackCursor& cursor = cursors[static_cast<std::size_t>(i)];
        // Next only reads the event; it waits in its cursor until its entry reaches the top. Each
        // track therefore has at most one entry in the queue.
        if (cursor.Next(error))
            next.emplace(cursor.Tick(), i);
        else if (cursor.Failed())
            return false;
        else
            cursor.Close(sink);
        return true;
    };
    // Nothing is delivered in this pass, so damage at or before any track's first MIDI event ends
    // the reading before a message goes out.
    for (int i = 0; i < static_cast<int>(cursors.size()); ++i)
        if (!advance(i)) return false;
    while (!next.empty()) {
        // The index is copied out first, because pop destroys the entry that top refers to.
        const int i = next.top().second;
        next.pop();
        // Delivering has to come before advance, which overwrites the event held in the cursor.
        cursors[static_cast<std::size_t>(i)].Deliver(sink, escape);
        if (!advance(i)) return false;
    }
    return true;
}

}  // namespace orv

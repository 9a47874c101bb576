// SPDX-License-Identifier: GPL-3.0-or-later
#include "SetupImport.h"

#include "ChannelMessages.h"
#include "GsMessages.h"
#include "MidiFileReader.h"
#include "OrvaneProgDoc.h"
#include "RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <numeric>

namespace orv {

// Takes the messages one by one into a CSetupImport, as a device would.
class CSetupMessageTaker {
public:
    // Each message is sorted by its status byte and either written straight into the setup's
    // fields or counted under a reason. Between messages the taker remembers the drum NRPN
    // selection, the channel of the first program change and the number of drum slots in use, so
    // one taker serves one stream. The setup is held by reference and must outlive it; its counts
    // are complete only after Finish.
    CSetupMessageTaker(CSetupImport& setup, uint8_t deviceByte) : m_setup(setup), m_deviceByte(deviceByte) {}

    MidiSink Sink()
    {
        // Both callbacks capture this, so the sink must not be used after the taker is gone;
        // ReadBytes keeps the two as locals of the same scope.
        return MidiSink{[this](const uint8_t* bytes, std::size_t size) { Message(bytes, size); },
                        [this] { Leave(CSetupImport::kIncomplete); }};
    }

    // Selects of the drum channel that no data entry followed.
    void Finish()
    {
        // Pending selects are in no count until something resolves them. Without this step a
        // stream that ends in 99 and 98 would report two messages too few.
        if (m_nPendingSelects > 0) Leave(CSetupImport::kOtherController, m_nPendingSelects);
        m_nPendingSelects = 0;
    }

private:
    enum class Select { None, Nrpn, Rpn };

    void Take(std::size_t n = 1)
    {
        // Take and Leave both raise m_nRead, so it stays equal to the messages taken plus those
        // left aside, the three numbers that Report prints.
        m_setup.m_nRead += n;
        m_setup.m_nTaken += n;
    }
    void Leave(CSetupImport::Reason reason, std::size_t n = 1)
    {
        m_setup.m_nRead += n;
        m_setup.m_leftAside[reason] += n;
    }

    // Takes whole messages only: the status byte must be present, with the data bytes its kind
    // needs, since m[1] and m[2] are read here without a look at size.
    void Message(const uint8_t* m, std::size_t size)
    {
        const uint8_t status = m[0];
        if (status == 0xF0) return SystemExclusive(m, size);
        if (status >= 0xF0) return Leave(CSetupImport::kSystem);
        const int32_t channel = (status & 0x0F) + 1;
        switch (status & 0xF0) {
        case 0x80:
        case 0x90: return Leave(CSetupImport::kNote);
        case 0xB0: return ControlChange(channel, m[1], m[2]);
        case 0xC0: return ProgramChange(channel, m[1]);
        default: return Leave(CSetupImport::kOtherChannelMessage);
        }
    }

    void ProgramChange(int32_t channel, uint8_t program)
    {
        // The first program change fixes the test channel, and later ones count only on it. C2 05,
        // C3 07, C2 08 give channel 3 with program 8, and one message left aside.
        if (m_nTestChannel == 0) m_nTestChannel = channel;
        if (channel != m_nTestChannel) return Leave(CSetupImport::kOtherChannelMessage);
        m_setup.m_nTestChannel = channel;
        m_setup.m_nTestPatch = program;
        Take();
    }

    void ControlChange(int32_t channel, uint8_t controller, uint8_t value)
    {
        if (channel == 1 && (controller == kCcReverbTypeSelect || controller == kCcChorusTypeSelect)) {
            // Unlike the GS macro in SystemExclusive, this select stores the type alone; level,
            // time and the other parameters keep what earlier messages gave them.
            if (value > 7) return Leave(CSetupImport::kOutOfRange);
            (controller == kCcReverbTypeSelect ? m_setup.m_nReverbType : m_setup.m_nChorusType) = value;
            return Take();
        }
        if (channel != kRhythmChannel) return Leave(CSetupImport::kOtherController);
        switch (controller) {
        // The two halves of the selection may come in either order and are only noted here. 99
        // with kGsDrumLevel, 98 with 36 and data entry 100 set the level of note 36 to 100,
        // counted as three messages taken.
        case kCcNrpnMsb:
            m_select = Select::Nrpn;
            m_nParam = value;
            ++m_nPendingSelects;
            return;
        case kCcNrpnLsb:
            m_select = Select::Nrpn;
            m_nNote = value;
            ++m_nPendingSelects;
            return;
        case kCcDataEntryMsb: return DrumDataEntry(value);
        case 100:  // RPN LSB, RPN MSB
        case 101:
            // A data entry after this belongs to the RPN. Were the selection still Nrpn,
            // DrumDataEntry would write that value into a drum slot.
            m_select = Select::Rpn;
            break;
        case 121:  // reset all controllers: no parameter selected
            m_select = Select::None;
            m_nParam = m_nNote = -1;
            break;
        // An unrelated controller between the selects and their data entry leaves the selection
        // and the pending count as they are.
        default: return Leave(CSetupImport::kOtherController);
        }
        // The selects still waiting led to no value, so they are left aside together with this
        // controller: two pending ones make a count of 3.
        Leave(CSetupImport::kOtherController, 1 + m_nPendingSelects);
        m_nPendingSelects = 0;
    }

    // The drum parameter selected by the NRPN before it; the selects count
    // with the value they lead to.
    void DrumDataEntry(uint8_t value)
    {
        // The selection outlives its data entry. A second value without new selects overwrites the
        // first and counts as 1, and a new 98 alone moves on to another note with the same
        // parameter.
        const std::size_t n = 1 + m_nPendingSelects;
        m_nPendingSelects = 0;
        int32_t DrumSlot::*field = nullptr;
        switch (m_nParam) {
        case kGsDrumPitchCoarse: field = &DrumSlot::nPitch; break;
        case kGsDrumLevel: field = &DrumSlot::nLevel; break;
        case kGsDrumPan: field = &DrumSlot::nPan; break;
        case kGsDrumReverb: field = &DrumSlot::nReverb; break;
        case kGsDrumChorus: field = &DrumSlot::nChorus; break;
        default: break;
        }
        // A half never selected is still -1: a missing parameter finds no field, and a missing
        // note is caught by the last test.
        if (m_select != Select::Nrpn || !field || m_nNote < 0) return Leave(CSetupImport::kOtherController, n);
        // The panel's restore sends notes from 27 up.
        if (m_nNote < 27) return Leave(CSetupImport::kOutOfRange, n);
        DrumSlot* slot = nullptr;
        // Slots fill without gaps from 0 in the order their notes first appear, so only the first
        // m_nSlots are searched. A known note gets its slot again even when all are in use; only a
        // new one is then refused.
        for (std::size_t i = 0; i < m_nSlots && !slot; ++i)
            if (m_setup.m_drum[i].nNote == m_nNote) slot = &m_setup.m_drum[i];
        if (!slot) {
            if (m_nSlots == m_setup.m_drum.size()) return Leave(CSetupImport::kDrumSlotsFull, n);
            slot = &m_setup.m_drum[m_nSlots++];
            slot->nNote = m_nNote;
        }
        slot->*field = value;
        Take(n);
    }

    // What a GS module holds after a GS reset or GM System On, of what the
    // panel has: reverb Hall 2 and chorus Chorus 3 with their macros'
    // values, every part on its own channel, the drum instruments as the
    // drum set has them (which the panel cannot name: the slots are
    // emptied), program 0.
    void ResetToDefaults()
    {
        SetReverbMacro(4);
        SetChorusMacro(2);
        m_setup.m_bChannelOn.fill(1);
        m_setup.m_drum.fill(DrumSlot());
        // Must go with the emptying of the slots: with the old count, the next note would be
        // placed behind empty slots, or refused as beyond the last.
        m_nSlots = 0;
        // A program no message has set stays unset, so a reset by itself does not make the setup
        // select program 0.
        if (m_setup.m_nTestPatch != kUnset) m_setup.m_nTestPatch = 0;
    }

    // A type macro sets the effect's parameters to that type's presets,
    // as the GS modules' parameter tables give them.
    void SetReverbMacro(uint8_t type)
    {
        // level, time, delay feedback of Room 1 ... Panning Delay
        static constexpr uint8_t kPresets[8][3] = {{64, 80, 0},  {64, 56, 0},  {64, 64, 0}, {64, 72, 0},
                                                   {64, 64, 0},  {64, 88, 0},  {64, 32, 40}, {64, 64, 32}};
        // The type indexes the table unchecked, so callers must keep it within 0..7. The presets
        // overwrite earlier values, and parameters that arrive after the macro overwrite the
        // presets.
        m_setup.m_nReverbType = type;
        m_setup.m_nReverbLevel = kPresets[type][0];
        m_setup.m_nReverbTime = kPresets[type][1];
        m_setup.m_nReverbFeedback = kPresets[type][2];
    }
    void SetChorusMacro(uint8_t type)
    {
        // level, feedback, delay, rate, depth of Chorus 1 ... Short Delay (FB)
        static constexpr uint8_t kPresets[8][5] = {{64, 0, 112, 3, 5},   {64, 5, 80, 9, 19},   {64, 8, 80, 3, 19},
                                                   {64, 16, 64, 9, 16},  {64, 64, 127, 2, 24}, {64, 112, 127, 1, 5},
                                                   {64, 0, 127, 0, 127}, {64, 80, 127, 0, 127}};
        m_setup.m_nChorusType = type;
        m_setup.m_nChorusLevel = kPresets[type][0];
        m_setup.m_nChorusFeedback = kPresets[type][1];
        m_setup.m_nChorusDelay = kPresets[type][2];
        m_setup.m_nChorusRate = kPresets[type][3];
        m_setup.m_nChorusDepth = kPresets[type][4];
    }

    void SystemExclusive(const uint8_t* m, std::size_t size)
    {
        // Universal non-real-time: GM system on (09 01) and GM2 on (09 03)
        // reset a GS module; GM system off (09 02) changes nothing here.
        if (size == 6 && m[1] == 0x7E && m[3] == 0x09 && (m[4] == 0x01 || m[4] == 0x03)) {
            ResetToDefaults();
            return Take();
        }
        if (size == 6 && m[1] == 0x7E && m[3] == 0x09 && m[4] == 0x02) return Leave(CSetupImport::kReset);
        // The size test comes first because m[1] to m[4] are read from here on.
        if (size < 5 || m[1] != 0x41 || m[3] != 0x42) return Leave(CSetupImport::kOtherDevice);
        const uint8_t device = m[2];
        // Either side may be the broadcast: a broadcast message is for every device ID, and an
        // import for the broadcast takes messages for any ID.
        if (device != m_deviceByte && device != kGsBroadcast && m_deviceByte != kGsBroadcast)
            return Leave(CSetupImport::kOtherDevice);
        if (m[4] != 0x12) return Leave(CSetupImport::kOtherGs);
        // F0 41 dev 42 12, three address bytes, at least one data byte, the checksum, F7.
        if (size < 11) return Leave(CSetupImport::kIncomplete);
        unsigned sum = 0;
        // The sum runs from the first address byte through the checksum and must be a multiple of
        // 128. For 40 01 30 04 the bytes add up to 117, so the checksum is 0B (11).
        for (std::size_t i = 5; i + 1 < size; ++i) sum += m[i];
        if (sum % 128 != 0) return Leave(CSetupImport::kWrongChecksum);

        // Address bytes carry 7 bits each, so they are packed into one number that can be counted
        // up across the data: the byte after 40 01 7F belongs to 40 02 00, where adding to the low
        // byte alone would leave the 7-bit range.
        const uint32_t address = (uint32_t(m[5]) << 14) | (uint32_t(m[6]) << 7) | m[7];
        bool bTaken = false, bReset = false, bOutOfRange = false;
        // One data set can fill several consecutive addresses. The last two bytes, checksum and
        // F7, are no data: a message of 11 bytes runs this loop once, with i at 8.
        for (std::size_t i = 8; i + 2 < size; ++i) {
            const uint32_t at = address + uint32_t(i - 8);
            const uint8_t high = (at >> 14) & 0x7F, mid = (at >> 7) & 0x7F, low = at & 0x7F;
            const uint8_t value = m[i];
            int32_t* field = nullptr;
            if ((high == 0x40 && mid == 0x00 && low == 0x7F) || (high == 0x00 && mid == 0x00 && low == 0x7F)) {
                // GS reset, or the mode set: what came before is undone.
                ResetToDefaults();
                bReset = true;
            } else if (high == 0x40 && mid == 0x01) {
                switch (low) {
                case 0x30: field = &m_setup.m_nReverbType; break;
                case kGsReverbLevel: field = &m_setup.m_nReverbLevel; break;
                case kGsReverbTime: field = &m_setup.m_nReverbTime; break;
                case kGsReverbFeedback: field = &m_setup.m_nReverbFeedback; break;
                case 0x38: field = &m_setup.m_nChorusType; break;
                case kGsChorusLevel: field = &m_setup.m_nChorusLevel; break;
                case kGsChorusFeedback: field = &m_setup.m_nChorusFeedback; break;
                case kGsChorusDelay: field = &m_setup.m_nChorusDelay; break;
                case kGsChorusRate: field = &m_setup.m_nChorusRate; break;
                case kGsChorusDepth: field = &m_setup.m_nChorusDepth; break;
                default: break;
                }
                // The macros' values are the panel's type lists, 0..7.
                if (field && (low == 0x30 || low == 0x38) && value > 7) {
                    bOutOfRange = true;
                    field = nullptr;
                } else if (field && (low == 0x30 || low == 0x38)) {
                    if (low == 0x30)
                        SetReverbMacro(value);
                    else
                        SetChorusMacro(value);
                    // The macro has already stored the type along with its presets; clearing field
                    // keeps the common store below from running for it.
                    field = nullptr;
                    bTaken = true;
                }
            } else if (high == 0x40 && mid >= 0x10 && mid <= 0x1F && low == 0x02) {
                // Part blocks are not in channel order: 10 is channel 10, 11 to 19 are channels 1
                // to 9, and 1A to 1F are channels 11 to 16. So 1A gives 0x1A - 0x10 + 1 = 11.
                const int32_t channel = mid == 0x10 ? 10 : mid < 0x1A ? mid - 0x10 : mid - 0x10 + 1;
                // On is the part's own channel; the panel has no place for another.
                if (value == channel - 1 || value == 0x10) {
                    // The value counts channels from 0, and 10 hex means off. For block 1A, 0A
                    // sets m_bChannelOn[10] to 1 and 10 sets it to 0.
                    m_setup.m_bChannelOn[static_cast<std::size_t>(channel - 1)] = value == 0x10 ? 0 : 1;
                    bTaken = true;
                } else {
                    bOutOfRange = true;
                }
            }
            if (field) {
                *field = value;
                bTaken = true;
            }
        }
        // A message counts once however many values it carries, and one usable value is enough for
        // it to be taken; the reasons below apply only when nothing was.
        if (bTaken || bReset) return Take();
        Leave(bOutOfRange ? CSetupImport::kOutOfRange : CSetupImport::kOtherGs);
    }

    CSetupImport& m_setup;
    const uint8_t m_deviceByte;
    int32_t m_nTestChannel = 0;  // 0: no program change yet
    Select m_select = Select::None;
    int32_t m_nParam = -1;
    int32_t m_nNote = -1;
    std::size_t m_nPendingSelects = 0;
    std::size_t m_nSlots = 0;
};

bool CSetupImport::ReadBytes(const QByteArray& bytes, uint8_t deviceByte, QString& error, bool bStandardMidiFile)
{
    *this = CSetupImport();
    if (bytes.isEmpty()) {
        // The reasons given here are sentence parts without a subject or full stop, because
        // ReadFile sets them behind the file's name.
        error = tr("it is empty");
        return false;
    }
    if (bStandardMidiFile && !IsStandardMidiFile(bytes)) {
        error = tr("its name says Standard MIDI File, but it does not begin as one (\"MThd\")");
        return false;
    }
    CSetupMessageTaker taker(*this, deviceByte);
    const MidiSink sink = taker.Sink();
    // The file header has to be tested before the status byte: \"MThd\" begins with 4D, below 80,
    // and would otherwise be refused as neither kind.
    if (IsStandardMidiFile(bytes)) {
        // Messages reach the setup while the file is still being read, so a failure midway has to
        // empty it again. The raw branch checks the whole stream before it takes anything and
        // needs no such step.
        if (!ReadStandardMidiFile(bytes, sink, error)) {
            *this = CSetupImport();
            return false;
        }
    } else if (static_cast<uint8_t>(bytes[0]) >= 0x80) {
        // Raw MIDI must be MIDI throughout: noise that happens to begin with
        // a status byte is no setup.
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
        QString fault;
        if (!CheckMidiStream(data, std::size_t(bytes.size()), fault)) {
            error = tr("it is not well-formed MIDI: %1").arg(fault);
            return false;
        }
        ReadMidiStream(data, std::size_t(bytes.size()), sink);
    } else {
        error = tr("it is neither a Standard MIDI File nor MIDI bytes that begin with a status byte");
        return false;
    }
    taker.Finish();
    return true;
}

bool CSetupImport::ReadFile(const QString& path, uint8_t deviceByte, QString& error)
{
    *this = CSetupImport();
    QFile file;
    if (!OpenRegularFile(file, path, error)) return false;
    if (file.size() > kMaxFileBytes) {
        error = tr("%1 cannot be imported: it is larger than 16 MiB, more than any setup.")
                    .arg(DisplayPath(path));
        return false;
    }
    // Read to one past the limit, in case the file grew since it was measured.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    // A failed read can also return no bytes; without this test ReadBytes would call such a file
    // empty.
    if (file.error() != QFileDevice::NoError) {
        error = tr("%1 cannot be read: %2").arg(DisplayPath(path), file.errorString());
        return false;
    }
    if (bytes.size() > kMaxFileBytes) {
        error = tr("%1 cannot be imported: it is larger than 16 MiB, more than any setup.")
                    .arg(DisplayPath(path));
        return false;
    }
    QString reason;
    // The suffix is what follows the last dot, so \"song.v2.MID\" counts as a named MIDI file. Raw
    // MIDI bytes under such a name are refused, while under another name the content alone
    // decides.
    const QString suffix = QFileInfo(path).suffix();
    const bool bNamedMidiFile = suffix.compare(QLatin1String("mid"), Qt::CaseInsensitive) == 0 ||
                                suffix.compare(QLatin1String("midi"), Qt::CaseInsensitive) == 0;
    if (!ReadBytes(bytes, deviceByte, reason, bNamedMidiFile)) {
        error = tr("%1 cannot be imported: %2.").arg(DisplayPath(path), reason);
        return false;
    }
    return true;
}

void CSetupImport::ApplyTo(COrvaneProgDoc& doc) const
{
    // No message carries the test note, so it gets a fixed value. Everything below is overwritten
    // too, including what no message set; port, current slot and work buffer stay as they are.
    doc.m_nTestNote = 48;
    doc.m_nTestChannel = m_nTestChannel;
    doc.m_nTestPatch = m_nTestPatch;
    doc.m_nReverbType = m_nReverbType;
    doc.m_nReverbLevel = m_nReverbLevel;
    doc.m_nReverbTime = m_nReverbTime;
    doc.m_nReverbFeedback = m_nReverbFeedback;
    doc.m_nChorusType = m_nChorusType;
    doc.m_nChorusLevel = m_nChorusLevel;
    doc.m_nChorusDepth = m_nChorusDepth;
    doc.m_nChorusRate = m_nChorusRate;
    doc.m_nChorusDelay = m_nChorusDelay;
    doc.m_nChorusFeedback = m_nChorusFeedback;
    for (std::size_t i = 0; i < m_drum.size(); ++i) doc.m_drum[i] = m_drum[i];
    for (std::size_t c = 0; c < m_bChannelOn.size(); ++c) doc.m_bChannelOn[c] = m_bChannelOn[c];
}

std::size_t CSetupImport::LeftAside() const
{
    // The start value gives the sum its type: a plain 0 would add the counts up as int.
    return std::accumulate(m_leftAside.begin(), m_leftAside.end(), std::size_t(0));
}

QString CSetupImport::Report() const
{
    // Whole phrases with their count, so that each language can place the
    // number and pick its word for one or for several.
    struct Label {
        const char* one;
        const char* many;
    };
    // Indexed by Reason, so the order here must match that enum. A new reason without its label
    // would leave null pointers for tr below.
    static const Label labels[kReasons] = {
        {QT_TR_NOOP("%1 GS or GM reset"), QT_TR_NOOP("%1 GS or GM resets")},
        {QT_TR_NOOP("%1 note message"), QT_TR_NOOP("%1 note messages")},
        {QT_TR_NOOP("%1 other controller"), QT_TR_NOOP("%1 other controllers")},
        {QT_TR_NOOP("%1 other channel message"), QT_TR_NOOP("%1 other channel messages")},
        {QT_TR_NOOP("%1 system-exclusive message for another device"),
         QT_TR_NOOP("%1 system-exclusive messages for other devices")},
        {QT_TR_NOOP("%1 data set with a wrong checksum"), QT_TR_NOOP("%1 data sets with a wrong checksum")},
        {QT_TR_NOOP("%1 value out of range"), QT_TR_NOOP("%1 values out of range")},
        {QT_TR_NOOP("%1 GS message for a parameter the panel has not"),
         QT_TR_NOOP("%1 GS messages for parameters the panel has not")},
        {QT_TR_NOOP("%1 message for a drum note beyond the 20 slots"),
         QT_TR_NOOP("%1 messages for drum notes beyond the 20 slots")},
        {QT_TR_NOOP("%1 system message"), QT_TR_NOOP("%1 system messages")},
        {QT_TR_NOOP("%1 incomplete message"), QT_TR_NOOP("%1 incomplete messages")},
    };
    // Five messages of which two were notes give \"read 5 messages, took 3, left aside 2 (2 note
    // messages)\".
    QString text = (m_nRead == 1 ? tr("read %1 message, took %2, left aside %3")
                                 : tr("read %1 messages, took %2, left aside %3"))
                       .arg(m_nRead)
                       .arg(m_nTaken)
                       .arg(LeftAside());
    QStringList why;
    for (int r = 0; r < kReasons; ++r) {
        const std::size_t n = m_leftAside[static_cast<std::size_t>(r)];
        // The labels are only marked for translation in the table; the lookup happens here, at
        // each call, so the text follows the language in use.
        if (n > 0) why << tr(n == 1 ? labels[r].one : labels[r].many).arg(n);
    }
    if (!why.isEmpty()) text += QStringLiteral(" (%1)").arg(why.join(QStringLiteral(", ")));
    return text;
}

}  // namespace orv

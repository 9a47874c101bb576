// SPDX-License-Identifier: GPL-3.0-or-later
#include "SetupReadBack.h"

#include "GsMessages.h"
#include "OrvaneProgDoc.h"
#include "SetupImport.h"

#include <QByteArray>

namespace orv {

namespace {

// Turns the values a module reported into document fields, or checks them against a document's.
// Values come through m_value by three-byte address, and an empty optional means that one was not
// answered. ApplyTo wraps the values in data sets and runs them through CSetupImport, so that
// reading back follows the same rules as importing. Compare walks the same effect table and part
// addresses, and its Comparison feeds Summary and DifferenceLines.
constexpr std::array<uint8_t, 3> Effect(uint8_t low) { return {0x40, 0x01, low}; }

// Ties the low byte of an effect address to the document field that holds its value. bType marks
// the two macros, which ApplyTo must send ahead of the other rows and Compare skips unless asked.
struct EffectField {
    const char* name;
    uint8_t low;
    int32_t COrvaneProgDoc::*field;
    bool bType;
};

// ApplyTo, Compare and Report all loop over this table, so a new row is applied, compared and
// counted at once. The names are only marked for translation here; Compare translates them.
const EffectField kEffects[] = {
    {QT_TRANSLATE_NOOP("orv::CSetupReadBack", "reverb type"), 0x30, &COrvaneProgDoc::m_nReverbType, true},
    {QT_TRANSLATE_NOOP("orv::CSetupReadBack", "reverb level"), kGsReverbLevel, &COrvaneProgDoc::m_nReverbLevel, false},
    {QT_TRANSLATE_NOOP("orv::CSetupReadBack", "reverb time"), kGsReverbTime, &COrvaneProgDoc::m_nReverbTime, false},
    {QT_TRANSLATE_NOOP("orv::CSetupReadBack", "reverb feedback"), kGsReverbFeedback, &COrvaneProgDoc::m_nReverbFeedback,
     false},
    {QT_TRANSLATE_NOOP("orv::CSetupReadBack", "chorus type"), 0x38, &COrvaneProgDoc::m_nChorusType, true},
    {QT_TRANSLATE_NOOP("orv::CSetupReadBack", "chorus level"), kGsChorusLevel, &COrvaneProgDoc::m_nChorusLevel, false},
    {QT_TRANSLATE_NOOP("orv::CSetupReadBack", "chorus feedback"), kGsChorusFeedback, &COrvaneProgDoc::m_nChorusFeedback,
     false},
    {QT_TRANSLATE_NOOP("orv::CSetupReadBack", "chorus delay"), kGsChorusDelay, &COrvaneProgDoc::m_nChorusDelay, false},
    {QT_TRANSLATE_NOOP("orv::CSetupReadBack", "chorus rate"), kGsChorusRate, &COrvaneProgDoc::m_nChorusRate, false},
    {QT_TRANSLATE_NOOP("orv::CSetupReadBack", "chorus depth"), kGsChorusDepth, &COrvaneProgDoc::m_nChorusDepth, false},
};

// The result of GsPartBlock is dereferenced unchecked, so channel must be one it has a block for;
// the callers here pass 1 to kChannels.
std::array<uint8_t, 3> PartAddress(int channel) { return {0x40, *GsPartBlock(channel), 0x02}; }

// The receive channel a switch sends: the part's own channel (0-based) when
// on, 10 hex when off.
int32_t ReceiveChannel(int channel, bool on) { return on ? channel - 1 : 0x10; }

}  // namespace

// The lambda keeps a reference to reader, which must therefore outlive this object.
CSetupReadBack::CSetupReadBack(const CGsSetupReader& reader)
    : m_value([&reader](std::array<uint8_t, 3> address) { return reader.Value(address); })
{
}

bool CSetupReadBack::ApplyTo(COrvaneProgDoc& doc) const
{
    // The values as the data sets that would set them, read as an import
    // reads them: the macros first, so that the parameters read after them
    // stand over the types' presets, as in the module.
    QByteArray stream;
    // Appends one complete 11-byte data set. The checksum covers the three address bytes and the
    // value, and the broadcast identifier matches the one given to ReadBytes below, so the import
    // counts the message.
    auto dataSet = [&stream](std::array<uint8_t, 3> a, uint8_t value) {
        const uint8_t body[] = {a[0], a[1], a[2], value};
        const uint8_t m[] = {0xF0, 0x41, kGsBroadcast, 0x42, 0x12, a[0], a[1], a[2], value, GsChecksum(body, 4), 0xF7};
        stream.append(reinterpret_cast<const char*>(m), sizeof m);
    };
    int read = 0;
    for (const EffectField& e : kEffects) {
        if (!e.bType) continue;
        if (auto v = m_value(Effect(e.low))) {
            dataSet(Effect(e.low), *v);
            ++read;
        }
    }
    for (const EffectField& e : kEffects) {
        if (e.bType) continue;
        if (auto v = m_value(Effect(e.low))) {
            dataSet(Effect(e.low), *v);
            ++read;
        }
    }
    for (int channel = 1; channel <= COrvaneProgDoc::kChannels; ++channel) {
        if (auto v = m_value(PartAddress(channel))) {
            dataSet(PartAddress(channel), *v);
            ++read;
        }
    }
    // With no answer at all the document is left as it was, instead of being reset to an import's
    // defaults.
    if (read == 0) return false;
    CSetupImport import;
    QString error;
    // The document is written only after the whole stream has been accepted.
    if (!import.ReadBytes(stream, kGsBroadcast, error)) return false;
    import.ApplyTo(doc);
    return true;
}

CSetupReadBack::Comparison CSetupReadBack::Compare(const COrvaneProgDoc& doc, bool bTypes) const
{
    Comparison c;
    auto compare = [&](const QString& name, std::array<uint8_t, 3> address, int32_t sent) {
        // Counted before the answer is looked at, so parameters without an answer are part of the
        // total too.
        ++c.compared;
        const std::optional<uint8_t> reported = m_value(address);
        if (!reported)
            c.differences.push_back({name, sent, std::nullopt});
        else if (*reported != sent)
            c.differences.push_back({name, sent, int32_t(*reported)});
    };
    for (const EffectField& e : kEffects) {
        const int32_t value = doc.*(e.field);
        // Left out of the count as well: fields never set, types when their macros were not sent,
        // and values that do not fit a MIDI data byte.
        if (value == kUnset || (e.bType && !bTypes) || !IsDataByte(value)) continue;
        compare(tr(e.name), Effect(e.low), value);
    }
    // Every part is compared, as a switch has no unset state. Part 3 should report 2 when on and
    // 16 when off, and those raw numbers are what a difference shows.
    for (int channel = 1; channel <= COrvaneProgDoc::kChannels; ++channel)
        compare(tr("part %1 receive channel").arg(channel), PartAddress(channel),
                ReceiveChannel(channel, doc.m_bChannelOn[static_cast<std::size_t>(channel - 1)] != 0));
    return c;
}

QString CSetupReadBack::Summary(const Comparison& c)
{
    if (c.Equal())
        return tr("The device holds the setup: %1 of %2 parameters read back are equal.").arg(c.compared).arg(c.compared);
    // Unanswered parameters are in differences too and are taken out here: of 5 differences with 2
    // silent, 3 are reported as differing and 2 as not answered.
    int silent = 0;
    for (const Difference& d : c.differences) silent += d.reported ? 0 : 1;
    const int differ = static_cast<int>(c.differences.size()) - silent;
    if (silent == 0) return tr("The device differs in %1 of %2 parameters.").arg(differ).arg(c.compared);
    return tr("The device differs in %1 of %2 parameters; %3 were not answered.").arg(differ).arg(c.compared).arg(silent);
}

QStringList CSetupReadBack::DifferenceLines(const Comparison& c)
{
    QStringList lines;
    // reported is dereferenced only in the branch where it holds a value.
    for (const Difference& d : c.differences)
        lines << (d.reported ? tr("%1: sent %2, the device reports %3").arg(d.name).arg(d.sent).arg(*d.reported)
                             : tr("%1: sent %2, the device did not answer").arg(d.name).arg(d.sent));
    return lines;
}

QStringList CSetupReadBack::Report(const CGsSetupReader& reader) const
{
    int effects = 0, parts = 0;
    // These counts come from m_value, while the unanswered list below comes from reader, so the
    // two agree only when reader is the one this object was built on.
    for (const EffectField& e : kEffects) effects += m_value(Effect(e.low)) ? 1 : 0;
    for (int channel = 1; channel <= COrvaneProgDoc::kChannels; ++channel) parts += m_value(PartAddress(channel)) ? 1 : 0;
    QStringList lines;
    lines << tr("Read %1 reverb and chorus values and the receive switch of %2 parts.").arg(effects).arg(parts);
    lines << tr("Not carried back by the wire: the test note and program and the drum instruments "
                "(sent as NRPNs); they are as at a first start.");
    const QString missing = NotAnswered(reader);
    if (!missing.isEmpty()) lines << tr("Not answered: %1.").arg(missing);
    return lines;
}

QString CSetupReadBack::NotAnswered(const CGsSetupReader& reader)
{
    QStringList missing;
    for (const GsBlockReading& r : reader.Readings()) {
        // A block that has data was answered; only the others are listed, by their start address.
        if (r.data) continue;
        const auto& a = r.block.address;
        // Each byte is padded to two hex digits, so 1 is shown as 01.
        missing << QStringLiteral("%1 %2 %3")
                       .arg(a[0], 2, 16, QLatin1Char('0'))
                       .arg(a[1], 2, 16, QLatin1Char('0'))
                       .arg(a[2], 2, 16, QLatin1Char('0'))
                       .toUpper();
    }
    // When every block was answered this is an empty string, which Report takes as the sign to add
    // no line.
    return missing.join(QStringLiteral(", "));
}

}  // namespace orv

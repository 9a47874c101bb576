// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GsSetupReader.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace orv {

class COrvaneProgDoc;

// What a module reported of its setup (CGsSetupReader's blocks), as the
// panel's values: the reverb and chorus types (their macros' values) and
// parameters, and each part's receive switch (its receive channel: its own
// channel is on, 10 hex is off).
class CSetupReadBack {
    Q_DECLARE_TR_FUNCTIONS(orv::CSetupReadBack)
public:
    using ValueAt = std::function<std::optional<uint8_t>(std::array<uint8_t, 3>)>;

    explicit CSetupReadBack(ValueAt value) : m_value(std::move(value)) {}
    explicit CSetupReadBack(const CGsSetupReader& reader);

    // Writes what was read into a document as an import writes what it took
    // (every other field as at a first start: the wire carries no test note,
    // program or drum instrument back); false when nothing was read.
    bool ApplyTo(COrvaneProgDoc& doc) const;

    // One parameter the module was asked for and the document has a place for.
    struct Difference {
        QString name;      // "reverb level", "part 3 receive"
        int32_t sent = 0;  // the document's value
        std::optional<int32_t> reported;  // nothing: not answered
    };
    struct Comparison {
        int compared = 0;  // the document's values that were set and compared
        std::vector<Difference> differences;  // values that differ or were not answered
        bool Equal() const { return differences.empty(); }
    };
    // The document's set values against the module's; types only when the
    // module was sent their macros (bTypes), since controllers 80 and 81
    // leave no trace in its memory.
    Comparison Compare(const COrvaneProgDoc& doc, bool bTypes) const;

    // "The device holds the setup: 26 of 26 parameters read back are equal."
    // or one line a difference ("reverb level: sent 100, the device reports 64").
    static QString Summary(const Comparison& comparison);
    static QStringList DifferenceLines(const Comparison& comparison);

    // Lines for the window's report of a get: what was read, what the wire
    // cannot carry back, what was not answered.
    QStringList Report(const CGsSetupReader& reader) const;
    // The addresses of the blocks not answered, in hex: "40 01 30, 40 11 02".
    static QString NotAnswered(const CGsSetupReader& reader);

private:
    ValueAt m_value;
};

}  // namespace orv

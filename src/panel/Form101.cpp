// SPDX-License-Identifier: GPL-3.0-or-later
#include "Form101.h"

#include "PanelIds.h"

#include <QCoreApplication>

#include <deque>
#include <initializer_list>
#include <string>
#include <utility>

namespace orv {

// Describes a form as plain data: an ordered list of items, each with a kind, an id, a caption, a
// place, a size and a name, plus two tables of effect type names. Form101 has Build fill the list
// once, and Build leaves the repeated display, slider and label groups to AddColumns. Fixed texts
// stay as marked source strings, while composed ones are translated during the build and held by
// Keep, because the items store bare pointers.
const char* const kReverbTypes[8] = {QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Room 1"), QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Room 2"), QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Room 3"), QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Hall 1"),
                                     QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Hall 2"), QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Plate"),  QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Delay"),  QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Pan Delay")};
// The position in the table is the index of the type, so the order matters. A ninth entry would
// not compile, but a missing one would leave a null pointer at the end. As with the reverb names,
// the strings are only marked for translation, and whoever shows one has to translate it in the
// context named here.
const char* const kChorusTypes[8] = {QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Chorus 1"), QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Chorus 2"), QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Chorus 3"),    QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Chorus 4"),
                                     QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Feedback"), QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Flanger"),  QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Short Delay"), QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Feedback Delay")};

namespace {

using K = ControlKind;

// The slider columns of an area: each a display above its slider and a short
// label below them. The area gives the tops and the sizes its columns share.
struct ColumnArea {
    int displayTop, displayCx, displayCy;
    int sliderTop, sliderCx;
    int labelTop;
};
// The slider's height belongs to the column, not the area, because it can differ within one row:
// the drum level slider is 52 high and its neighbours are 53.
struct Column {
    int displayId, sliderId;
    const char* name;         // the slider's; its display is "<name> value"
    int displayX, sliderX, sliderCy;
    const char* label;
    int labelX, labelCx, labelCy;
};
// Shared by the reverb and the chorus columns, so a change here moves both groups. The displays
// end at 64 + 11 = 75, four units above the sliders at 79.
constexpr ColumnArea kEffectArea{64, 17, 11, 79, 16, 141};
constexpr ColumnArea kDrumArea{172, 20, 12, 185, 13, 237};

// Texts made up while the form is built, kept as long as the form.
const char* Keep(std::string text)
{
    // A deque does not move its elements when it grows at the end, so pointers handed out earlier
    // stay valid. In a vector, growth could move short strings that lie inside the string object
    // and leave items pointing at freed memory. Nothing is removed, so each call adds to the store
    // for the rest of the run.
    static std::deque<std::string> texts;
    return texts.emplace_back(std::move(text)).c_str();
}

// Appends three items for each column, in the order display, slider, label; the three reverb
// columns therefore add nine. Tops come from the area, horizontal places from the column.
void AddColumns(std::vector<DlgItem>& v, const ColumnArea& a, std::initializer_list<Column> columns)
{
    for (const Column& c : columns) {
        // Pattern and name are translated separately and then joined, so "Reverb level" gives
        // "Reverb level value" in English. The joined text is a temporary, which is why it goes
        // through Keep.
        v.push_back({K::Display, c.displayId, nullptr, c.displayX, a.displayTop, a.displayCx, a.displayCy,
                     Keep(QCoreApplication::translate("orv::COrvaneProgView", "%1 value").arg(QCoreApplication::translate("orv::COrvaneProgView", c.name)).toStdString())});
        // The name goes in as untranslated source text, unlike the display's. It is a literal, so
        // it needs no Keep.
        v.push_back({K::VSlider, c.sliderId, nullptr, c.sliderX, a.sliderTop, a.sliderCx, c.sliderCy, c.name});
        v.push_back({K::Label, 0, c.label, c.labelX, a.labelTop, c.labelCx, c.labelCy});
    }
}

DlgTemplate Build()
{
    // The items use the full width: the "drums" box starts at 330, is 36 wide and ends at 366. The
    // lowest ones, the drum column labels, end at 237 + 12 = 249. The last string is the
    // translation context and has to match the one in the marks below.
    DlgTemplate t{nullptr, 366, 253, {}, "orv::COrvaneProgView"};
    auto& v = t.items;
    // Dividers and labels all have id 0, so they cannot be told apart by id.
    v.push_back({K::Divider, 0, nullptr, 15, 161, 179, 3});
    v.push_back({K::Divider, 0, nullptr, 208, 21, 3, 211});
    v.push_back({K::Divider, 0, nullptr, 324, 23, 3, 211});

    v.push_back({K::Label, 0, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "MIDI Port Orvane is connected to:"), 29, 5, 140, 10});
    v.push_back({K::DropList, IDC_PORT, nullptr, 20, 15, 165, 70, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "MIDI port")});

    v.push_back({K::LabelLeft, 0, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Reverb Type"), 17, 36, 46, 9});
    v.push_back({K::DropList, IDC_REVERB_TYPE, nullptr, 7, 46, 64, 90, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Reverb type")});
    AddColumns(v, kEffectArea,
               {{IDC_ED_REVERB_LEVEL, IDC_SLD_REVERB_LEVEL, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Reverb level"), 7, 8, 63, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Lvl"), 6, 20, 10},
                {IDC_ED_REVERB_TIME, IDC_SLD_REVERB_TIME, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Reverb time"), 29, 30, 63, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Time"), 27, 20, 10},
                {IDC_ED_REVERB_FEEDBACK, IDC_SLD_REVERB_FEEDBACK, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Reverb feedback"), 52, 53, 63, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Feed back"), 52, 20,
                 18}});

    v.push_back({K::LabelLeft, 0, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Chorus Type"), 118, 36, 46, 9});
    v.push_back({K::DropList, IDC_CHORUS_TYPE, nullptr, 107, 46, 74, 90, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Chorus type")});
    AddColumns(v, kEffectArea,
               {{IDC_ED_CHORUS_LEVEL, IDC_SLD_CHORUS_LEVEL, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Chorus level"), 95, 96, 63, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Lvl"), 94, 20, 10},
                {IDC_ED_CHORUS_DEPTH, IDC_SLD_CHORUS_DEPTH, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Chorus depth"), 118, 120, 63, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Dpth"), 117, 20, 10},
                {IDC_ED_CHORUS_RATE, IDC_SLD_CHORUS_RATE, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Chorus rate"), 140, 141, 63, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Rate"), 140, 20, 10},
                {IDC_ED_CHORUS_DELAY, IDC_SLD_CHORUS_DELAY, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Chorus delay"), 161, 163, 63, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Dly"), 161, 20, 10},
                {IDC_ED_CHORUS_FEEDBACK, IDC_SLD_CHORUS_FEEDBACK, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Chorus feedback"), 183, 184, 63, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Feed back"), 183,
                 20, 18}});

    // Wide enough for the longest caption with a note name in every language.
    v.push_back({K::DefPushButton, IDC_TEST_NOTE, "", 61, 169, 69, 20});
    v.push_back({K::Label, 0, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Note#"), 31, 194, 28, 10});
    v.push_back({K::Label, 0, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Chan"), 77, 194, 26, 10});
    v.push_back({K::Label, 0, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Patch"), 126, 194, 27, 10});
    // Each entry with its up-down, which takes the entry's name.
    const struct {
        // x is the left edge of the entry; the place of the up-down is derived from it.
        int entryId, upDownId, x;
        const char* name;
    } entries[] = {{IDC_EDIT_TEST_NOTE, IDC_SPIN_TEST_NOTE, 34, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Test note number")},
                   {IDC_EDIT_TEST_CHANNEL, IDC_SPIN_TEST_CHANNEL, 82, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Test channel")},
                   {IDC_EDIT_TEST_PATCH, IDC_SPIN_TEST_PATCH, 130, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Test patch")}};
    for (const auto& e : entries) {
        v.push_back({K::NumberEntry, e.entryId, nullptr, e.x, 204, 27, 12, e.name});
        // The up-down sits to the left and overlaps its entry by one unit: for the test note it
        // spans 24 to 35 and the entry starts at 34.
        v.push_back({K::UpDown, e.upDownId, nullptr, e.x - 10, 204, 11, 12, e.name});
    }
    v.push_back({K::PushButton, IDC_ALL_EFFECTS_MAX, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "All Channels Effects Max"), 8, 226, 85, 20});
    v.push_back({K::PushButton, IDC_ALL_EFFECTS_OFF, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "All Channels Effects Off"), 100, 226, 85, 20});

    v.push_back({K::Label, 0, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "DRUM PROGRAMMER"), 228, 7, 80, 8});
    // s counts from 0 for the id and the position, while the caption and the name show s + 1. Ten
    // buttons of width 10 sit edge to edge in each of two rows: s = 13 lands at x = 248, y = 30
    // and reads "14".
    for (int s = 0; s < 20; ++s)
        v.push_back({K::SlotButton, SlotButtonId(s), Keep(std::to_string(s + 1)), 218 + 10 * (s % 10),
                     s < 10 ? 20 : 30, 10, 10, Keep(QCoreApplication::translate("orv::COrvaneProgView", "Drum slot %1").arg(s + 1).toStdString())});
    v.push_back({K::Label, 0, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Select a drum slot"), 235, 40, 65, 16});
    v.push_back({K::NumberEntry, IDC_EDIT_DRUM_NOTE, nullptr, 255, 57, 27, 12, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Drum note")});
    // The same pairing as the test entries, written out by hand: 245 + 11 = 256 overlaps the entry
    // at 255 by one unit, and both carry the same name.
    v.push_back({K::UpDown, IDC_SPIN_DRUM_NOTE, nullptr, 245, 57, 11, 12, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Drum note")});
    // The range stands only in this caption; the entry and up-down items above carry no limits.
    v.push_back({K::Label, 0, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Set Drum Note (27-87)"), 230, 70, 75, 10});
    v.push_back({K::PushButton, IDC_TEST_DRUM, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Test This Drum"), 223, 88, 90, 20});
    v.push_back({K::Label, 0, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "THIS DRUM'S EFFECTS"), 225, 118, 86, 10});
    // Pan has a horizontal slider, which AddColumns cannot lay out, so its display, slider and
    // label are added one by one.
    v.push_back({K::Display, IDC_ED_DRUM_PAN, nullptr, 259, 129, 20, 12, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Drum pan value")});
    v.push_back({K::HSlider, IDC_SLD_DRUM_PAN, nullptr, 236, 144, 69, 12, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Drum pan")});
    v.push_back({K::Label, 0, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Pan"), 259, 155, 25, 9});
    AddColumns(v, kDrumArea,
               {{IDC_ED_DRUM_PITCH, IDC_SLD_DRUM_PITCH, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Drum pitch"), 217, 221, 53, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Pitch"), 214, 26, 12},
                {IDC_ED_DRUM_LEVEL, IDC_SLD_DRUM_LEVEL, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Drum level"), 243, 248, 52, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Lvl"), 240, 26, 12},
                {IDC_ED_DRUM_REVERB, IDC_SLD_DRUM_REVERB, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Drum reverb"), 270, 274, 53, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Rev"), 267, 26, 12},
                {IDC_ED_DRUM_CHORUS, IDC_SLD_DRUM_CHORUS, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Drum chorus"), 296, 301, 53, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "Chor"), 293, 26, 12}});

    v.push_back({K::Label, 0, QT_TRANSLATE_NOOP("orv::COrvaneProgView", "CHAN ON/OFF"), 332, 8, 27, 16});
    // The steps between rows are 13 or 14 units, so the tops are listed instead of computed from a
    // fixed distance.
    static const int kTops[16] = {29, 42, 55, 68, 82, 95, 108, 122, 135, 148, 162, 175, 188, 201, 215, 228};
    // Channels count from 1 here and in ChannelBoxId, unlike the slots above, so the table is read
    // at c - 1: channel 10 takes 148.
    for (int c = 1; c <= 16; ++c) {
        // "drums" is channel 10, and is announced as such.
        const bool drums = c == 10;
        v.push_back({K::CheckBox, ChannelBoxId(c), drums ? QT_TRANSLATE_NOOP("orv::COrvaneProgView", "drums") : Keep(std::to_string(c)), drums ? 330 : 338,
                     kTops[c - 1], drums ? 36 : 26, c == 1 ? 13 : 12, Keep(QCoreApplication::translate("orv::COrvaneProgView", "Channel %1 on").arg(c).toStdString())});
    }
    // Returning by value is fine for the text pointers, since they refer to literals or to Keep's
    // store and not to anything inside t.
    return t;
}

}  // namespace

const DlgTemplate& Form101()
{
    // Built on the first call, so a translator has to be installed before that for the composed
    // names to be translated; a later change of language does not reach them. Keep's store is
    // constructed during Build, before form is complete, and is therefore destroyed after it.
    static const DlgTemplate form = Build();
    return form;
}

}  // namespace orv

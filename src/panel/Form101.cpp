#include "Form101.h"

#include "PanelIds.h"

namespace orv {

const char* const kReverbTypes[8] = {"Room 1", "Room 2", "Room 3", "Hall 1",
                                     "Hall 2", "Plate",  "Delay",  "Pan Delay"};
const char* const kChorusTypes[8] = {"Chorus 1", "Chorus 2", "Chorus 3",    "Chorus 4",
                                     "Feedback", "Flanger",  "Short Delay", "Feedback Delay"};

namespace {

using K = ControlKind;

DlgTemplate Build()
{
    DlgTemplate t{nullptr, 366, 253, {}};
    auto& v = t.items;
    v.push_back({K::Divider, 0, nullptr, 15, 161, 179, 3});
    v.push_back({K::Divider, 0, nullptr, 208, 21, 3, 211});
    v.push_back({K::Divider, 0, nullptr, 324, 23, 3, 211});

    v.push_back({K::Label, 0, "MIDI Port Orvane is connected to:", 29, 5, 140, 10});
    v.push_back({K::DropList, IDC_PORT, nullptr, 20, 15, 165, 70, "MIDI port"});

    v.push_back({K::LabelLeft, 0, "Reverb Type", 17, 36, 46, 9});
    v.push_back({K::DropList, IDC_REVERB_TYPE, nullptr, 7, 46, 64, 90, "Reverb type"});
    v.push_back({K::Display, IDC_ED_REVERB_LEVEL, nullptr, 7, 64, 17, 11, "Reverb level value"});
    v.push_back({K::VSlider, IDC_SLD_REVERB_LEVEL, nullptr, 8, 79, 16, 63, "Reverb level"});
    v.push_back({K::Label, 0, "Lvl", 8, 141, 15, 10});
    v.push_back({K::Display, IDC_ED_REVERB_TIME, nullptr, 29, 64, 17, 11, "Reverb time value"});
    v.push_back({K::VSlider, IDC_SLD_REVERB_TIME, nullptr, 30, 79, 16, 63, "Reverb time"});
    v.push_back({K::Label, 0, "Time", 29, 141, 15, 10});
    v.push_back({K::Display, IDC_ED_REVERB_FEEDBACK, nullptr, 52, 64, 17, 11, "Reverb feedback value"});
    v.push_back({K::VSlider, IDC_SLD_REVERB_FEEDBACK, nullptr, 53, 79, 16, 63, "Reverb feedback"});
    v.push_back({K::Label, 0, "Feed back", 54, 141, 15, 15});

    v.push_back({K::LabelLeft, 0, "Chorus Type", 118, 36, 46, 9});
    v.push_back({K::DropList, IDC_CHORUS_TYPE, nullptr, 107, 46, 74, 90, "Chorus type"});
    v.push_back({K::Display, IDC_ED_CHORUS_LEVEL, nullptr, 95, 64, 17, 11, "Chorus level value"});
    v.push_back({K::VSlider, IDC_SLD_CHORUS_LEVEL, nullptr, 96, 79, 16, 63, "Chorus level"});
    v.push_back({K::Label, 0, "Lvl", 96, 141, 15, 10});
    v.push_back({K::Display, IDC_ED_CHORUS_DEPTH, nullptr, 118, 64, 17, 11, "Chorus depth value"});
    v.push_back({K::VSlider, IDC_SLD_CHORUS_DEPTH, nullptr, 120, 79, 16, 63, "Chorus depth"});
    v.push_back({K::Label, 0, "Dpth", 117, 141, 20, 10});
    v.push_back({K::Display, IDC_ED_CHORUS_RATE, nullptr, 140, 64, 17, 11, "Chorus rate value"});
    v.push_back({K::VSlider, IDC_SLD_CHORUS_RATE, nullptr, 141, 79, 16, 63, "Chorus rate"});
    v.push_back({K::Label, 0, "Rate", 142, 141, 15, 10});
    v.push_back({K::Display, IDC_ED_CHORUS_DELAY, nullptr, 161, 64, 17, 11, "Chorus delay value"});
    v.push_back({K::VSlider, IDC_SLD_CHORUS_DELAY, nullptr, 163, 79, 16, 63, "Chorus delay"});
    v.push_back({K::Label, 0, "Dly", 161, 141, 20, 10});
    v.push_back({K::Display, IDC_ED_CHORUS_FEEDBACK, nullptr, 183, 64, 17, 11, "Chorus feedback value"});
    v.push_back({K::VSlider, IDC_SLD_CHORUS_FEEDBACK, nullptr, 184, 79, 16, 63, "Chorus feedback"});
    v.push_back({K::Label, 0, "Feed back", 185, 141, 15, 18});

    v.push_back({K::DefPushButton, IDC_TEST_NOTE, "", 63, 169, 65, 20});
    v.push_back({K::Label, 0, "Note#", 31, 194, 28, 10});
    v.push_back({K::Label, 0, "Chan", 77, 194, 26, 10});
    v.push_back({K::Label, 0, "Patch", 126, 194, 27, 10});
    v.push_back({K::NumberEntry, IDC_EDIT_TEST_NOTE, nullptr, 34, 204, 27, 12, "Test note number"});
    v.push_back({K::UpDown, IDC_SPIN_TEST_NOTE, nullptr, 24, 204, 11, 12, "Test note number"});
    v.push_back({K::NumberEntry, IDC_EDIT_TEST_CHANNEL, nullptr, 82, 204, 27, 12, "Test channel"});
    v.push_back({K::UpDown, IDC_SPIN_TEST_CHANNEL, nullptr, 72, 204, 11, 12, "Test channel"});
    v.push_back({K::NumberEntry, IDC_EDIT_TEST_PATCH, nullptr, 130, 204, 27, 12, "Test patch"});
    v.push_back({K::UpDown, IDC_SPIN_TEST_PATCH, nullptr, 120, 204, 11, 12, "Test patch"});
    v.push_back({K::PushButton, IDC_ALL_EFFECTS_MAX, "All Channels Effects Max", 8, 226, 85, 20});
    v.push_back({K::PushButton, IDC_ALL_EFFECTS_OFF, "All Channels Effects Off", 100, 226, 85, 20});

    v.push_back({K::Label, 0, "DRUM PROGRAMMER", 228, 7, 80, 8});
    static const char* const kSlotCaptions[20] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10",
                                                  "11", "12", "13", "14", "15", "16", "17", "18", "19", "20"};
    static const char* const kSlotNames[20] = {
        "Drum slot 1",  "Drum slot 2",  "Drum slot 3",  "Drum slot 4",  "Drum slot 5",  "Drum slot 6",  "Drum slot 7",
        "Drum slot 8",  "Drum slot 9",  "Drum slot 10", "Drum slot 11", "Drum slot 12", "Drum slot 13", "Drum slot 14",
        "Drum slot 15", "Drum slot 16", "Drum slot 17", "Drum slot 18", "Drum slot 19", "Drum slot 20"};
    for (int s = 0; s < 20; ++s)
        v.push_back({K::SlotButton, SlotButtonId(s), kSlotCaptions[s], 218 + 10 * (s % 10), s < 10 ? 20 : 30, 10, 10,
                     kSlotNames[s]});
    v.push_back({K::Label, 0, "Select a drum slot", 235, 40, 65, 10});
    v.push_back({K::NumberEntry, IDC_EDIT_DRUM_NOTE, nullptr, 255, 57, 27, 12, "Drum note"});
    v.push_back({K::UpDown, IDC_SPIN_DRUM_NOTE, nullptr, 245, 57, 11, 12, "Drum note"});
    v.push_back({K::Label, 0, "Set Drum Note (27-87)", 230, 70, 75, 10});
    v.push_back({K::PushButton, IDC_TEST_DRUM, "Test This Drum", 223, 88, 90, 20});
    v.push_back({K::Label, 0, "THIS DRUM'S EFFECTS", 225, 118, 86, 10});
    v.push_back({K::Display, IDC_ED_DRUM_PAN, nullptr, 259, 129, 20, 12, "Drum pan value"});
    v.push_back({K::HSlider, IDC_SLD_DRUM_PAN, nullptr, 236, 144, 69, 12, "Drum pan"});
    v.push_back({K::Label, 0, "Pan", 259, 155, 25, 9});
    v.push_back({K::Display, IDC_ED_DRUM_PITCH, nullptr, 217, 172, 20, 12, "Drum pitch value"});
    v.push_back({K::VSlider, IDC_SLD_DRUM_PITCH, nullptr, 221, 185, 13, 53, "Drum pitch"});
    v.push_back({K::Label, 0, "Pitch", 218, 237, 20, 12});
    v.push_back({K::Display, IDC_ED_DRUM_LEVEL, nullptr, 243, 172, 20, 12, "Drum level value"});
    v.push_back({K::VSlider, IDC_SLD_DRUM_LEVEL, nullptr, 248, 185, 13, 52, "Drum level"});
    v.push_back({K::Label, 0, "Lvl", 243, 237, 20, 12});
    v.push_back({K::Display, IDC_ED_DRUM_REVERB, nullptr, 270, 172, 20, 12, "Drum reverb value"});
    v.push_back({K::VSlider, IDC_SLD_DRUM_REVERB, nullptr, 274, 185, 13, 53, "Drum reverb"});
    v.push_back({K::Label, 0, "Rev", 271, 237, 20, 12});
    v.push_back({K::Display, IDC_ED_DRUM_CHORUS, nullptr, 296, 172, 20, 12, "Drum chorus value"});
    v.push_back({K::VSlider, IDC_SLD_DRUM_CHORUS, nullptr, 301, 185, 13, 53, "Drum chorus"});
    v.push_back({K::Label, 0, "Chor", 297, 237, 20, 12});

    v.push_back({K::Label, 0, "CHAN ON/OFF", 332, 8, 27, 16});
    static const int kTops[16] = {29, 42, 55, 68, 82, 95, 108, 122, 135, 148, 162, 175, 188, 201, 215, 228};
    static const char* const kChanCaptions[16] = {"1",     "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                                  "9",     "drums", "11", "12", "13", "14", "15", "16"};
    // "drums" is channel 10, and is announced as such.
    static const char* const kChanNames[16] = {
        "Channel 1 on",  "Channel 2 on",  "Channel 3 on",  "Channel 4 on",  "Channel 5 on",  "Channel 6 on",
        "Channel 7 on",  "Channel 8 on",  "Channel 9 on",  "Channel 10 on", "Channel 11 on", "Channel 12 on",
        "Channel 13 on", "Channel 14 on", "Channel 15 on", "Channel 16 on"};
    for (int c = 1; c <= 16; ++c) {
        const bool drums = c == 10;
        v.push_back({K::CheckBox, ChannelBoxId(c), kChanCaptions[c - 1], drums ? 332 : 338, kTops[c - 1],
                     drums ? 33 : 26, c == 1 ? 13 : 12, kChanNames[c - 1]});
    }
    return t;
}

}  // namespace

const DlgTemplate& Form101()
{
    static const DlgTemplate form = Build();
    return form;
}

}  // namespace orv

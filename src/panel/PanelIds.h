// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orv {

// Control ids of form 101, the programmer panel.
enum : int {
    IDD_ORVANEPROG_FORM = 101,

    IDC_PORT = 1000,
    IDC_TEST_NOTE = 1002,
    IDC_EDIT_TEST_NOTE = 1007,
    IDC_SPIN_TEST_NOTE = 1008,
    IDC_EDIT_TEST_CHANNEL = 1009,
    IDC_SPIN_TEST_CHANNEL = 1010,
    IDC_EDIT_TEST_PATCH = 1011,
    IDC_SPIN_TEST_PATCH = 1012,
    IDC_ALL_EFFECTS_MAX = 1013,
    IDC_ALL_EFFECTS_OFF = 1014,
    IDC_REVERB_TYPE = 1015,
    IDC_CHORUS_TYPE = 1016,
    // From here to 1032 each slider's display has the id one above the slider's own, as 1017 and
    // 1018 for the reverb level.
    IDC_SLD_REVERB_LEVEL = 1017,
    IDC_ED_REVERB_LEVEL = 1018,
    IDC_SLD_REVERB_TIME = 1019,
    IDC_ED_REVERB_TIME = 1020,
    IDC_SLD_REVERB_FEEDBACK = 1021,
    IDC_ED_REVERB_FEEDBACK = 1022,
    IDC_SLD_CHORUS_LEVEL = 1023,
    IDC_ED_CHORUS_LEVEL = 1024,
    IDC_SLD_CHORUS_DEPTH = 1025,
    IDC_ED_CHORUS_DEPTH = 1026,
    IDC_SLD_CHORUS_RATE = 1027,
    IDC_ED_CHORUS_RATE = 1028,
    IDC_SLD_CHORUS_DELAY = 1029,
    IDC_ED_CHORUS_DELAY = 1030,
    IDC_SLD_CHORUS_FEEDBACK = 1031,
    IDC_ED_CHORUS_FEEDBACK = 1032,
    // SlotButtonId and SlotOfButton count from the first id of each run, so the ids within a run
    // must stay consecutive and in slot order.
    IDC_SLOT1 = 1033,   // slots 1..10: 1033..1042
    IDC_SLOT10 = 1042,
    IDC_CHAN1 = 1043,   // channels 1..5: 1043..1047
    IDC_CHAN5 = 1047,
    IDC_SLOT11 = 1048,  // slots 11..20: 1048..1057
    IDC_SLOT20 = 1057,
    // Channel 10 gives 1058 + 10 - 6 = 1062, the box noted here.
    IDC_CHAN6 = 1058,   // channels 6..16: 1058..1068, 1062 is "drums"
    IDC_CHAN16 = 1068,
    IDC_TEST_DRUM = 1071,
    IDC_ED_DRUM_PAN = 1072,
    IDC_SLD_DRUM_PAN = 1073,
    // The drum displays and sliders pair differently: pan's slider is one above its display, the
    // other four are four above, as 1074 and 1078 for the pitch.
    IDC_ED_DRUM_PITCH = 1074,
    IDC_ED_DRUM_LEVEL = 1075,
    IDC_ED_DRUM_REVERB = 1076,
    IDC_ED_DRUM_CHORUS = 1077,
    IDC_SLD_DRUM_PITCH = 1078,
    IDC_SLD_DRUM_LEVEL = 1079,
    IDC_SLD_DRUM_REVERB = 1080,
    IDC_SLD_DRUM_CHORUS = 1081,
    IDC_EDIT_DRUM_NOTE = 1082,
    IDC_SPIN_DRUM_NOTE = 1083,
};

// The box of channel c (1..16), and the channel of a box (0 for none).
constexpr int ChannelBoxId(int channel) { return channel <= 5 ? IDC_CHAN1 + channel - 1 : IDC_CHAN6 + channel - 6; }
// The inverse of ChannelBoxId. Channels count from 1, which leaves 0 free to mean no box: 1062
// gives 10, 1050 gives 0.
constexpr int ChannelOfBox(int id)
{
    // Both ends of each run are tested because slot buttons 1048..1057 lie between the two channel
    // runs.
    return (id >= IDC_CHAN1 && id <= IDC_CHAN5) ? id - IDC_CHAN1 + 1
           : (id >= IDC_CHAN6 && id <= IDC_CHAN16) ? id - IDC_CHAN6 + 6
                                                   : 0;
}
// The button of slot s (0..19), and the slot of a button (-1 for none).
constexpr int SlotButtonId(int slot) { return slot < 10 ? IDC_SLOT1 + slot : IDC_SLOT11 + slot - 10; }
// The inverse of SlotButtonId. Slot 0 is a real slot, so a miss is -1 and callers must not test
// for zero: 1048 gives 10, 1045 gives -1.
constexpr int SlotOfButton(int id)
{
    return (id >= IDC_SLOT1 && id <= IDC_SLOT10) ? id - IDC_SLOT1
           : (id >= IDC_SLOT11 && id <= IDC_SLOT20) ? id - IDC_SLOT11 + 10
                                                    : -1;
}

}  // namespace orv

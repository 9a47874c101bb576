// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace orv {

// A form or dialog as data: its size in dialog units and its controls in
// order (the order is also the Tab order of the tab stops).
enum class ControlKind {
    Label,        // static text, centred
    LabelLeft,    // static text, left-aligned
    Divider,      // sunken line; horizontal when wider than high
    Icon,         // the program's icon
    DropList,     // height includes the opened list
    Display,      // read-only edit, centred, no tab stop
    NumberEntry,  // edit that takes only digits
    UpDown,       // attached to the entry just before it
    VSlider,
    HSlider,
    SlotButton,   // radio button drawn as a push button; one group per form
    CheckBox,
    PushButton,
    DefPushButton,  // the one that Enter presses
};

struct DlgItem {
    ControlKind kind;
    int id;  // 0 for controls the program never addresses
    const char* caption;
    int x, y, cx, cy;
    // What a screen reader announces, from the control's caption; a
    // labelled button or box without one is announced by its caption.
    const char* name = nullptr;
};

struct DlgTemplate {
    const char* caption;  // dialogs only
    int cx, cy;
    std::vector<DlgItem> items;
    // The translation context of the caption and of the items' captions and
    // names, which are marked QT_TRANSLATE_NOOP and translated where shown;
    // none: shown as they stand.
    const char* context = nullptr;
};

}  // namespace orv

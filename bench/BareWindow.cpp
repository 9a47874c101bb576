// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of bench_map: a bare Qt 6 window with the same kinds and
// about the same numbers of controls as the program's panel (vertical and
// horizontal sliders with their displays, drop-down lists, number entries
// with up-down arrows, push and checkable slot buttons, check boxes,
// labels, dividers) under a menu bar, and nothing else: no document, no
// profile, no MIDI.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    for (const char* item : {"&New", "&Open...", "&Save", "Save &As...", "Export Setup...", "E&xit"})
        file->addAction(QString::fromLatin1(item));
    window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About..."));

    auto* form = new QWidget;
    const auto place = [form](QWidget* w, int x, int y, int cx, int cy) {
        w->setParent(form);
        w->setGeometry(x, y, cx, cy);
    };
    for (int i = 0; i < 12; ++i) {
        const int x = i < 8 ? 10 + 45 * i : 440 + 45 * (i - 8);
        auto* display = new QLineEdit;
        display->setReadOnly(true);
        place(display, x, i < 8 ? 380 : 300, 40, 24);
        auto* slider = new QSlider(Qt::Vertical);
        slider->setRange(0, 127);
        place(slider, x + 10, i < 8 ? 410 : 330, 24, 110);
        place(new QLabel(QStringLiteral("Level")), x, i < 8 ? 520 : 440, 40, 18);
    }
    auto* pan = new QSlider(Qt::Horizontal);
    place(pan, 470, 280, 140, 24);
    for (int i = 0; i < 3; ++i) {
        auto* list = new QComboBox;
        for (int t = 0; t < 8; ++t) list->addItem(QStringLiteral("Type %1").arg(t));
        place(list, 10 + 120 * i, i == 0 ? 30 : 90, 110, 26);
    }
    for (int i = 0; i < 4; ++i) {
        place(new QLineEdit(QStringLiteral("0")), 60 + 100 * (i % 3), i < 3 ? 300 : 120, 54, 24);
        auto* updown = new QSpinBox;
        place(updown, 30 + 100 * (i % 3), i < 3 ? 300 : 120, 28, 24);
    }
    const char* const buttons[] = {"Test Note", "Effects Max", "Effects Off", "Test This Drum"};
    for (int i = 0; i < 4; ++i) place(new QPushButton(QString::fromLatin1(buttons[i])), 10 + 100 * i, 340, 96, 30);
    for (int s = 0; s < 20; ++s) {
        auto* slot = new QToolButton;
        slot->setText(QString::number(s + 1));
        slot->setCheckable(true);
        place(slot, 436 + 20 * (s % 10), 20 + 24 * (s / 10), 20, 22);
    }
    for (int c = 1; c <= 16; ++c) place(new QCheckBox(QString::number(c)), 664, 30 + 28 * c, 60, 22);
    for (int i = 0; i < 3; ++i) {
        auto* divider = new QFrame;
        divider->setFrameShape(i == 0 ? QFrame::HLine : QFrame::VLine);
        divider->setFrameShadow(QFrame::Sunken);
        place(divider, i == 0 ? 20 : 410 + 230 * (i - 1), i == 0 ? 330 : 30, i == 0 ? 360 : 4, i == 0 ? 4 : 420);
    }
    for (int i = 0; i < 8; ++i)
        place(new QLabel(QStringLiteral("Label %1").arg(i)), 20 + 90 * (i % 4), 10 + 60 * (i / 4), 80, 18);
    form->setFixedSize(740, 560);
    window.setCentralWidget(form);
    window.show();
    return app.exec();
}

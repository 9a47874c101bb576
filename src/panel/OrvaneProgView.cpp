#include "OrvaneProgView.h"

#include "CFrameWnd.h"
#include "CWinApp.h"
#include "Form101.h"
#include "MidiOutput.h"
#include "OrvaneProgDoc.h"
#include "CWinApp.h"
#include "PanelIds.h"
#include "PortWatcher.h"
#include "Prompts.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QSettings>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace orv {

int32_t COrvaneProgView::s_nInitCount = 0;
const char* const COrvaneProgView::kNotAvailable = " (not available)";
const char* const COrvaneProgView::kPortKey = "Settings/Port";

namespace {

const char* const kChannelRange = "Number must be between 1-16";
const char* const kProgramRange = "Number must be between 0-127";
const char* const kSelectDrumFirst = "Please select a drum (1-20) above before entering data";
const char* const kSelectDrumAndNote = "Please select a drum (1-20) and note # above";
const char* const kDrumNoteRange = "Note number above must be between 27-87";

// Slider positions of an unset value.
constexpr int kBlankBottom = 127;
constexpr int kBlankCentre = 64;

QString Num(int32_t value) { return QString::number(value); }

// The application's profile, where the recent files are kept too; without an
// application object (tests) the same store by its names.
std::unique_ptr<QSettings> Profile()
{
    if (CWinApp* app = AfxGetApp())
        if (auto profile = app->OpenProfile()) return profile;
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Local AppWizard-Generated Applications"),
                                       QStringLiteral("OrvaneProg"));
}

void Refuse(const char* text) { AfxMessageBox(QString::fromUtf8(text), MB_OK | MB_ICONEXCLAMATION); }

// The eight effect sliders, in the order the restore sends them.
struct EffectBinding {
    CSliderCtrl COrvaneProgView::*slider;
    CEdit COrvaneProgView::*display;
    int32_t COrvaneProgView::*panelValue;
    int32_t COrvaneProgDoc::*field;
    void (COrvaneProgDoc::*send)();
};
using V = COrvaneProgView;
using D = COrvaneProgDoc;
const EffectBinding kEffects[] = {
    {&V::m_sldReverbLevel, &V::m_edReverbLevel, &V::m_nReverbLevelVal, &D::m_nReverbLevel, &D::SendReverbLevel},
    {&V::m_sldReverbTime, &V::m_edReverbTime, &V::m_nReverbTimeVal, &D::m_nReverbTime, &D::SendReverbTime},
    {&V::m_sldReverbFeedback, &V::m_edReverbFeedback, &V::m_nReverbFeedbackVal, &D::m_nReverbFeedback,
     &D::SendReverbFeedback},
    {&V::m_sldChorusLevel, &V::m_edChorusLevel, &V::m_nChorusLevelVal, &D::m_nChorusLevel, &D::SendChorusLevel},
    {&V::m_sldChorusDepth, &V::m_edChorusDepth, &V::m_nChorusDepthVal, &D::m_nChorusDepth, &D::SendChorusDepth},
    {&V::m_sldChorusRate, &V::m_edChorusRate, &V::m_nChorusRateVal, &D::m_nChorusRate, &D::SendChorusRate},
    {&V::m_sldChorusDelay, &V::m_edChorusDelay, &V::m_nChorusDelayVal, &D::m_nChorusDelay, &D::SendChorusDelay},
    {&V::m_sldChorusFeedback, &V::m_edChorusFeedback, &V::m_nChorusFeedbackVal, &D::m_nChorusFeedback,
     &D::SendChorusFeedback},
};

}  // namespace

COrvaneProgView::COrvaneProgView() : CFormView(Form101())
{
    m_nChannelCheck.fill(1);

    OnCommand(IDC_PORT, Notify::SelChange, [this] { OnSelchangePort(); });
    OnCommand(IDC_PORT, Notify::DropDown, [this] { OnDropdownPort(); });
    OnCommand(IDC_TEST_NOTE, Notify::Clicked, [this] { OnTestNote(); });
    OnCommand(IDC_EDIT_TEST_NOTE, Notify::Change, [this] { OnChangeTestNote(); });
    OnCommand(IDC_EDIT_TEST_CHANNEL, Notify::Change, [this] { OnChangeTestChannel(); });
    OnCommand(IDC_EDIT_TEST_PATCH, Notify::Change, [this] { OnChangeTestPatch(); });
    OnDeltaPos(IDC_SPIN_TEST_NOTE, [this](const NMUPDOWN& s) { return OnDeltaposSpin(m_edTestNote, m_spinTestNote, s); });
    OnDeltaPos(IDC_SPIN_TEST_CHANNEL,
               [this](const NMUPDOWN& s) { return OnDeltaposSpin(m_edTestChannel, m_spinTestChannel, s); });
    OnDeltaPos(IDC_SPIN_TEST_PATCH,
               [this](const NMUPDOWN& s) { return OnDeltaposSpin(m_edTestPatch, m_spinTestPatch, s); });
    OnCommand(IDC_ALL_EFFECTS_MAX, Notify::Clicked, [this] { OnAllEffectsMax(); });
    OnCommand(IDC_ALL_EFFECTS_OFF, Notify::Clicked, [this] { OnAllEffectsOff(); });
    OnCommand(IDC_REVERB_TYPE, Notify::SelChange, [this] { OnSelchangeReverbType(); });
    OnCommand(IDC_CHORUS_TYPE, Notify::SelChange, [this] { OnSelchangeChorusType(); });
    OnCommandRange(IDC_CHAN1, IDC_CHAN5, Notify::Clicked, [this](int id) { OnChannelSwitch(id); });
    OnCommandRange(IDC_CHAN6, IDC_CHAN16, Notify::Clicked, [this](int id) { OnChannelSwitch(id); });
    OnCommandRange(IDC_SLOT1, IDC_SLOT10, Notify::Clicked, [this](int id) { OnSlotButton(id); });
    OnCommandRange(IDC_SLOT11, IDC_SLOT20, Notify::Clicked, [this](int id) { OnSlotButton(id); });
    OnCommand(IDC_EDIT_DRUM_NOTE, Notify::Change, [this] { OnChangeDrumNote(); });
    OnDeltaPos(IDC_SPIN_DRUM_NOTE, [this](const NMUPDOWN& s) { return OnDeltaposSpin(m_edDrumNote, m_spinDrumNote, s); });
    OnCommand(IDC_TEST_DRUM, Notify::Clicked, [this] { OnTestDrum(); });
    OnScroll(Notify::VScroll, [this](const CNotification& n) { OnVScroll(n); });
    OnScroll(Notify::HScroll, [this](const CNotification& n) { OnHScroll(n); });

    auto* reverb = Item<QComboBox>(IDC_REVERB_TYPE);
    auto* chorus = Item<QComboBox>(IDC_CHORUS_TYPE);
    for (int i = 0; i < 8; ++i) {
        reverb->addItem(QString::fromUtf8(kReverbTypes[i]));
        chorus->addItem(QString::fromUtf8(kChorusTypes[i]));
    }
    reverb->setCurrentIndex(-1);
    chorus->setCurrentIndex(-1);
}

COrvaneProgView::~COrvaneProgView() = default;

COrvaneProgDoc* COrvaneProgView::GetDocument() const { return static_cast<COrvaneProgDoc*>(CFormView::GetDocument()); }

void COrvaneProgView::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TEST_DRUM, m_btnTestDrum);
    DDX_Control(pDX, IDC_ED_DRUM_REVERB, m_edDrumReverb);
    DDX_Control(pDX, IDC_ED_DRUM_LEVEL, m_edDrumLevel);
    DDX_Control(pDX, IDC_ED_DRUM_CHORUS, m_edDrumChorus);
    DDX_Control(pDX, IDC_SLD_DRUM_REVERB, m_sldDrumReverb);
    DDX_Control(pDX, IDC_SLD_DRUM_LEVEL, m_sldDrumLevel);
    DDX_Control(pDX, IDC_SLD_DRUM_CHORUS, m_sldDrumChorus);
    DDX_Control(pDX, IDC_ED_DRUM_PITCH, m_edDrumPitch);
    DDX_Control(pDX, IDC_SLD_DRUM_PITCH, m_sldDrumPitch);
    DDX_Control(pDX, IDC_ED_DRUM_PAN, m_edDrumPan);
    DDX_Control(pDX, IDC_SLD_DRUM_PAN, m_sldDrumPan);
    DDX_Control(pDX, IDC_EDIT_DRUM_NOTE, m_edDrumNote);
    DDX_Control(pDX, IDC_SPIN_DRUM_NOTE, m_spinDrumNote);
    DDX_Control(pDX, IDC_ED_CHORUS_FEEDBACK, m_edChorusFeedback);
    DDX_Control(pDX, IDC_SLD_CHORUS_FEEDBACK, m_sldChorusFeedback);
    DDX_Control(pDX, IDC_SLD_CHORUS_DELAY, m_sldChorusDelay);
    DDX_Control(pDX, IDC_ED_CHORUS_DELAY, m_edChorusDelay);
    DDX_Control(pDX, IDC_ED_CHORUS_RATE, m_edChorusRate);
    DDX_Control(pDX, IDC_SLD_CHORUS_RATE, m_sldChorusRate);
    DDX_Control(pDX, IDC_ED_CHORUS_DEPTH, m_edChorusDepth);
    DDX_Control(pDX, IDC_SLD_CHORUS_DEPTH, m_sldChorusDepth);
    DDX_Control(pDX, IDC_ED_CHORUS_LEVEL, m_edChorusLevel);
    DDX_Control(pDX, IDC_SLD_CHORUS_LEVEL, m_sldChorusLevel);
    DDX_Control(pDX, IDC_SLD_REVERB_FEEDBACK, m_sldReverbFeedback);
    DDX_Control(pDX, IDC_ED_REVERB_FEEDBACK, m_edReverbFeedback);
    DDX_Control(pDX, IDC_ED_REVERB_TIME, m_edReverbTime);
    DDX_Control(pDX, IDC_SLD_REVERB_TIME, m_sldReverbTime);
    DDX_Control(pDX, IDC_ED_REVERB_LEVEL, m_edReverbLevel);
    DDX_Control(pDX, IDC_SLD_REVERB_LEVEL, m_sldReverbLevel);
    DDX_Control(pDX, IDC_SPIN_TEST_PATCH, m_spinTestPatch);
    DDX_Control(pDX, IDC_EDIT_TEST_PATCH, m_edTestPatch);
    DDX_Control(pDX, IDC_SPIN_TEST_CHANNEL, m_spinTestChannel);
    DDX_Control(pDX, IDC_EDIT_TEST_CHANNEL, m_edTestChannel);
    DDX_Control(pDX, IDC_EDIT_TEST_NOTE, m_edTestNote);
    DDX_Control(pDX, IDC_SPIN_TEST_NOTE, m_spinTestNote);
    DDX_Control(pDX, IDC_TEST_NOTE, m_btnTestNote);
    DDX_Control(pDX, IDC_PORT, m_cbPort);
    DDX_CBIndex(pDX, IDC_REVERB_TYPE, m_nReverbTypeSel);
    DDX_CBIndex(pDX, IDC_CHORUS_TYPE, m_nChorusTypeSel);
    for (int c = 1; c <= 16; ++c) DDX_Check(pDX, ChannelBoxId(c), m_nChannelCheck[c - 1]);
}

void COrvaneProgView::InvertSliderValue(int32_t& value)
{
    if (value >= 0 && value <= 127) value = 127 - value;
}

void COrvaneProgView::AppendNoteName(int32_t note)
{
    static const char* const kNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    if (note < 0 || note > 127) return;
    m_strTestCaption += QStringLiteral(" (%1%2)").arg(QLatin1String(kNames[note % 12])).arg(note / 12);
}

int32_t COrvaneProgView::ReadNumber(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    // strtod follows the C locale's syntax only while LC_NUMERIC is "C".
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const QByteArray keep = previous ? QByteArray(previous) : QByteArray("C");
    std::setlocale(LC_NUMERIC, "C");
    const double value = std::strtod(bytes.constData(), nullptr);
    std::setlocale(LC_NUMERIC, keep.constData());
    // A number beyond 32 bits saturates; the range checks then refuse it.
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(std::trunc(value));
}

void COrvaneProgView::MarkModified()
{
    if (m_bReady) GetDocument()->SetModifiedFlag(true);
}

// --- Start-up and restore

void COrvaneProgView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    if (CFrameWnd* frame = GetParentFrame()) frame->RecalcLayout();
    ResizeParentToFit();
    m_bReady = 0;
    if (s_nInitCount == 0) {
        // A file opened at start is shown and sent as File Open shows and
        // sends it, after the first-time path; the default texts of that path
        // must not replace the file's test values. A print request only opens
        // the file.
        COrvaneProgDoc* doc = GetDocument();
        const bool bRestore = doc && !doc->GetPathName().isEmpty() && !IsPrintRequest();
        const int32_t note = doc ? doc->m_nTestNote : 0;
        const int32_t channel = doc ? doc->m_nTestChannel : 0;
        const int32_t patch = doc ? doc->m_nTestPatch : 0;
        FirstTimeInit();
        if (bRestore) {
            doc->m_nTestNote = note;
            doc->m_nTestChannel = channel;
            doc->m_nTestPatch = patch;
            Restore();
        }
    } else {
        Restore();
    }
    ++m_bReady;
}

bool COrvaneProgView::IsPrintRequest()
{
    const CWinApp* app = AfxGetApp();
    return app && (app->GetShellCommand() == CCommandLineInfo::FilePrint ||
                   app->GetShellCommand() == CCommandLineInfo::FilePrintTo);
}

void COrvaneProgView::FirstTimeInit()
{
    // From here on the document sends to the chosen port by name only.
    GetDocument()->m_bPortByName = true;
    m_strPortName.clear();
    RefreshPortList();
    m_pPortWatcher = std::make_unique<CPortWatcher>(TheMidiOutput(), [this] { RefreshPortList(); });

    m_btnTestNote.SetWindowText(m_strTestCaption);
    m_spinTestNote.SetRange(0, 127);
    m_edTestNote.SetWindowText(QStringLiteral("48"));
    m_spinTestChannel.SetRange(1, 16);
    m_edTestChannel.SetWindowText(QStringLiteral("1"));
    m_spinTestPatch.SetRange(0, 127);
    m_edTestPatch.SetWindowText(QStringLiteral("0"));

    struct SliderStart {
        CSliderCtrl* slider;
        int position;
    };
    const SliderStart sliders[] = {
        {&m_sldReverbLevel, kBlankBottom}, {&m_sldReverbTime, kBlankBottom}, {&m_sldReverbFeedback, kBlankBottom},
        {&m_sldChorusLevel, kBlankBottom}, {&m_sldChorusDepth, kBlankBottom}, {&m_sldChorusRate, kBlankBottom},
        {&m_sldChorusDelay, kBlankBottom}, {&m_sldChorusFeedback, kBlankBottom}, {&m_sldDrumPan, kBlankCentre},
        {&m_sldDrumPitch, kBlankCentre},   {&m_sldDrumLevel, kBlankBottom},   {&m_sldDrumReverb, kBlankBottom},
        {&m_sldDrumChorus, kBlankBottom},
    };
    for (const SliderStart& s : sliders) {
        s.slider->SetRangeMin(0);
        s.slider->SetRangeMax(127);
        s.slider->SetPos(s.position);
        s.slider->SetPageSize(10);
    }
    m_spinDrumNote.SetRange(27, 87);
    m_nChannelCheck.fill(1);
    UpdateData(false);
    ++s_nInitCount;
}

void COrvaneProgView::ShowEffect(CEdit& display, CSliderCtrl& slider, int32_t value)
{
    if (value == kUnset) {
        display.SetWindowText(QString());
        slider.SetPos(kBlankBottom);
        return;
    }
    display.SetWindowText(Num(value));
    int32_t position = value;
    InvertSliderValue(position);
    slider.SetPos(position);
}

void COrvaneProgView::SetFeedbackVisible(bool visible)
{
    m_sldReverbFeedback.ShowWindow(visible ? SW_SHOW : SW_HIDE);
    m_edReverbFeedback.ShowWindow(visible ? SW_SHOW : SW_HIDE);
}

void COrvaneProgView::Restore()
{
    COrvaneProgDoc* doc = GetDocument();

    // The file keeps a device number: the entry listed with it is chosen,
    // else the first listed one, with the port number 0 when none is listed.
    RefreshPortList();
    int entry = -1;
    int first = -1;
    for (int i = 0; i < m_cbPort.GetCount(); ++i) {
        const int device = m_cbPort.GetItemData(i);
        if (device < 0) continue;
        if (first < 0) first = i;
        if (device == doc->m_nPort) {
            entry = i;
            break;
        }
    }
    if (entry < 0) {
        entry = first;
        doc->m_nPort = first >= 0 ? m_cbPort.GetItemData(first) : 0;
    }
    if (entry >= 0) {
        ChoosePortEntry(entry);
        RefreshPortList();  // an entry of a port no longer chosen goes
    }

    if (doc->m_nReverbType != kUnset) {
        m_nReverbTypeSel = doc->m_nReverbType;
        doc->SendReverbType();
    }
    if (doc->m_nChorusType != kUnset) {
        m_nChorusTypeSel = doc->m_nChorusType;
        doc->SendChorusType();
    }
    if (doc->m_nTestNote != kUnset) {
        m_nTestNoteVal = doc->m_nTestNote;
        m_edTestNote.SetWindowText(Num(m_nTestNoteVal));
    }
    if (doc->m_nTestChannel != kUnset) {
        m_nTestChannelVal = doc->m_nTestChannel;
        m_edTestChannel.SetWindowText(Num(m_nTestChannelVal));
    }
    if (doc->m_nTestPatch != kUnset) {
        m_nTestPatchVal = doc->m_nTestPatch;
        m_edTestPatch.SetWindowText(Num(m_nTestPatchVal));
        doc->SendTestPatch();
    }

    for (const EffectBinding& e : kEffects) {
        const int32_t value = doc->*e.field;
        ShowEffect(this->*e.display, this->*e.slider, value);
        if (value != kUnset) (doc->*e.send)();
        if (e.field == &COrvaneProgDoc::m_nReverbFeedback && value != kUnset)
            SetFeedbackVisible(doc->m_nReverbType >= 6);
    }

    for (int s = 0; s < COrvaneProgDoc::kDrumSlots; ++s) Item<QAbstractButton>(SlotButtonId(s))->setChecked(false);
    m_edDrumNote.SetWindowText(QString());
    m_edDrumPan.SetWindowText(QString());
    m_sldDrumPan.SetPos(kBlankCentre);
    m_edDrumPitch.SetWindowText(QString());
    m_sldDrumPitch.SetPos(kBlankCentre);
    m_edDrumLevel.SetWindowText(QString());
    m_sldDrumLevel.SetPos(kBlankBottom);
    m_edDrumReverb.SetWindowText(QString());
    m_sldDrumReverb.SetPos(kBlankBottom);
    m_edDrumChorus.SetWindowText(QString());
    m_sldDrumChorus.SetPos(kBlankBottom);

    for (int s = 0; s < COrvaneProgDoc::kDrumSlots; ++s) {
        doc->m_nCurSlot = s;
        const DrumSlot& slot = doc->m_drum[s];
        if (slot.nNote <= 26) continue;
        if (slot.nPan >= 0) doc->SendDrumPan();
        if (slot.nPitch >= 0) doc->SendDrumPitch();
        if (slot.nLevel >= 0) doc->SendDrumLevel();
        if (slot.nReverb >= 0) doc->SendDrumReverb();
        if (slot.nChorus >= 0) doc->SendDrumChorus();
    }
    // The panel shows no slot selected; edits must not land in the last one.
    doc->m_nCurSlot = kUnset;

    for (int c = 0; c < 16; ++c) m_nChannelCheck[c] = doc->m_bChannelOn[c];
    for (int c = 1; c <= 16; ++c) doc->SendChannelSwitch(c);
    UpdateData(false);
}

// --- Effects, test and channel controls

void COrvaneProgView::RefreshPortList()
{
    CMidiOutput& out = TheMidiOutput();
    m_cbPort.ResetContent();
    m_portNames.clear();
    const unsigned n = out.GetNumDevs();
    for (unsigned d = 0; d < n; ++d) {
        std::string name;
        if (out.GetDevName(d, name) != kMidiOk) continue;
        const QString text = QString::fromStdString(name);
        const int entry = m_cbPort.AddString(text);
        m_cbPort.SetItemData(entry, static_cast<int>(d));
        m_portNames.push_back(text);
    }

    if (m_strPortName.isEmpty()) {
        // Nothing chosen yet: the port of the last run, else the first.
        int entry = m_portNames.empty() ? -1 : 0;
        const QString remembered = Profile()->value(QString::fromLatin1(kPortKey)).toString();
        for (std::size_t i = 0; i < m_portNames.size() && !remembered.isEmpty(); ++i)
            if (m_portNames[i] == remembered) entry = static_cast<int>(i);
        if (entry >= 0)
            ChoosePortEntry(entry);
        else
            m_cbPort.SetCurSel(-1);
        return;
    }
    int chosen = -1;
    for (std::size_t i = 0; i < m_portNames.size() && chosen < 0; ++i)
        if (m_portNames[i] == m_strPortName) chosen = static_cast<int>(i);
    if (chosen < 0) {
        chosen = m_cbPort.AddString(m_strPortName + QString::fromLatin1(kNotAvailable));
        m_cbPort.SetItemData(chosen, -1);
        m_portNames.push_back(m_strPortName);
    }
    m_cbPort.SetCurSel(chosen);
}

void COrvaneProgView::ChoosePortEntry(int entry)
{
    m_cbPort.SetCurSel(entry);
    if (entry < 0 || entry >= static_cast<int>(m_portNames.size())) return;
    m_strPortName = m_portNames[static_cast<std::size_t>(entry)];
    if (COrvaneProgDoc* doc = GetDocument()) doc->m_strPortName = m_strPortName.toStdString();
}

void COrvaneProgView::OnDropdownPort() { RefreshPortList(); }

void COrvaneProgView::OnSelchangePort()
{
    const int entry = m_cbPort.GetCurSel();
    if (entry >= 0 && entry < static_cast<int>(m_portNames.size())) {
        const int device = m_cbPort.GetItemData(entry);
        if (device >= 0) GetDocument()->m_nPort = device;
        ChoosePortEntry(entry);
        RefreshPortList();  // an entry of a port no longer chosen goes
        // Kept at once, so that a crash or a second instance knows it too.
        auto profile = Profile();
        profile->setValue(QString::fromLatin1(kPortKey), m_strPortName);
        profile->sync();
    }
    MarkModified();
}

void COrvaneProgView::OnTestNote() { GetDocument()->PlayTestNote(); }

void COrvaneProgView::OnChangeTestNote()
{
    const int32_t number = ReadNumber(m_edTestNote.GetWindowText());
    m_nTestNoteVal = number;
    m_spinTestNote.SetPos(number);
    m_strTestCaption = QStringLiteral("Test Note");
    AppendNoteName(number);
    m_btnTestNote.SetWindowText(m_strTestCaption);
    GetDocument()->m_nTestNote = number;
    MarkModified();
}

void COrvaneProgView::OnChangeTestChannel()
{
    const int32_t number = ReadNumber(m_edTestChannel.GetWindowText());
    if (number >= 1 && number <= 16)
        m_nTestChannelVal = number;
    else
        Refuse(kChannelRange);
    m_spinTestChannel.SetPos(m_nTestChannelVal);
    GetDocument()->m_nTestChannel = m_nTestChannelVal;
    MarkModified();
}

void COrvaneProgView::OnChangeTestPatch()
{
    const int32_t number = ReadNumber(m_edTestPatch.GetWindowText());
    if (number >= 0 && number <= 127)
        m_nTestPatchVal = number;
    else
        Refuse(kProgramRange);
    m_spinTestPatch.SetPos(m_nTestPatchVal);
    GetDocument()->m_nTestPatch = m_nTestPatchVal;
    GetDocument()->SendTestPatch();
    MarkModified();
}

int COrvaneProgView::OnDeltaposSpin(CEdit& edit, CSpinButtonCtrl& spin, const NMUPDOWN& step)
{
    // The entry shows where the step lands, so entry and arrows agree once it is done.
    auto* updown = qobject_cast<CUpDown*>(spin.m_hWnd);
    int target = step.iPos + step.iDelta;
    if (updown) {
        if (target > updown->Maximum()) target = updown->Minimum();
        if (target < updown->Minimum()) target = updown->Maximum();
    }
    edit.SetWindowText(Num(target));
    return 0;
}

void COrvaneProgView::OnAllEffectsMax() { GetDocument()->SetAllEffectsMax(); }

void COrvaneProgView::OnAllEffectsOff() { GetDocument()->SetAllEffectsOff(); }

void COrvaneProgView::OnSelchangeReverbType()
{
    UpdateData(true);
    COrvaneProgDoc* doc = GetDocument();
    doc->m_nReverbType = m_nReverbTypeSel;
    doc->SendReverbType();
    if (m_nReverbTypeSel >= 0 && m_nReverbTypeSel <= 7) SetFeedbackVisible(m_nReverbTypeSel >= 6);
    MarkModified();
}

void COrvaneProgView::OnSelchangeChorusType()
{
    UpdateData(true);
    COrvaneProgDoc* doc = GetDocument();
    doc->m_nChorusType = m_nChorusTypeSel;
    doc->SendChorusType();
    MarkModified();
}

void COrvaneProgView::OnVScroll(const CNotification& notification)
{
    if (!notification.pSource) return;
    // An up-down has no trackbar position; 0 matches no slider anyway.
    int32_t value = 0;
    if (auto* slider = qobject_cast<CTrackBar*>(notification.pSource)) value = slider->Position();
    InvertSliderValue(value);

    COrvaneProgDoc* doc = GetDocument();
    bool handled = false;
    for (const EffectBinding& e : kEffects) {
        if ((this->*e.slider).m_hWnd != notification.pSource) continue;
        this->*e.panelValue = value;
        (this->*e.display).SetWindowText(Num(value));
        doc->*e.field = value;
        (doc->*e.send)();
        handled = true;
        break;
    }

    struct Drum {
        CSliderCtrl* slider;
        CEdit* display;
        int32_t DrumSlot::*field;
        int offset;
        void (COrvaneProgDoc::*send)();
    };
    const Drum drums[] = {
        {&m_sldDrumPitch, &m_edDrumPitch, &DrumSlot::nPitch, 63, &COrvaneProgDoc::SendDrumPitch},
        {&m_sldDrumLevel, &m_edDrumLevel, &DrumSlot::nLevel, 0, &COrvaneProgDoc::SendDrumLevel},
        {&m_sldDrumReverb, &m_edDrumReverb, &DrumSlot::nReverb, 0, &COrvaneProgDoc::SendDrumReverb},
        {&m_sldDrumChorus, &m_edDrumChorus, &DrumSlot::nChorus, 0, &COrvaneProgDoc::SendDrumChorus},
    };
    for (const Drum& d : drums) {
        if (handled || d.slider->m_hWnd != notification.pSource) continue;
        if (DrumGateOpen()) {
            doc->m_drum[doc->m_nCurSlot].*d.field = value;
            d.display->SetWindowText(Num(value - d.offset));
            (doc->*d.send)();
        } else {
            Refuse(kSelectDrumAndNote);
        }
        break;
    }
    MarkModified();
}

void COrvaneProgView::OnChannelSwitch(int id)
{
    const int channel = ChannelOfBox(id);
    if (channel == 0) return;
    UpdateData(true);
    COrvaneProgDoc* doc = GetDocument();
    doc->m_bChannelOn[channel - 1] = m_nChannelCheck[channel - 1];
    doc->SendChannelSwitch(channel);
    MarkModified();
}

// --- Drum programmer

bool COrvaneProgView::DrumGateOpen() const
{
    const int32_t slot = GetDocument()->m_nCurSlot;
    return slot >= 0 && slot < COrvaneProgDoc::kDrumSlots && !m_edDrumNote.GetWindowText().isEmpty();
}

void COrvaneProgView::ShowDrumValue(CEdit& display, CSliderCtrl& slider, int32_t value, int offset, bool inverted,
                                    int blank)
{
    if (value < 0) {
        display.SetWindowText(QString());
        slider.SetPos(blank);
        return;
    }
    display.SetWindowText(Num(value - offset));
    int32_t position = value;
    if (inverted) InvertSliderValue(position);
    slider.SetPos(position);
}

void COrvaneProgView::OnSlotButton(int id)
{
    const int slot = SlotOfButton(id);
    if (slot < 0) return;
    COrvaneProgDoc* doc = GetDocument();
    doc->m_nCurSlot = slot;
    const DrumSlot& s = doc->m_drum[slot];
    if (s.nNote == kUnset) {
        m_edDrumNote.SetWindowText(QString());
        for (CEdit* display : {&m_edDrumPan, &m_edDrumPitch, &m_edDrumLevel, &m_edDrumReverb, &m_edDrumChorus})
            display->SetWindowText(QString());
        m_sldDrumPan.SetPos(kBlankCentre);
        m_sldDrumPitch.SetPos(kBlankCentre);
        m_sldDrumLevel.SetPos(kBlankBottom);
        m_sldDrumReverb.SetPos(kBlankBottom);
        m_sldDrumChorus.SetPos(kBlankBottom);
        return;
    }
    m_edDrumNote.SetWindowText(Num(s.nNote));
    // The note handler may have stored into the slot; read it again.
    const DrumSlot& shown = doc->m_drum[slot];
    ShowDrumValue(m_edDrumPan, m_sldDrumPan, shown.nPan, 64, false, kBlankCentre);
    ShowDrumValue(m_edDrumPitch, m_sldDrumPitch, shown.nPitch, 63, true, kBlankCentre);
    ShowDrumValue(m_edDrumLevel, m_sldDrumLevel, shown.nLevel, 0, true, kBlankBottom);
    ShowDrumValue(m_edDrumReverb, m_sldDrumReverb, shown.nReverb, 0, true, kBlankBottom);
    ShowDrumValue(m_edDrumChorus, m_sldDrumChorus, shown.nChorus, 0, true, kBlankBottom);
}

void COrvaneProgView::OnChangeDrumNote()
{
    const QString text = m_edDrumNote.GetWindowText();
    if (text.isEmpty()) return;
    COrvaneProgDoc* doc = GetDocument();
    if (doc->m_nCurSlot < 0 || doc->m_nCurSlot >= COrvaneProgDoc::kDrumSlots) {
        Refuse(kSelectDrumFirst);
        m_edDrumNote.SetWindowText(QString());
        return;
    }
    const int32_t number = ReadNumber(text);
    m_nDrumNoteVal = number;
    m_spinDrumNote.SetPos(number);
    doc->m_drum[doc->m_nCurSlot].nNote = number;
}

void COrvaneProgView::OnTestDrum()
{
    const QString text = m_edDrumNote.GetWindowText();
    if (text.isEmpty()) {
        Refuse(kSelectDrumAndNote);
        return;
    }
    const int32_t number = ReadNumber(text);
    if (number < 27 || number > 87) {
        Refuse(kDrumNoteRange);
        return;
    }
    GetDocument()->PlayTestDrum();
}

void COrvaneProgView::OnHScroll(const CNotification& notification)
{
    if (!notification.pSource) return;
    auto* slider = qobject_cast<CTrackBar*>(notification.pSource);
    const int32_t position = slider ? slider->Position() : 0;
    if (!DrumGateOpen()) {
        Refuse(kSelectDrumAndNote);
        return;
    }
    COrvaneProgDoc* doc = GetDocument();
    doc->m_drum[doc->m_nCurSlot].nPan = position;
    m_edDrumPan.SetWindowText(Num(position - 64));
    doc->SendDrumPan();
    MarkModified();
}

}  // namespace orv

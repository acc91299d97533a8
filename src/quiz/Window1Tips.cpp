// Mouse tips: the help tags of the main window (and of an open Stats
// window), switched on and off by the "Mouse Tips" box and the menu.
#include "quiz/Window1.h"

#include "controls/AutoButton.h"
#include "controls/cSquareMultiButton.h"
#include "controls/ImageWell.h"
#include "controls/PictureCanvas.h"
#include "controls/PressCheckBox.h"
#include "controls/PressRadioButton.h"
#include "quiz/InstrumentList.h"
#include "staff/StaffClass1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <utility>
#include <vector>

namespace {
// Set on the Mouse Tips box and on its label when tips are off, so that this box still explains
// itself while every other tip is gone.
const QString MouseTipsOffTip = QStringLiteral(
    "When selected, holding the mouse over a control will show its help box (like this one).");
}

// Follows the box's checked state: checked turns every tip on, unchecked turns them off.
void Window1::BoxMouse_Action()
{
    applyTips(m_ui.BoxMouse->isChecked());
}

// An empty QString removes a widget's tooltip in Qt, so turning tips off clears each text below.
// The off texts for BoxMouse and StaticMouseTips must come after the loops, because the loop over
// single has just emptied BoxMouse's tip and would otherwise leave it blank.
void Window1::applyTips(bool on)
{
    // A const reference to the Ui struct still allows setToolTip, because its members are pointers
    // to widgets that are not themselves const.
    const Window1Ui &u = m_ui;
    // One text for each widget. RadioPractice and StaticPractice, and RadioTest and StaticTest,
    // carry the same text, so a radio button and the label beside it give the same help.
    const std::vector<std::pair<QWidget *, QString>> single = {
        {u.ButtonNew, QStringLiteral("Creates a new, random tone row with the currently set number "
                                   "of intervals.")},
        {u.ButtonPlay, QStringLiteral("Starts/repeats playback of the tone row.  The spacebar will "
                                    "also start (and stop) playback.")},
        {u.ButtonStop, QStringLiteral("Stops playback of the tone row.  The spacebar will also stop "
                                    "(and start) playback.")},
        {u.SliderInt, QStringLiteral("Sets the number of intervals played.  Up to ten intervals (11 "
                                   "notes) can be practiced.")},
        {u.SliderTempo, QStringLiteral("Sets the note playback speed.")},
        {u.SliderRepeat, QStringLiteral("Sets the number of times each interval is played.")},
        {u.BoxIntStartC, QStringLiteral("When checked, creates tone rows that always begin on middle C.")},
        {u.GroupBPM, QStringLiteral("The note playback speed in beats per minute (B.P.M.).")},
        {u.GroupIntSel, QStringLiteral("Select the Intervals to be used.")},
        {u.checkbox2, QStringLiteral("When selected, just notes are used to solve the tone rows.")},
        {u.CheckBox1, QStringLiteral("When selected, the last note of the row is displayed.")},
        {u.PushButton1, QStringLiteral("Press to see the correct intervals and notes.")},
        {u.GroupInst, QStringLiteral("Click on an instrument sound for playback.")},
        {u.Canvas2, QStringLiteral("Click on the keyboard to play notes.")},
        {u.GroupCheat, QStringLiteral("When \"Cheat\" is selected, the intervals are displayed here.")},
        {u.BoxCheat, QStringLiteral("When selected, the intervals are displayed.")},
        {u.BoxShow, QStringLiteral("When selected, the notes being played are displayed on the keyboard.")},
        {u.RadioActualPitch, QStringLiteral("When selected, the displayed notes on the keyboard are at "
                                          "their actual pitch (untransposed).")},
        {u.RadioStartOnC, QStringLiteral("When selected, the displayed notes on the keyboard are "
                                       "transposed so that the first one always starts on middle C.")},
        {u.AutoButton1, QStringLiteral("Displays Z.A.R.N. instructions.")},
        {u.BoxMouse, QStringLiteral("When selected, holding the mouse over a control will show its "
                                  "help box.")},
        {u.ImageWell1, QStringLiteral("Displays the score when the \"Check\" button is pressed.")},
        {u.RadioPractice, QStringLiteral("Push to switch to Practice mode.")},
        {u.StaticPractice, QStringLiteral("Push to switch to Practice mode.")},
        {u.RadioTest, QStringLiteral("Push to switch to Test mode.")},
        {u.StaticTest, QStringLiteral("Push to switch to Test mode.")},
        {u.ButtonCheck, QStringLiteral("Push to score your test.")},
        {u.GroupAvTime, QStringLiteral("Displays the average time it took to score 100% on tests.")},
        {u.GroupAvScore, QStringLiteral("Displays the average test scores.")},
        {u.ImageWell2, QStringLiteral("Displays the time it took to reach a score of 100%.")},
        {u.StaticMinutes, QStringLiteral("Displays the total time the Z.A.R.N. application has been "
                                       "running.")},
        {u.PushStats, QStringLiteral("Opens the \"Stats\" window.")},
    };
    // These five texts are shared by every position of the row arrays in the loop below, one text
    // per array.
    const QString lightTip = QStringLiteral(
        "A reference to the current note being played.  Click to hear the note.");
    const QString menuTip = QStringLiteral("Choose the interval played.");
    const QString intBoxTip = QStringLiteral("A check mark appears if you have chosen the correct "
                                             "interval (below).  Click to hear the interval you "
                                             "have chosen.");
    const QString staffTip =
        QStringLiteral("Choose the note played, based on the previous note and interval.");
    const QString noteBoxTip = QStringLiteral(
        "A check mark appears if you have chosen the correct note (above), based on your previous "
        "note and your chosen interval.");

    // Both steps cover members 0 to 9 of the arrays, never the eleventh note.
    for (const auto &[widget, tip] : single)
        widget->setToolTip(on ? tip : QString());
    // NoteLight has twelve members, 0 to 11, and Staff and NoteBox have eleven; only members 0 to
    // 9 of each array are given a text here.
    for (int i = 0; i <= 9; ++i) {
        u.NoteLight[i]->setToolTip(on ? lightTip : QString());
        u.IntMenu[i]->setToolTip(on ? menuTip : QString());
        u.IntBox[i]->setToolTip(on ? intBoxTip : QString());
        u.Staff[i]->setToolTip(on ? staffTip : QString());
        u.NoteBox[i]->setToolTip(on ? noteBoxTip : QString());
    }
    // When tips are on, StaticMouseTips is in none of the lists, so it keeps whatever text it had
    // before.
    if (!on) {
        u.BoxMouse->setToolTip(MouseTipsOffTip);
        u.StaticMouseTips->setToolTip(MouseTipsOffTip);
    }
}

// Flips the Mouse Tips box, so the menu and the box always show one state; it returns false in
// every case.
bool Window1::MouseTipsMenu_Action()
{
    m_ui.BoxMouse->setChecked(!m_ui.BoxMouse->isChecked());
    return false;
}

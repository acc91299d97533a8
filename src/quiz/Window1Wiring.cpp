// The wiring: which handler each control's signal runs, and the controls'
// opening steps.
#include "quiz/Window1.h"

#include "app/MouseTips.h"
#include "controls/AutoButton.h"
#include "controls/cSquareMultiButton.h"
#include "controls/PictureCanvas.h"
#include "controls/PressCheckBox.h"
#include "controls/PressRadioButton.h"
#include "quiz/InstrumentList.h"
#include "staff/StaffClass1.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

// Must run after setupUi, since it dereferences every control pointer. Each loop's bound matches
// its array's size: 11 staves, 12 lights, 10 interval boxes and menus, 11 note boxes and 12
// selection boxes.
void Window1::connectHandlers()
{
    const Window1Ui &u = m_ui;
    for (int k = 0; k <= 10; ++k) {
        // The handler gets the member the staff itself reports, so k is not captured.
        connect(u.Staff[k], &StaffClass1::noteChanged, this, [this](int member) { Staff_Change(member); });
    }
    connect(u.ButtonNew, &QPushButton::clicked, this, &Window1::ButtonNew_Action);
    connect(u.ButtonPlay, &QPushButton::clicked, this, &Window1::ButtonPlay_Action);
    connect(u.ButtonStop, &QPushButton::clicked, this, &Window1::ButtonStop_Action);
    connect(u.SliderInt, &QSlider::valueChanged, this, &Window1::SliderInt_ValueChanged);
    connect(u.SliderTempo, &QSlider::valueChanged, this, &Window1::SliderTempo_ValueChanged);
    connect(u.SliderRepeat, &QSlider::valueChanged, this, &Window1::SliderRepeat_ValueChanged);
    connect(u.TRowTimer, &QTimer::timeout, this, &Window1::TRowTimer_Action);
    connect(u.TRowEndTimer, &QTimer::timeout, this, &Window1::TRowEndTimer_Action);
    connect(u.TimerMinutes, &QTimer::timeout, this, &Window1::TimerMinutes_Action);
    for (int k = 0; k <= 11; ++k) {
        connect(u.NoteLight[k], &PressRadioButton::mouseDown, this,
                [this, k](int, int) { NoteLight_MouseDown(k); });
        connect(u.NoteLight[k], &PressRadioButton::mouseUp, this,
                [this, k](int, int) { NoteLight_MouseUp(k); });
    }
    for (int i = 0; i <= 9; ++i) {
        connect(u.IntBox[i], &PressCheckBox::mouseDown, this, [this, i](int, int) { IntBox_MouseDown(i); });
        connect(u.IntBox[i], &PressCheckBox::mouseUp, this, [this, i](int, int) { IntBox_MouseUp(i); });
        // The new index is not passed on; the handler gets only the menu's number i.
        connect(u.IntMenu[i], &QComboBox::currentIndexChanged, this, [this, i] { IntMenu_Change(i); });
    }
    for (int k = 0; k <= 10; ++k)
        connect(u.NoteBox[k], &PressCheckBox::mouseDown, this, [this, k](int, int) { NoteBox_MouseDown(k); });
    // toggled also fires with false for the button being switched off, so the check runs the
    // action once, for the button switched on.
    connect(u.RadioTest, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioTest_Action();
    });
    connect(u.RadioPractice, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioPractice_Action();
    });
    connect(u.ButtonCheck, &QPushButton::clicked, this, &Window1::ButtonCheck_Action);
    connect(u.PushStats, &QPushButton::clicked, this,
            [this] { PushStats_Action(QApplication::queryKeyboardModifiers()); });
    connect(u.PushButton1, &QPushButton::clicked, this, &Window1::PushButton1_Action);
    connect(u.Canvas2, &PictureCanvas::mouseDown, this, &Window1::Canvas2_MouseDown);
    connect(u.Canvas2, &PictureCanvas::mouseUp, this, &Window1::Canvas2_MouseUp);
    connect(u.BoxShow, &QCheckBox::toggled, this, &Window1::BoxShow_Action);
    connect(u.BoxCheat, &QCheckBox::toggled, this, &Window1::BoxCheat_Action);
    connect(u.ButtonAll, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ButtonAll_Action();
    });
    connect(u.ButtonNone, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ButtonNone_Action();
    });
    for (int i = 0; i <= 11; ++i) {
        connect(u.IntSelBox[i], &PressCheckBox::mouseDown, this,
                [this, i](int x, int y) { IntSelBox_MouseDown(i, x, y); });
        connect(u.IntSelBox[i], &PressCheckBox::mouseUp, this,
                [this, i](int x, int y) { IntSelBox_MouseUp(i, x, y); });
        // This fires on every change of the check, whether it comes from a click or from
        // setChecked in code.
        connect(u.IntSelBox[i], &QCheckBox::toggled, this, [this, i] { IntSelBox_Action(i); });
    }
    connect(u.checkbox2, &cSquareMultiButton::opening, this, &Window1::checkbox2_Open);
    connect(u.BoxIntStartC, &cSquareMultiButton::opening, this, &Window1::BoxIntStartC_Open);
    connect(u.CheckBox1, &cSquareMultiButton::opening, this, &Window1::CheckBox1_Open);
    connect(u.checkbox2, &cSquareMultiButton::itemToggled, this, &Window1::checkbox2_Action);
    connect(u.BoxIntStartC, &cSquareMultiButton::itemToggled, this, &Window1::BoxIntStartC_Action);
    connect(u.CheckBox1, &cSquareMultiButton::itemToggled, this, &Window1::CheckBox1_Action);
    connect(u.AutoButton1, &AutoButton::pressed, this, &Window1::AutoButton1_MouseDown);
    connect(u.AutoButton1, &AutoButton::opening, this, &Window1::AutoButton1_open);
    // The box shows the one Mouse Tips switch, which the Stats window and
    // the menus follow too.
    connect(u.BoxMouse, &QCheckBox::toggled, &MouseTips::instance(), &MouseTips::setOn);
    // If the box already shows the new state, setChecked emits no toggled, so the change does not
    // travel back to setOn; BoxMouse_Action runs on every switch regardless.
    connect(&MouseTips::instance(), &MouseTips::switched, this, [this](bool on) {
        m_ui.BoxMouse->setChecked(on);
        BoxMouse_Action();
    });
    connect(u.ListBox1, &InstrumentList::InstrumentChanged, this, &Window1::ListBox1_InstrumentChanged);
}

// Runs each control's opening step once, in this order: staves, instrument list, arrows, auto
// button, then the three multi-buttons.
void Window1::runControlOpens()
{
    for (StaffClass1 *staff : m_ui.Staff)
        staff->runOpen();
    m_ui.ListBox1->runOpen();
    // The arrows' opening step is the window's UPARROW_Open, called with each index from 0 to 9.
    for (int i = 0; i <= 9; ++i)
        UPARROW_Open(i);
    m_ui.AutoButton1->runOpen();
    m_ui.checkbox2->runOpen();
    m_ui.BoxIntStartC->runOpen();
    m_ui.CheckBox1->runOpen();
}


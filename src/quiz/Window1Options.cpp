// Row options: the interval choice, All/None, Notes Only, Start on C, Show
// Last Note, Cheat, and the help button.
#include "quiz/Window1.h"

#include "app/Pictures.h"
#include "controls/AutoButton.h"
#include "controls/cSquareMultiButton.h"
#include "controls/PictureCanvas.h"
#include "controls/PressCheckBox.h"
#include "info/InfoWindow.h"
#include "staff/StaffClass1.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

bool Window1::IntSelBox_MouseDown(int, int, int)
{
    return true; // the box toggles on release over its square only
}

void Window1::IntSelBox_MouseUp(int i, int x, int y)
{
    PressCheckBox *box = m_ui.IntSelBox[i];
    if (!box->indicatorRect().contains(x, y))
        return;
    box->setChecked(!box->isChecked());
    // A single box changed: neither "All" nor "None" describes the choice.
    m_ui.allNoneGroup->setExclusive(false);
    m_ui.ButtonAll->setChecked(false);
    m_ui.ButtonNone->setChecked(false);
    m_ui.allNoneGroup->setExclusive(true);
}

void Window1::IntSelBox_Action(int i)
{
    ResetButtons();
    m_quiz.intervalSizeSwitched(m_ui.IntSelBox[i]->isChecked());
}

void Window1::ButtonAll_Action()
{
    // Every box's action runs once, whether or not it was ticked before.
    m_quiz.setIntSelTally(0);
    for (int i = 0; i < 12; ++i) {
        if (m_ui.IntSelBox[i]->isChecked())
            IntSelBox_Action(i);
        else
            m_ui.IntSelBox[i]->setChecked(true); // runs the box's action
    }
}

void Window1::ButtonNone_Action()
{
    m_quiz.setIntSelTally(12);
    for (int i = 0; i < 12; ++i) {
        if (m_ui.IntSelBox[i]->isChecked())
            m_ui.IntSelBox[i]->setChecked(false);
        else
            IntSelBox_Action(i);
    }
}

void Window1::checkbox2_Open()
{
    m_ui.checkbox2->Additem(QStringLiteral("Notes Only"));
}

void Window1::BoxIntStartC_Open()
{
    m_ui.BoxIntStartC->Additem(QStringLiteral("Start on C"));
}

void Window1::CheckBox1_Open()
{
    m_ui.CheckBox1->Additem(QStringLiteral("Show Last Note"));
}

void Window1::checkbox2_Action(int)
{
    // The popups get the right intervals and hide, or come back empty.
    const QuietMarks quiet(this);
    const bool on = notesOnly();
    for (int i = 0; i < NumInts(); ++i) {
        putIntMenuItem(i, on ? DisplayInterval(i) : intervals::NoAnswerItem);
        m_ui.IntBox[i]->setVisible(!on && !testMode());
        m_ui.IntMenu[i]->setVisible(!on);
        m_ui.UPARROW[i]->setVisible(!on);
    }
    m_ui.StaticText2->setVisible(!on);
    m_ui.StaticText6->setVisible(!on);
    m_ui.Canvas4->update();
}

void Window1::BoxIntStartC_Action(int)
{
    ResetButtons();
    m_quiz.setStartOnC(startOnC());
}

void Window1::CheckBox1_Action(int)
{
    const QuietMarks quiet(this);
    m_ui.Staff[NumInts()]->setlistindex(m_quiz.lastNoteSwitched(showLastNote()));
}

void Window1::BoxCheat_Action()
{
    m_ui.StaticText3->setVisible(m_ui.BoxCheat->isChecked());
}

void Window1::AutoButton1_MouseDown()
{
    InfoWindow *info = InfoWindow::instance();
    info->show();
    info->raise();
    info->activateWindow();
}

void Window1::AutoButton1_open()
{
    m_ui.AutoButton1->setHighlightPicture(Pics::QuestLightSEL());
}

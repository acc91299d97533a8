// Answer entry: which answer controls show, marking on every change, notes
// sounded from the note lights and tick boxes, clearing the answers.
#include "quiz/Window1.h"

#include "app/Picture.h"
#include "controls/OvalControl.h"
#include "controls/PictureCanvas.h"
#include "controls/PressCheckBox.h"
#include "controls/PressRadioButton.h"
#include "staff/StaffClass1.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

void Window1::EnableGuesses()
{
    const int numInts = NumInts();
    if (numInts < m_lastNumInts) {
        for (int i = m_lastNumInts - 1; i >= numInts; --i) {
            m_ui.NoteLight[i + 1]->hide();
            m_ui.UPARROW[i]->hide();
            m_ui.IntMenu[i]->hide();
            m_ui.Staff[i + 1]->hide();
            m_ui.IntBox[i]->hide();
            m_ui.NoteBox[i + 1]->hide();
        }
    } else {
        for (int k = m_lastNumInts + 1; k <= numInts; ++k) {
            m_ui.NoteLight[k]->show();
            m_ui.Staff[k]->show();
            if (!notesOnly()) {
                m_ui.IntBox[k - 1]->setVisible(!testMode());
                m_ui.IntMenu[k - 1]->show();
                m_ui.UPARROW[k - 1]->show();
            }
            m_ui.NoteBox[k]->setVisible(!testMode());
        }
    }
    // The staff that now holds the last note takes the rounded corners.
    for (int k = 0; k <= 10; ++k)
        m_ui.Staff[k]->setLastOfRow(k == numInts);
    m_lastNumInts = numInts;
}

void Window1::IntMenu_Change(int i)
{
    const AnswerSheet::Marks before = currentMarks();
    m_quiz.answers().chooseInterval(i, ConvertBackInterval(m_ui.IntMenu[i]->currentText()));
    if (testMode()) {
        m_ui.IntBox[i]->hide();
        m_ui.NoteBox[i + 1]->hide();
    }
    m_ui.IntBox[i]->setChecked(m_quiz.answers().intervalRight(i, m_quiz.row()));
    CheckNotes();
    if (testMode())
        CheckPractice();
    announceMarks({spoken::Answer::Kind::Interval, i}, before);
}

void Window1::Staff_Change(int k)
{
    if (k < 0 || k > 10)
        return;
    const AnswerSheet::Marks before = currentMarks();
    m_quiz.answers().writeNote(k, m_ui.Staff[k]->indexi());
    if (testMode())
        m_ui.NoteBox[k]->hide();
    CheckNotes();
    if (testMode())
        CheckPractice();
    announceMarks({spoken::Answer::Kind::Note, k}, before);
}

void Window1::NoteLight_MouseDown(int k)
{
    const std::optional<int> note = m_quiz.noteOfLight(k);
    if (!note)
        return;
    m_pressNote = *note;
    startNote(m_pressNote);
    m_ui.Oval1->show();
    placeNoteMarker(m_pressNote);
}

void Window1::NoteLight_MouseUp(int k)
{
    if (k >= 0 && k <= 10)
        stopNote(ActualNote(k + 1));
    // The row may have changed while the light was held: stop what sounded.
    if (m_pressNote >= 0)
        stopNote(m_pressNote);
    m_pressNote = -1;
    m_ui.Oval1->hide();
}

void Window1::IntBox_MouseDown(int i)
{
    const std::optional<int> note = m_quiz.noteOfIntervalBox(i);
    if (!note)
        return;
    m_pressNote = *note;
    startNote(m_pressNote);
    m_ui.Oval1->show();
    placeNoteMarker(m_pressNote);
}

void Window1::IntBox_MouseUp(int i)
{
    if (const std::optional<int> note = m_quiz.answers().noteReached(i, m_quiz.row()))
        stopNote(*note);
    if (m_pressNote >= 0)
        stopNote(m_pressNote);
    m_pressNote = -1;
    m_ui.Oval1->hide();
}

void Window1::NoteBox_MouseDown(int)
{
    // The press is taken: the student cannot tick a box.
}

void Window1::UPARROW_Open(int i)
{
    m_ui.UPARROW[i]->picture()->setTransparent(true);
}

void Window1::ClearBoxes()
{
    // Every popup at "----" and every staff at a grey C5; the change
    // reactions these raise mark every answer wrong.
    const QuietMarks quiet(this);
    for (int i = 0; i <= 9; ++i) {
        m_ui.IntBox[i]->setChecked(false);
        setIntMenuItem(i, intervals::NoAnswerItem);
        m_ui.Staff[i]->setlistindex(-16);
        m_ui.NoteBox[i]->setChecked(false);
    }
    m_ui.Staff[10]->setlistindex(-16);
    m_ui.NoteBox[10]->setChecked(false);
    m_quiz.ClearBoxes();
}

void Window1::ResetButtons()
{
    ButtonStop_Action();
    m_quiz.clock().invalidate();
    showClockState();
    m_ui.StaticText3->setText(QString());
    if (Dirty())
        ClearBoxes();
    m_ui.PushButton1->setEnabled(false);
    // The old row is gone: a Check would score nothing (a cleared row gives
    // a meaningless 0 % entry in the history), so it waits for the next New.
    m_ui.ButtonCheck->setEnabled(false);
    refreshAccessibleTexts();
}

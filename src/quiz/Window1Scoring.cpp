// Marking, Check and the score history, Solve, and the two modes.
#include "quiz/Window1.h"

#include "app/Pictures.h"
#include "controls/cSquareMultiButton.h"
#include "controls/ImageWell.h"
#include "controls/PressCheckBox.h"
#include "controls/RoundRectControl.h"
#include "staff/StaffClass1.h"
#include "stats/GraphWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

// The mode is read from the quiz model, which the two radio actions below set through selectMode.
bool Window1::testMode() const
{
    return m_quiz.testMode();
}

// Reads member 0 of the cSquareMultiButton's values; showLastNote and startOnC read member 0 of
// their own buttons in the same way.
bool Window1::notesOnly() const
{
    return m_ui.checkbox2->value(0);
}

bool Window1::showLastNote() const
{
    return m_ui.CheckBox1->value(0);
}

bool Window1::startOnC() const
{
    return m_ui.BoxIntStartC->value(0);
}

// True while a Stats window exists; GraphWindow::instance in PushStats_Action is what opens one.
bool Window1::StatsOpen() const
{
    return GraphWindow::existing() != nullptr;
}

// Counts down from the last note to note 1; note 0 is given and gets no mark. Each box is set to
// the model's verdict, so a tick shown earlier is cleared if that note is now wrong.
void Window1::CheckNotes()
{
    for (int k = NumInts(); k >= 1; --k)
        m_ui.NoteBox[k]->setChecked(m_quiz.answers().noteRight(k));
}

// Runs from ButtonPlay_Action in Test mode. With NumInts() == 3 it looks at IntBox 0 to 2 and
// NoteBox 0 to 3, since the interval boxes are one fewer than the notes.
void Window1::CheckPractice()
{
    // Test mode hides the empty boxes; ticks already shown stay.
    for (int i = 0; i < NumInts(); ++i) {
        if (!m_ui.IntBox[i]->isChecked())
            m_ui.IntBox[i]->hide();
        if (!m_ui.NoteBox[i]->isChecked())
            m_ui.NoteBox[i]->hide();
    }
    if (!m_ui.NoteBox[NumInts()]->isChecked())
        m_ui.NoteBox[NumInts()]->hide();
    m_ui.RoundRectangle1->update();
}

// Interval k - 1 leads to note k, so each pass shows an interval box together with the note box it
// decides; interval boxes stay hidden when only notes are answered.
void Window1::ButtonCheck_Action()
{
    for (int k = 1; k <= NumInts(); ++k) {
        if (!notesOnly())
            m_ui.IntBox[k - 1]->show();
        m_ui.NoteBox[k]->show();
    }
    GetScore();
    m_ui.RoundRectangle1->update();
}

// The quiz model computes and records the entry; this method only shows its numbers. A full entry
// turns Check off, so this row adds no further entries through Check, and shows its seconds as the
// test time.
void Window1::GetScore()
{
    // An open Stats window redraws itself from the history.
    const ScoreHistory::Entry entry = m_quiz.GetScore();
    m_ui.StaticScore->setText(QString::fromStdString(percentText(entry.score)));
    m_ui.StaticAvScore->setText(QString::fromStdString(percentText(entry.averageScore)));
    if (entry.full) {
        m_ui.ButtonCheck->setEnabled(false);
        m_ui.StaticTestTime->setText(FormatSec(static_cast<int>(entry.seconds)));
    }
    if (entry.hasAverageTime)
        m_ui.StaticAvTime->setText(FormatSec(static_cast<int>(entry.averageSeconds)));
    // Stats becomes reachable once a score is shown; RadioPractice_Action hides it again.
    m_ui.PushStats->show();
    announce(spoken::checkResult(entry));
}

void Window1::RadioTest_Action()
{
    // ResetButtons runs only when selectMode returns true; everything after it runs on every
    // click.
    if (m_quiz.selectMode(true))
        ResetButtons();
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_ui.StaticScore, m_ui.StaticText13, m_ui.ImageWell1, m_ui.GroupAvScore,
             m_ui.StaticTestTime, m_ui.GroupAvTime, m_ui.StaticText14, m_ui.StaticText15,
             m_ui.StaticText41, m_ui.ImageWell2, m_ui.StaticAvTime, m_ui.StaticAvScore})
        w->setEnabled(true);
    // Only a row that can still be solved can be scored: a cleared or solved
    // row would put a meaningless entry into the score history.
    m_ui.ButtonCheck->setEnabled(m_ui.PushButton1->isEnabled());
    m_ui.BoxShow->setChecked(false);
    m_ui.BoxCheat->setChecked(false);
    // The answer boxes stay hidden until ButtonCheck_Action shows them again.
    for (int k = 1; k <= NumInts(); ++k) {
        m_ui.IntBox[k - 1]->hide();
        m_ui.NoteBox[k]->hide();
    }
    // Writing the value raises no reaction: the last staff keeps its note.
    m_ui.CheckBox1->setValue(0, false);
    m_ui.CheckBox1->setEnabled(false);
    m_ui.CheckBox1->update();
    // Test uses the shorter layout, 538 high against Practice's 680.
    setBackdrop(Pics::NewBackground21());
    setContentHeight(538);
}

// Undoes the Test layout: the result texts are emptied and disabled, Check is turned off, the
// answer boxes are shown again and an open Stats window is closed.
void Window1::RadioPractice_Action()
{
    if (m_quiz.selectMode(false))
        ResetButtons();
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_ui.GroupAvScore, m_ui.StaticTestTime, m_ui.GroupAvTime, m_ui.StaticText14,
             m_ui.StaticText15, m_ui.StaticText41, m_ui.ImageWell2, m_ui.StaticAvTime,
             m_ui.StaticAvScore})
        w->setEnabled(false);
    m_ui.StaticTestTime->setText(QString());
    m_ui.StaticAvTime->setText(QString());
    m_ui.StaticAvScore->setText(QString());
    m_ui.ButtonCheck->setEnabled(false);
    m_ui.StaticScore->setEnabled(false);
    m_ui.StaticText13->setEnabled(false);
    m_ui.StaticScore->setText(QStringLiteral("---%"));
    m_ui.ImageWell1->setEnabled(false);
    setBackdrop(Pics::NewBackground13());
    setContentHeight(680);
    for (int k = 1; k <= NumInts(); ++k) {
        if (!notesOnly())
            m_ui.IntBox[k - 1]->show();
        m_ui.NoteBox[k]->show();
    }
    m_ui.CheckBox1->setEnabled(true);
    m_ui.CheckBox1->update();
    m_ui.PushStats->hide();
    if (GraphWindow *stats = GraphWindow::existing())
        stats->close();
}

// QuietMarks stays alive for the whole action, through every popup reaction that putIntMenuItem
// sets off. Note positions run from 0 to NumInts(), one more than the intervals, so the last staff
// is set after the loop.
void Window1::PushButton1_Action()
{
    const QuietMarks quiet(this);
    const ToneRow &row = m_quiz.row();
    for (int i = 0; i < NumInts(); ++i) {
        putIntMenuItem(i, row.DisplayInterval(i));
        m_ui.Staff[i]->setlistindex(row.noteIndex(i));
    }
    m_ui.Staff[NumInts()]->setlistindex(row.noteIndex(NumInts()));
    // A solved row can no longer be scored.
    m_ui.ButtonCheck->setEnabled(false);
    m_ui.PushButton1->setEnabled(false);
    announce(spoken::Solved);
}

// Only Ctrl, Shift and Alt are compared, so other held modifiers do not matter; Ctrl+Shift+Alt
// matches neither pair and just opens the window. After either history change the window is
// created or fetched for that history and brought to the front.
void Window1::PushStats_Action(Qt::KeyboardModifiers modifiers)
{
    // Ctrl+Shift loads the demonstration history, Ctrl+Alt empties the history.
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (held == (Qt::ControlModifier | Qt::ShiftModifier))
        m_quiz.history().FillGraph();
    else if (held == (Qt::ControlModifier | Qt::AltModifier))
        m_quiz.history().EmptyGraph();
    GraphWindow *stats = GraphWindow::instance(m_quiz.history());
    stats->show();
    stats->raise();
    stats->activateWindow();
}

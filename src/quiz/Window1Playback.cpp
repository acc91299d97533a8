// Playback: the note clock, Play, Stop, New and the three sliders.
#include "quiz/Window1.h"

#include "controls/OvalControl.h"
#include "controls/PressRadioButton.h"
#include "info/AlertWindow.h"
#include "sound/player/NotePlayer.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace {
NoteClock::TimePoint now()
{
    return std::chrono::steady_clock::now();
}
} // namespace

void Window1::startNote(int note)
{
    m_player->playNote(note, 100);
}

void Window1::stopNote(int note)
{
    m_player->playNote(note, 0);
}

void Window1::applyClockStep(const NoteClock::Step &step)
{
    // The notes go to the player with the time their tick was due, so that
    // they sound on the grid however late the tick runs.
    for (int note : step.stop)
        if (note != NoteClock::NoNote) {
            if (step.due)
                m_player->playNoteAt(note, 0, *step.due);
            else
                stopNote(note);
        }
    if (step.start != NoteClock::NoNote) {
        m_ui.Oval1->hide();
        if (step.due)
            m_player->playNoteAt(step.start, 100, *step.due);
        else
            startNote(step.start);
        m_ui.Oval1->show();
        placeNoteMarker(step.start);
    }
    if (step.light)
        m_ui.NoteLight[*step.light]->setChecked(true);
}

void Window1::showClockState()
{
    using State = NoteClock::State;
    const State state = m_quiz.clock().state();
    const bool running = state == State::Playing || state == State::Ending;
    if (state != State::Playing)
        m_ui.TRowTimer->stop();
    if (state != State::Ending)
        m_ui.TRowEndTimer->stop();
    else if (!m_ui.TRowEndTimer->isActive())
        m_ui.TRowEndTimer->start();
    m_ui.ButtonPlay->setEnabled(state == State::Idle);
    m_ui.ButtonStop->setEnabled(running);
    if (state == State::AwaitingNew)
        m_ui.ButtonNew->setEnabled(true);
    setDefaultButton(state == State::AwaitingNew ? m_ui.ButtonNew
                     : running                   ? m_ui.ButtonStop
                                                 : m_ui.ButtonPlay);
}

void Window1::handNextTickToPlayer()
{
    // What the next ticks will play (and the row's end) goes to the player
    // ahead of time, as far ahead as it asks (at least the next tick), so
    // that it can render the sound before the ticks and keep a buffer at the
    // sound server that does not run dry. It replaces what was handed over
    // before: a setting may have changed it.
    const auto length = m_quiz.clock().noteLength();
    const auto horizon = now() + m_player->lookAhead();
    const int count = 2 + int(m_player->lookAhead() / length);
    std::vector<NotePlayer::AheadNote> notes;
    std::optional<NoteClock::TimePoint> lastDue = m_quiz.clock().due();
    std::int64_t step = m_ticks;
    for (const NoteClock::Step &next : m_quiz.clock().preview(m_quiz.row(), NumInts(), count)) {
        // The row's end comes a note length after its last tick.
        const auto due = next.due ? next.due : lastDue ? std::optional(*lastDue + length) : std::nullopt;
        if (!due || (step > m_ticks && *due > horizon))
            break;
        ++step;
        lastDue = due;
        for (int note : next.stop)
            if (note != NoteClock::NoNote)
                notes.push_back({step, note, 0, *due});
        if (next.start != NoteClock::NoNote)
            notes.push_back({step, next.start, 100, *due});
    }
    m_player->handNotesAhead(notes);
}

void Window1::SliderTempo_ValueChanged()
{
    m_quiz.clock().setTempo(m_ui.SliderTempo->value(), now());
    m_ui.TRowTimer->setInterval(notePeriod());
    m_ui.TRowEndTimer->setInterval(notePeriod());
    m_ui.StaticText1->setText(QString::number(m_quiz.clock().beatsPerMinute()));
    // A playing row's next tick is one new note length away: what was
    // handed to the player ahead moves with it.
    if (m_quiz.clock().state() == NoteClock::State::Playing)
        handNextTickToPlayer();
}

void Window1::SliderRepeat_ValueChanged()
{
    // The state stays: a playing row starts again at note 1 on the next tick.
    applyClockStep(m_quiz.clock().setRepeat(m_ui.SliderRepeat->value()));
    handNextTickToPlayer();
}

void Window1::SliderInt_ValueChanged()
{
    ResetButtons();
    m_quiz.setNumInts(m_ui.SliderInt->value());
    EnableGuesses();
}

void Window1::ButtonNew_Action()
{
    if (!m_quiz.canMakeRow()) {
        AlertWindow::showAlert();
        return;
    }
    ButtonStop_Action();
    {
        const QuietMarks quiet(this);
        NewRow();
        if (testMode())
            m_ui.ButtonCheck->setEnabled(true);
        if (notesOnly())
            for (int i = 0; i < NumInts(); ++i)
                setIntMenuItem(i, DisplayInterval(i));
        m_ui.PushButton1->setEnabled(true);
    }
    announce(spoken::newRow(NumInts()));
}

void Window1::ButtonPlay_Action()
{
    if (testMode())
        CheckPractice();
    applyClockStep(m_quiz.clock().play());
    showClockState();
    announce(spoken::PlaybackStarted);
    m_ui.TRowTimer->start();
    m_ticks = 0;
    // The first note sounds at once, without waiting for the first tick.
    TimerWork();
}

void Window1::TRowTimer_Action()
{
    TimerWork();
}

void Window1::TimerWork()
{
    ++m_ticks;
    applyClockStep(m_quiz.TimerWork(now()));
    showClockState();
    handNextTickToPlayer();
}

void Window1::TRowEndTimer_Action()
{
    applyClockStep(m_quiz.finish());
    showClockState();
    m_ui.Oval1->hide();
    announce(spoken::PlaybackEnded);
}

void Window1::ButtonStop_Action()
{
    using State = NoteClock::State;
    const bool wasPlaying = m_quiz.clock().state() == State::Playing || m_quiz.clock().state() == State::Ending;
    const NoteClock::Step step = m_quiz.stop();
    showClockState();
    applyClockStep(step);
    // Nothing the player holds for later may sound after Stop (or New).
    m_player->silence();
    m_ui.Oval1->hide();
    if (wasPlaying)
        announce(spoken::PlaybackStopped);
}

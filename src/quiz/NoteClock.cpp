#include "quiz/NoteClock.h"

#include "quiz/QuizText.h"
#include "quiz/ToneRow.h"

#include <algorithm>

void NoteClock::setTempo(int sliderValue, TimePoint now)
{
    m_period = 3100 - sliderValue;
    // The running timer restarts its wait: the next tick is one new note
    // length from now, and the grid continues from here.
    if (m_state == State::Playing)
        m_due = now;
}

long NoteClock::beatsPerMinute() const
{
    return roundHalfUp(60000.0 / m_period);
}

long NoteClock::beatsPerMinuteAt(int sliderValue)
{
    return roundHalfUp(60000.0 / (3100 - sliderValue));
}

NoteClock::Step NoteClock::setRepeat(int setting)
{
    m_repeatSetting = setting;
    m_repeats = setting > 0 ? 2 * setting : 2;
    Step step;
    step.stop[0] = m_lastNote;
    restartRow();
    return step;
}

void NoteClock::restartRow()
{
    m_repeatCount = 0;
    m_position = 1;
    m_repeatToggle = 0;
}

NoteClock::Step NoteClock::play()
{
    Step step;
    step.stop[0] = m_lastNote;
    restartRow();
    m_due.reset();
    m_state = State::Playing;
    return step;
}

NoteClock::Step NoteClock::tick(const ToneRow &row, int numInts, TimePoint now)
{
    // A tick far behind its time (the program stalled) starts a new grid
    // rather than rushing the notes it missed.
    const bool onGrid = m_due && now - *m_due <= 2 * noteLength();
    return advance(row, numInts, onGrid ? *m_due + noteLength() : now);
}

NoteClock::Step NoteClock::advance(const ToneRow &row, int numInts, TimePoint due)
{
    m_due = due;
    m_position = std::clamp(m_position + m_repeatToggle, 1, numInts + 1);
    Step step;
    step.due = due;
    step.stop[0] = m_lastNote;
    step.start = row.ActualNote(m_position);
    step.light = std::clamp(m_position - 1, 0, AllLightsOff);
    m_lastNote = step.start;

    const bool onLastNote = m_position == numInts + 1;
    if (m_repeatSetting < 1) {
        if (onLastNote && m_repeatCount == 0)
            step.rowEnds = true;
        else
            ++m_position;
    } else {
        // Back and forth within the interval; after `repeats` notes the next
        // interval starts on the note this one ended on.
        m_repeatToggle = m_repeatToggle == 1 ? -1 : 1;
        if (++m_repeatCount == m_repeats) {
            m_repeatCount = 0;
            m_repeatToggle = 0;
        }
        step.rowEnds = onLastNote && m_repeatCount == 0;
    }
    if (step.rowEnds)
        m_state = State::Ending;
    return step;
}

NoteClock::Step NoteClock::endRow(const ToneRow &row)
{
    Step step;
    // The note at the position, then the one started last: in plain playback
    // the position is already one ahead of the sounding note, and a repeat
    // change during the last note moved it back to the first.
    step.stop = {row.ActualNote(std::clamp(m_position, 1, 11)), m_lastNote};
    step.light = AllLightsOff;
    m_state = State::Idle;
    return step;
}

NoteClock::Step NoteClock::finish(const ToneRow &row)
{
    Step step = endRow(row);
    // The last note lasts one note length in the sound too.
    if (m_due)
        step.due = *m_due + noteLength();
    return step;
}

NoteClock::Step NoteClock::stop(const ToneRow &row)
{
    return endRow(row);
}

void NoteClock::invalidate()
{
    m_state = State::AwaitingNew;
}

std::vector<NoteClock::Step> NoteClock::preview(const ToneRow &row, int numInts, int count) const
{
    std::vector<Step> steps;
    NoteClock ahead = *this;
    while (int(steps.size()) < count && ahead.m_state == State::Playing) {
        if (!ahead.m_due)
            return steps; // the first tick has not run: no grid to place them on
        steps.push_back(ahead.advance(row, numInts, *ahead.m_due + noteLength()));
    }
    if (int(steps.size()) < count && ahead.m_state == State::Ending)
        steps.push_back(ahead.finish(row));
    return steps;
}

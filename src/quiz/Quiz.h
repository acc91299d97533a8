#pragma once

#include "quiz/AnswerSheet.h"
#include "quiz/Intervals.h"
#include "quiz/NoteClock.h"
#include "quiz/ScoreHistoryModel.h"
#include "quiz/ToneRow.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

// The quiz without its window: the row, the answers, the note clock, the
// score history and the counts and flags the quiz rules read. The main
// window shows this state and forwards what the student does; a test can
// drive it the same way without any widget.
class Quiz
{
public:
    Quiz(intervals::RandomSource random, std::function<double()> clockSeconds);

    const ToneRow &row() const { return m_row; }
    const AnswerSheet &answers() const { return m_answers; }
    AnswerSheet &answers() { return m_answers; }
    const NoteClock &clock() const { return m_clock; }
    NoteClock &clock() { return m_clock; }
    const ScoreHistoryModel &history() const { return m_history; }
    ScoreHistoryModel &history() { return m_history; }

    // ---- Settings ----
    int NumInts() const { return m_numInts; }
    // The interval-count slider moved: the new count is in use.
    void setNumInts(int count);
    // Interval sizes ticked for new rows; "New" refuses while it is 0.
    int IntSelTally() const { return m_intSelTally; }
    void setIntSelTally(int tally) { m_intSelTally = tally; }
    void intervalSizeSwitched(bool on) { m_intSelTally += on ? 1 : -1; }
    bool canMakeRow() const { return m_intSelTally > 0; }

    // ---- The row ----
    // "New": a row drawn among the allowed sizes, timed from now.
    void makeRow(const std::array<bool, 12> &allowed, bool startOnC);
    double TestStart() const { return m_testStart; }
    // A row has been made since the interval count last changed: a mode
    // change then clears the answers.
    bool NumIntsDirty() const { return m_numIntsDirty; }

    // ---- The two modes ----
    bool testMode() const { return m_testMode; }
    // Test or Practice mode was selected: the history starts a new pass.
    // True when the row must be invalidated for it.
    bool selectMode(bool test);
    // The aids of Practice mode: the note a note light, an interval's tick
    // box or the keyboard sounds; none in Test mode (nor for a tick box
    // while its interval has no answer).
    std::optional<int> noteOfLight(int k) const;
    std::optional<int> noteOfIntervalBox(int i) const;
    bool keyboardPlays() const { return !m_testMode; }
    // A settings change cleared the answer area: no row until the next "New".
    void ClearBoxes();
    // "Start on C" switched: on the current row only the first offset changes.
    void setStartOnC(bool on) { m_row.setStartOnC(on); }
    // What the last staff of the row shows with "Show Last Note" on (the
    // row's last note) or off (the grey guide); either replaces the student's
    // note there, which counts as a change.
    int lastNoteSwitched(bool showLastNote);

    // ---- Checking ----
    int ScoreTally() const { return m_scoreTally; }
    // "Check": counts the ticks and writes one entry of the history.
    ScoreHistory::Entry GetScore();

    // ---- Keyboard ----
    // With "Starting on C" the marker shows the row moved so that its first
    // note is the base note.
    int dotOffset(bool startingOnC) const { return startingOnC ? -m_row.NOffset(0) : 0; }

    // ---- Running time ----
    int MinutesRun() const { return m_minutesRun; }
    // A minute passed; the read-out's new text.
    std::string minutePassed();

    // ---- Playback (the note clock on this row) ----
    NoteClock::Step TimerWork(NoteClock::TimePoint now) { return m_clock.tick(m_row, m_numInts, now); }
    NoteClock::Step stop() { return m_clock.stop(m_row); }
    NoteClock::Step finish() { return m_clock.finish(m_row); }

private:
    intervals::RandomSource m_random;
    std::function<double()> m_clockSeconds;
    ToneRow m_row;
    AnswerSheet m_answers;
    NoteClock m_clock;
    ScoreHistoryModel m_history;
    int m_numInts = 0;
    int m_intSelTally = 0;
    int m_scoreTally = 0;
    int m_minutesRun = 0;
    double m_testStart = 0; // seconds, from the clock
    bool m_numIntsDirty = false;
    bool m_testMode = false;
};

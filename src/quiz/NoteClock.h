#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <vector>

class ToneRow;

// The note clock that plays a row: its state, its place in the row, the
// back-and-forth of repeat playback and the grid its ticks keep. It decides
// and remembers; whoever owns it sounds the notes, lights the lights and runs
// the timers as each event's step says. A plain value: a copy can be run
// ahead to see the next steps without changing the clock (preview).
class NoteClock
{
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    enum class State {
        AwaitingNew, // no row to play (a settings change cleared it)
        Idle,        // a row is ready; Play starts it
        Playing,     // the clock ticks, one note per tick
        Ending,      // the last note sounds; the row ends one note length later
    };

    static constexpr int NoNote = -1;
    static constexpr int AllLightsOff = 11; // the light that leaves every other one off

    // What one event asks for, in this order: stop the notes of `stop`,
    // start `start`, select the light. Without a due time it happens at once.
    struct Step
    {
        std::array<int, 2> stop{NoNote, NoNote};
        int start = NoNote;
        std::optional<int> light; // note light to select (0..10, or AllLightsOff)
        bool rowEnds = false;     // this tick played the row's last note
        std::optional<TimePoint> due;
        bool operator==(const Step &) const = default;
    };

    // ---- Settings ----
    // The tempo slider (100..3000): a note lasts 3100 - value milliseconds.
    // While the row plays, the next tick is one new note length from now.
    void setTempo(int sliderValue, TimePoint now);
    int period() const { return m_period; }
    std::chrono::milliseconds noteLength() const { return std::chrono::milliseconds(m_period); }
    // The read-out: beats per minute, halves rounded up.
    long beatsPerMinute() const;
    // The same for a tempo setting (the tempo slider's value).
    static long beatsPerMinuteAt(int sliderValue);
    // The repeat slider (0..9): 0 plays the row straight through, v plays
    // each interval as v back-and-forth pairs. The sounding note stops and
    // the next tick starts the row again at its first note; the state stays.
    Step setRepeat(int setting);
    int repeatSetting() const { return m_repeatSetting; }

    // ---- Events ----
    // Play: the row starts at its first note (the caller runs the first
    // tick at once, as the timer would).
    Step play();
    // One tick (TimerWork): the next note of the row, on the grid of the
    // ticks before it unless this tick comes more than two note lengths late.
    Step tick(const ToneRow &row, int numInts, TimePoint now);
    // The row-end timer: every light off and the last note stopped, one note
    // length after it started.
    Step finish(const ToneRow &row);
    // Stop, in any state: the row stops at once.
    Step stop(const ToneRow &row);
    // The row can no longer be played (until a new one is made).
    void invalidate();

    // The next count ticks as they would come on time, the clock unchanged;
    // ends with the row-end step when the row ends within them.
    std::vector<Step> preview(const ToneRow &row, int numInts, int count) const;

    // ---- State ----
    State state() const { return m_state; }
    int position() const { return m_position; }
    int repeats() const { return m_repeats; }
    int RepeatCount() const { return m_repeatCount; }
    int RepeatToggle() const { return m_repeatToggle; }
    int LastNote() const { return m_lastNote; }
    // When the last tick was due (none before the first tick of a row).
    std::optional<TimePoint> due() const { return m_due; }

private:
    Step advance(const ToneRow &row, int numInts, TimePoint due);
    // Every light off, the row's notes stopped, the clock idle.
    Step endRow(const ToneRow &row);
    void restartRow();

    State m_state = State::AwaitingNew;
    int m_period = 500; // the timers' design period, until the tempo is set
    int m_repeatSetting = 0;
    int m_repeats = 0;
    int m_position = 0;
    int m_repeatCount = 0;
    int m_repeatToggle = 0;
    int m_lastNote = 0;
    // When the current tick was due; empty before the first tick of a play.
    std::optional<TimePoint> m_due;
};

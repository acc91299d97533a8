#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <vector>

// Notes placed on the output's sample clock.
//
// The notes of a row are known before they are due: on every tick the
// window hands over the ticks to come within the player's look-ahead, at
// least the next one (handAhead; playAhead hands over one note), and the tick
// confirms its own when it comes (playAt). Each is rendered at the frame that is heard at its time, so
// the sound can be rendered well ahead of the server's play point (a
// comfortable buffer that does not run dry) and still keep the row's rhythm
// to the frame, whatever the ticks on the user-interface thread do. The notes
// of one row keep their spacing exactly: they are placed from the row's first
// note, whose frame starts a block.
//
// A press (playNow) goes into the next block rendered.
//
// Times are mapped to frames through the output's clock: the frame being
// rendered and when it will be heard, taken when the output starts and again
// whenever it lost its place (it stalled, ran dry or was reopened). A row
// then goes on at the time its notes were meant for; a note of it that can
// no longer be heard near its time is dropped, not played late.
//
// All sound must be rendered through render(); the output's thread calls it.
class ScheduledNotes
{
public:
    using Clock = std::chrono::steady_clock;
    using TimePoint = Clock::time_point;

    // One note of what the next ticks will play, handed over ahead. `step`
    // counts the row's ticks: the same step handed over again (the window
    // does so on every tick) is the same note, even at a new time.
    struct Ahead
    {
        std::int64_t step;
        TimePoint when;
        int note;
        int velocity;
    };

    // What renders the notes: FluidSynth in the program, a stand-in in tests.
    class Synth
    {
    public:
        virtual ~Synth() = default;
        virtual void noteOn(int note, int velocity) = 0;
        virtual void noteOff(int note) = 0;
        // Cuts every note short (Stop: nothing may go on sounding).
        virtual void allSoundsOff() = 0;
        // `frames` frames; left and right advance `stride` floats a frame.
        virtual void write(int frames, float *left, float *right, int stride) = 0;
    };

    // FluidSynth starts a voice only at the start of a block of this size.
    static constexpr int Block = 64;
    // A row's note that could only be heard later than this after its time
    // is dropped: late, it would break the rhythm that the window shows.
    static constexpr auto LateLimit = std::chrono::milliseconds(40);
    // A playing row that the output's clock finds off its time by more
    // than this is moved back to its time; by less, it keeps its rhythm.
    static constexpr auto RowDrift = std::chrono::milliseconds(40);
    // A row that begins with no output (it is being opened) starts with its
    // first note as soon as the output plays, if that is no later than this.
    static constexpr auto RowStartLimit = std::chrono::milliseconds(250);
    // A longer pause than the slowest tempo's note length starts a new row.
    static constexpr auto RowPause = std::chrono::seconds(4);
    // An output that went this long without asking for sound lost its place.
    static constexpr auto StallGap = std::chrono::milliseconds(100);
    // How far the output's own account of when it plays a frame may stray
    // from the clock kept here before that clock is taken anew (more than
    // the jitter of its timing reports).
    static constexpr auto ClockSlip = std::chrono::milliseconds(20);

    explicit ScheduledNotes(int sampleRate) : m_rate(sampleRate) {}

    // velocity 0 stops the note. In the next block rendered.
    void playNow(int note, int velocity);
    // A note of a row, handed over before its time; `when` is when it is due
    // (a tick of the note clock).
    void playAhead(TimePoint when, int note, int velocity);
    // The tick that is due at `when` plays the note: nothing more when it was
    // handed over ahead (sounded, or dropped as too late); else it is placed
    // in step with the row.
    void playAt(TimePoint when, int note, int velocity);
    // Notes handed over ahead and not yet confirmed nor rendered are taken
    // back (the tempo or the repeats changed before their tick).
    void cancelAhead();
    // What the next ticks will play is now `notes`, all at once. A step
    // handed over before keeps its sound: unchanged, or moved to its new
    // time while it is not rendered yet. A step whose sound is already
    // rendered (it is at the server, in the row's buffer) stays as it was:
    // a new note for it is not played, so nothing sounds twice. Other notes
    // no longer wanted are taken back, except their note-offs, so that no
    // note already sounding is left on.
    void handAhead(const std::vector<Ahead> &notes);
    // Drops everything waiting and stops every note in the next block; the
    // row ends.
    void silence();
    // The output lost its place (ran dry): its clock is taken anew at the
    // next render.
    void resync();
    // The output was lost: the same, and presses made meanwhile are dropped
    // (they would all sound at once when it returns). A row goes on.
    void lostOutput();
    // A row is playing with its notes handed over ahead, or was a moment ago.
    bool rowPlaying(TimePoint now) const;

    // Renders `frames` frames; the first of them is heard `delay` after
    // `now`.
    void render(Synth &synth, int frames, float *left, float *right, int stride, TimePoint now,
                Clock::duration delay);

    // How many frames were rendered so far.
    std::int64_t renderedFrames() const;

private:
    struct Timed
    {
        TimePoint when;
        int note;
        int velocity;
        bool ahead;     // handed over ahead of its tick
        bool confirmed; // its tick came
        std::int64_t step = -1; // of a note handed over with its step
        bool rendered = false;  // (in m_handed) its time was rendered
    };
    struct Now
    {
        int note;
        int velocity;
    };

    void place(const Timed &timed);
    // A note of m_waiting was rendered, or dropped as past its time.
    void markDone(const Timed &timed);
    // Drops notes handed over long before `when` (the output has been lost
    // a while).
    void dropOverdue(TimePoint when);
    std::int64_t frames(Clock::duration duration) const;
    std::int64_t frameHeardAt(TimePoint when) const;
    void startsBlock(Synth &synth);

    const int m_rate;
    mutable std::mutex m_mutex;
    std::vector<Timed> m_waiting; // by time; rendered ones leave
    std::vector<Timed> m_handed;  // handed over ahead, until their tick or a while after
    std::vector<Now> m_now;
    bool m_allOff = false;
    int m_mutedBlocks = 0; // left silent after everything was silenced
    std::int64_t m_rendered = 0;
    TimePoint m_lastRender{};
    // The output's clock: frame m_syncFrame is heard at m_syncHeard.
    bool m_synced = false;
    std::int64_t m_syncFrame = 0;
    TimePoint m_syncHeard{};
    // The row: its first note, due at m_rowWhen, sounds at frame m_rowFrame,
    // heard at m_rowHeard.
    bool m_rowOpen = false;
    TimePoint m_rowWhen{};
    TimePoint m_rowHeard{};
    std::int64_t m_rowFrame = 0;
    TimePoint m_lastWhen{};
};

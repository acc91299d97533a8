#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The General MIDI synthesizer the quiz plays through, used through exactly
// two operations. A started note sounds until the same note number is played
// with velocity 0; a new note does not stop others; stopping a note that does
// not sound is harmless. Note numbers outside 0..127 and programs outside
// 1..128 are ignored.
class NotePlayer
{
public:
    virtual ~NotePlayer() = default;

    // velocity 1..127 starts the note, 0 stops it.
    virtual void playNote(int note, int velocity) = 0;
    // The same, meant to sound at `when` (an ideal time on the steady clock,
    // such as a tick of the note clock): notes given this way keep their
    // spacing in the sound, whatever the lateness of the calls. By default
    // the note is played at once.
    virtual void playNoteAt(int note, int velocity, std::chrono::steady_clock::time_point when)
    {
        (void)when;
        playNote(note, velocity);
    }
    // What the next tick of the note clock will play, handed over a note
    // length before it is due, so that the sound can be prepared ahead of
    // the server's play point; the tick still plays it through playNoteAt,
    // which then only confirms it. By default nothing: the tick plays it.
    virtual void playNoteAhead(int note, int velocity, std::chrono::steady_clock::time_point when)
    {
        (void)note;
        (void)velocity;
        (void)when;
    }
    // Takes back what was handed over ahead and has not been played yet (the
    // tempo or the repeats changed before the tick).
    virtual void cancelNotesAhead() {}
    // One note of the ticks to come; `step` counts the ticks of the row, so
    // that a step handed over again on a later tick is known as the same.
    struct AheadNote
    {
        std::int64_t step;
        int note;
        int velocity;
        std::chrono::steady_clock::time_point when;
    };
    // What the next ticks will play, at once: it replaces what was handed
    // over before. By default, taken back and handed over note by note.
    virtual void handNotesAhead(const std::vector<AheadNote> &notes)
    {
        cancelNotesAhead();
        for (const AheadNote &n : notes)
            playNoteAhead(n.note, n.velocity, n.when);
    }
    // How far ahead of their ticks the player wants the notes: it keeps
    // that much sound queued at the server while a row plays. Zero: one
    // tick ahead is enough.
    virtual std::chrono::milliseconds lookAhead() const { return {}; }
    // Stop and New: every note stops, and nothing queued or prepared sounds
    // any more. By default nothing beyond the note-offs the caller sends.
    virtual void silence() {}
    // General MIDI program number, 1..128.
    virtual void setInstrument(int program) = 0;
    // Why the notes cannot be heard now, in a few plain words for the
    // student that say what is missing and what to install or start; empty
    // while they can be heard, or while the player does not know yet. By
    // default nothing keeps them from being heard.
    virtual std::string soundProblem() const { return {}; }
};

// The desktop's synthesizer: FluidSynth with the system's General MIDI
// SoundFont. Never blocks the caller; silent (with one line on stderr) when
// no SoundFont or no audio device can be had.
std::unique_ptr<NotePlayer> createSystemNotePlayer();

#pragma once

#include "sound/player/NotePlayer.h"

#include <functional>

// Passes every call on to the player it watches, and tells when a note is
// started: the moment the student expects to hear something, and so the
// moment to say when nothing can be heard.
class WatchedNotePlayer final : public NotePlayer
{
public:
    WatchedNotePlayer(NotePlayer &watched, std::function<void()> noteStarted)
        : m_watched(watched), m_noteStarted(std::move(noteStarted))
    {
    }

    void playNote(int note, int velocity) override
    {
        m_watched.playNote(note, velocity);
        if (velocity > 0)
            m_noteStarted();
    }
    void playNoteAt(int note, int velocity, std::chrono::steady_clock::time_point when) override
    {
        m_watched.playNoteAt(note, velocity, when);
        if (velocity > 0)
            m_noteStarted();
    }
    void playNoteAhead(int note, int velocity, std::chrono::steady_clock::time_point when) override
    {
        m_watched.playNoteAhead(note, velocity, when);
    }
    void cancelNotesAhead() override { m_watched.cancelNotesAhead(); }
    void handNotesAhead(const std::vector<AheadNote> &notes) override { m_watched.handNotesAhead(notes); }
    std::chrono::milliseconds lookAhead() const override { return m_watched.lookAhead(); }
    void silence() override { m_watched.silence(); }
    void setInstrument(int program) override { m_watched.setInstrument(program); }
    std::string soundProblem() const override { return m_watched.soundProblem(); }

private:
    NotePlayer &m_watched;
    std::function<void()> m_noteStarted;
};

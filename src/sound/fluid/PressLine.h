#pragma once

#include "sound/fluid/InstrumentSlot.h"
#include "sound/fluid/ScheduledNotes.h"
#include "sound/pulse/PulseOutput.h"

#include <fluidsynth/types.h>

#include <atomic>
#include <memory>
#include <string>

struct FluidApi;
struct PulseApi;

// The presses' own way to the sound server: a second synthesizer with the
// same instrument, on a stream of its own that keeps a short buffer.
//
// While a row plays, its stream holds a long buffer so that it never runs
// dry; a press rendered into that stream would be heard only after all of
// it. On a stream of their own, the presses (a key, a note light, an
// interval box, a MIDI keyboard) sound at once, and the server mixes the
// two. The instrument is loaded a second time rather than shared: each
// synthesizer loads and unloads its own, so neither can take a font away
// from under the other.
//
// Made and changed on the player's worker thread; playNow(), silence() and
// isOpen() are safe from any thread. The synthesizer exists only while the
// line is open, so that an idle quiz costs no more memory than with one.
class PressLine
{
public:
    // The synthesizer is made from `settings` (kept by the caller) as the
    // line opens.
    PressLine(const FluidApi &fluid, fluid_settings_t *settings, int sampleRate);
    ~PressLine();

    PressLine(const PressLine &) = delete;
    PressLine &operator=(const PressLine &) = delete;

    // The instrument `program` (0-based) of the view of the SoundFont at
    // `fontPath`, as the player's synthesizer has it; loaded while the line
    // is open. When it cannot be had, the line stays closed and the presses
    // go with the row's stream.
    void selectProgram(const std::string &fontPath, int program);
    // Opens the stream; false (the presses go with the row's stream) when
    // it cannot be had.
    bool open(const PulseApi &pulse, PulseOutput::Settings settings);
    void close();
    bool isOpen() const { return m_open; }
    bool hasFailed() const { return m_output && m_output->hasFailed(); }
    bool isStale() const { return m_output && m_output->isStale(); }
    int activeVoices() const;

    // velocity 0 stops the note; in the next block rendered.
    void playNow(int note, int velocity) { m_schedule.playNow(note, velocity); }
    // Everything stops, and what the server holds of it is dropped.
    void silence();
    // The output was lost: nothing of what was pressed meanwhile sounds later.
    void lostOutput();

private:
    bool makeSynth();
    void dropSynth();
    bool load();

    const FluidApi &m_fluid;
    fluid_settings_t *m_settings;
    fluid_synth_t *m_synth = nullptr; // while open
    std::string m_fontPath;
    int m_wanted = -1;  // the instrument to play, 0-based
    InstrumentSlot m_instrument; // while open
    ScheduledNotes m_schedule;
    std::unique_ptr<PulseOutput> m_output;
    std::atomic<bool> m_open{false};
    std::atomic<bool> m_dropQueued{false};
};

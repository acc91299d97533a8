#pragma once

#include <fluidsynth/types.h>

#include <string>

struct FluidApi;

// The instrument a synthesizer plays on channel 0, loaded from the SoundFont
// as a view of its own preset (PresetFont). The instrument before may still
// be dying away: it is unloaded with the next change, when that has long
// ended (one still sounding would hold FluidSynth's unloading up on a thread
// of its own).
class InstrumentSlot
{
public:
    // Loads and selects `program` (0-based) of the SoundFont at `fontPath`;
    // false, with the instrument before still playing, when it cannot be
    // had. Choosing the one that plays already reads nothing again.
    bool select(const FluidApi &fluid, fluid_synth_t *synth, const std::string &fontPath, int program);
    int program() const { return m_program; }
    // The synthesizer and its fonts are gone.
    void forget() { m_font = m_previousFont = m_program = -1; }

private:
    int m_font = -1;
    int m_previousFont = -1;
    int m_program = -1;
};

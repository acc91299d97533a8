#pragma once

#include "sound/fluid/FluidApi.h"
#include "sound/fluid/ScheduledNotes.h"

// What a schedule renders with: a FluidSynth synthesizer, channel 0.
class FluidVoices final : public ScheduledNotes::Synth
{
public:
    FluidVoices(const FluidApi &fluid, fluid_synth_t *synth) : m_fluid(fluid), m_synth(synth) {}
    void noteOn(int note, int velocity) override { m_fluid.fluid_synth_noteon(m_synth, 0, note, velocity); }
    // Fails harmlessly when the note is not sounding.
    void noteOff(int note) override { m_fluid.fluid_synth_noteoff(m_synth, 0, note); }
    void allSoundsOff() override { m_fluid.fluid_synth_all_sounds_off(m_synth, -1); }
    void write(int frames, float *left, float *right, int stride) override
    {
        m_fluid.fluid_synth_write_float(m_synth, frames, left, 0, stride, right, 0, stride);
    }

private:
    const FluidApi &m_fluid;
    fluid_synth_t *m_synth;
};

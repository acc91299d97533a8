#include "sound/fluid/PressLine.h"

#include "sound/fluid/FluidApi.h"
#include "sound/fluid/FluidVoices.h"
#include "sound/soundfont/PresetFont.h"

#include <chrono>

std::unique_ptr<PressLine> PressLine::make(const FluidApi &fluid, fluid_settings_t *settings, int sampleRate)
{
    fluid_synth_t *synth = fluid.new_fluid_synth(settings);
    if (!synth)
        return nullptr;
    fluid_sfloader_t *loader = fluid.new_fluid_defsfloader(settings);
    if (!loader) {
        fluid.delete_fluid_synth(synth);
        return nullptr;
    }
    PresetFont::useFor(fluid, loader);
    fluid.fluid_synth_add_sfloader(synth, loader);
    return std::unique_ptr<PressLine>(new PressLine(fluid, synth, sampleRate));
}

PressLine::~PressLine()
{
    close();
    m_fluid.delete_fluid_synth(m_synth);
}

bool PressLine::selectProgram(const std::string &fontPath, int program)
{
    if (program == m_program)
        return true;
    const int font = m_fluid.fluid_synth_sfload(m_synth, PresetFont::fileName(fontPath, 0, program).c_str(), 0);
    if (font == FLUID_FAILED || m_fluid.fluid_synth_program_select(m_synth, 0, font, 0, program) != FLUID_OK) {
        if (font != FLUID_FAILED)
            m_fluid.fluid_synth_sfunload(m_synth, font, 0);
        // It would press with another instrument than the row's: it closes
        // for good, and the presses go with the row's stream.
        m_broken = true;
        close();
        return false;
    }
    // As the player does: the instrument before goes with the next change,
    // when it has long stopped sounding.
    if (m_previousFont >= 0)
        m_fluid.fluid_synth_sfunload(m_synth, m_previousFont, 0);
    m_previousFont = m_font;
    m_font = font;
    m_program = program;
    return true;
}

bool PressLine::open(const PulseApi &pulse, PulseOutput::Settings settings)
{
    if (m_program < 0 || m_broken)
        return false;
    // A press's sound wants the short buffer throughout; the row's stream
    // counts the underruns that matter.
    settings.bufferWanted = nullptr;
    settings.underflow = nullptr;
    settings.dropQueued = [this] { return m_dropQueued.exchange(false); };
    std::string why;
    m_output = PulseOutput::open(
        pulse, settings,
        [this](float *interleaved, int frames, std::chrono::nanoseconds delay) {
            FluidVoices voices(m_fluid, m_synth);
            m_schedule.render(voices, frames, interleaved, interleaved + 1, 2, std::chrono::steady_clock::now(),
                              delay);
        },
        why);
    m_open = m_output != nullptr;
    return m_open;
}

void PressLine::close()
{
    m_open = false;
    m_output.reset();
    // Nothing pressed before it closed sounds when it opens again.
    m_schedule.silence();
    m_fluid.fluid_synth_all_sounds_off(m_synth, -1);
}

int PressLine::activeVoices() const
{
    return m_fluid.fluid_synth_get_active_voice_count(m_synth);
}

void PressLine::silence()
{
    m_schedule.silence();
    m_dropQueued = true;
}

void PressLine::lostOutput()
{
    m_schedule.lostOutput();
}

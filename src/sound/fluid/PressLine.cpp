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

void PressLine::selectProgram(const std::string &fontPath, int program)
{
    m_fontPath = fontPath;
    m_wanted = program;
    if (m_open && !load())
        close();
}

bool PressLine::load()
{
    if (m_wanted == m_program)
        return true;
    const int font = m_fluid.fluid_synth_sfload(m_synth, PresetFont::fileName(m_fontPath, 0, m_wanted).c_str(), 0);
    if (font == FLUID_FAILED || m_fluid.fluid_synth_program_select(m_synth, 0, font, 0, m_wanted) != FLUID_OK) {
        if (font != FLUID_FAILED)
            m_fluid.fluid_synth_sfunload(m_synth, font, 0);
        return false;
    }
    // As the player does: the instrument before goes with the next change,
    // when it has long stopped sounding.
    if (m_previousFont >= 0)
        m_fluid.fluid_synth_sfunload(m_synth, m_previousFont, 0);
    m_previousFont = m_font;
    m_font = font;
    m_program = m_wanted;
    return true;
}

void PressLine::unload()
{
    // The voices cut are let go in a block rendered here: a font still
    // sounding would be unloaded later, on a thread of FluidSynth's own.
    m_fluid.fluid_synth_all_sounds_off(m_synth, -1);
    float scratch[2 * 64];
    m_fluid.fluid_synth_write_float(m_synth, 64, scratch, 0, 2, scratch, 1, 2);
    for (int *font : {&m_previousFont, &m_font})
        if (*font >= 0) {
            m_fluid.fluid_synth_sfunload(m_synth, *font, 0);
            *font = -1;
        }
    m_program = -1;
}

bool PressLine::open(const PulseApi &pulse, PulseOutput::Settings settings)
{
    // The instrument is loaded only while the line is open: an idle quiz
    // keeps one copy of its samples, not two.
    if (m_wanted < 0 || !load())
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
    if (!m_open)
        unload();
    return m_open;
}

void PressLine::close()
{
    m_open = false;
    m_output.reset();
    // Nothing pressed before it closed sounds when it opens again.
    m_schedule.silence();
    unload();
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

#include "sound/fluid/PressLine.h"

#include "sound/fluid/FluidApi.h"
#include "sound/fluid/FluidVoices.h"
#include "sound/soundfont/PresetFont.h"

#include <chrono>

PressLine::PressLine(const FluidApi &fluid, fluid_settings_t *settings, int sampleRate)
    : m_fluid(fluid), m_settings(settings), m_schedule(sampleRate)
{
}

PressLine::~PressLine()
{
    close();
}

bool PressLine::makeSynth()
{
    if (m_synth)
        return true;
    m_synth = m_fluid.new_fluid_synth(m_settings);
    if (!m_synth)
        return false;
    fluid_sfloader_t *loader = m_fluid.new_fluid_defsfloader(m_settings);
    if (!loader) {
        dropSynth();
        return false;
    }
    PresetFont::useFor(m_fluid, loader);
    m_fluid.fluid_synth_add_sfloader(m_synth, loader);
    return true;
}

void PressLine::dropSynth()
{
    // Its fonts go with it.
    if (m_synth)
        m_fluid.delete_fluid_synth(m_synth);
    m_synth = nullptr;
    m_instrument.forget();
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
    return m_instrument.select(m_fluid, m_synth, m_fontPath, m_wanted);
}

bool PressLine::open(const PulseApi &pulse, PulseOutput::Settings settings)
{
    // The synthesizer and its instrument exist only while the line is
    // open: an idle quiz keeps one of each, as it would without presses of
    // their own.
    if (m_wanted < 0 || !makeSynth() || !load()) {
        dropSynth();
        return false;
    }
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
        dropSynth();
    return m_open;
}

void PressLine::close()
{
    m_open = false;
    m_output.reset();
    // Nothing pressed before it closed sounds when it opens again.
    m_schedule.silence();
    dropSynth();
}

int PressLine::activeVoices() const
{
    return m_synth ? m_fluid.fluid_synth_get_active_voice_count(m_synth) : 0;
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

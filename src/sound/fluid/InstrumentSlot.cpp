/*
 * Loads one preset of the SoundFont as a font of its own and selects it on channel 0, keeping the
 * font it replaces loaded until the following change.
 */
#include "sound/fluid/InstrumentSlot.h"

#include "sound/fluid/FluidApi.h"
#include "sound/soundfont/PresetFont.h"

bool InstrumentSlot::select(const FluidApi &fluid, fluid_synth_t *synth, const std::string &fontPath, int program)
{
    if (program == m_program)
        return true;
    const int font = fluid.fluid_synth_sfload(synth, PresetFont::fileName(fontPath, 0, program).c_str(), 0);
    if (font == FLUID_FAILED)
        return false; // an instrument the SoundFont lacks: the last one stays
    if (fluid.fluid_synth_program_select(synth, 0, font, 0, program) != FLUID_OK) {
        fluid.fluid_synth_sfunload(synth, font, 0);
        return false;
    }
    // Unloads the font from two changes back; the one just replaced stays, since its notes may
    // still be dying away.
    if (m_previousFont >= 0)
        fluid.fluid_synth_sfunload(synth, m_previousFont, 0);
    m_previousFont = m_font;
    m_font = font;
    m_program = program;
    return true;
}

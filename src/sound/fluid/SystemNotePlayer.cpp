/*
 * Makes FluidSynth the program's system note player, behind NotePlayer.
 */
#include "sound/player/NotePlayer.h"

#include "sound/fluid/FluidSynthNotePlayer.h"

std::unique_ptr<NotePlayer> createSystemNotePlayer()
{
    return std::make_unique<FluidSynthNotePlayer>();
}

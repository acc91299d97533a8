/*
 * Validates the file through readLayout and discards the layout it fills.
 */
#include "sound/soundfont/SoundFontCheck.h"

#include "sound/soundfont/SoundFontLayout.h"

std::string checkSoundFont(const std::string &path)
{
    sf2::Layout layout;
    return sf2::readLayout(path, layout);
}

#pragma once

// The General MIDI instruments as the quiz names them: the list that chooses
// the instrument and the instructions both show these names. Program 117 has
// the same name as program 48 ("Timpani"). No widget dependency.
namespace generalmidi {

inline constexpr int ProgramCount = 128;

// The name of program 1..128; empty for any other number.
const char *instrumentName(int program);

} // namespace generalmidi

#pragma once

#include <string>

// How the quiz writes its numbers. No widget dependency.

// Whole seconds as the quiz shows them: "45 sec.", "1.5 min.", "2.0 min.".
std::string FormatSec(int seconds);
// A percentage shown rounded to a whole number, halves upward ("88%").
std::string percentText(double value);
// Rounds halves upward (87.5 -> 88, 62.5 -> 63).
long roundHalfUp(double value);
// The running-time read-out: "Running for 1 minute", "Running for 2 minutes".
std::string runningText(int minutes);

#include "quiz/QuizText.h"

#include <charconv>
#include <cmath>

std::string FormatSec(int seconds)
{
    if (seconds < 60)
        return std::to_string(seconds) + " sec.";
    // The shortest decimal form of the minutes, cut to three characters:
    // 2 min., 1.5 min., 2.0 min. (2.0833...), 10. min. (10.5). Always the
    // fixed form: the plain shortest form turns 100000 into "1e+05", which a
    // clock set forward between New and Check can reach.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, seconds / 60.0, std::chars_format::fixed);
    std::string minutes(buffer, result.ptr);
    return minutes.substr(0, 3) + " min.";
}

long roundHalfUp(double value)
{
    return static_cast<long>(std::floor(value + 0.5));
}

std::string percentText(double value)
{
    return std::to_string(roundHalfUp(value)) + "%";
}

std::string runningText(int minutes)
{
    if (minutes == 1)
        return "Running for 1 minute";
    return "Running for " + std::to_string(minutes) + " minutes";
}

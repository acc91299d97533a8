#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The quiz takes no options. Two requests that every desktop program answers
// are the exception: --help and --version print a line or two in the
// terminal and end the program before the toolkit starts, so they open no
// window and start no sound. Every other argument is left to the toolkit,
// which ignores what it does not know.
class CommandLine
{
public:
    enum class Request { RunQuiz, ShowHelp, ShowVersion };

    // The first --help (or -h) or --version decides; nothing after "--" is
    // an option. The arguments exclude the program's own name.
    static Request parse(const std::vector<std::string_view> &arguments);

    static std::string helpText();
    static std::string versionText();

    // Answers a help or version request on out and returns the exit status
    // (0, or 1 when the text could not be written); nothing when the quiz is
    // to start.
    static std::optional<int> answer(int argc, char *argv[], std::FILE *out);
};

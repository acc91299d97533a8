/*
 * Turns the command line into one request and answers help or version on the given stream before
 * any window exists. answer() skips argv[0], hands the rest to parse(), and returns nothing for
 * RunQuiz. Otherwise it writes the chosen text and returns 0, or 1 after a message on stderr.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cstring>

CommandLine::Request CommandLine::parse(const std::vector<std::string_view> &arguments)
{
    for (const std::string_view argument : arguments) {
        // Scanning stops here, so `zarn -- --help` starts the quiz. `zarn --version --help` prints
        // the version, since the earlier argument wins.
        if (argument == "--")
            break;
        if (argument == "--help" || argument == "-h")
            return Request::ShowHelp;
        if (argument == "--version")
            return Request::ShowVersion;
    }
    return Request::RunQuiz;
}

std::string CommandLine::helpText()
{
    return "Usage: zarn [--help | --version]\n"
           "ZARN Dozi, an ear-training quiz for intervals in a series with staff notation.\n"
           "Start it without arguments; it opens its window and takes no options.\n";
}

std::string CommandLine::versionText()
{
    return "ZARN Dozi " ZARN_VERSION "\n";
}

std::optional<int> CommandLine::answer(int argc, char *argv[], std::FILE *out)
{
    std::vector<std::string_view> arguments;
    // Starts at 1: argv[0] is the program's own name and must not be parsed as an option.
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    const Request request = parse(arguments);
    if (request == Request::RunQuiz)
        return std::nullopt;
    const std::string text = request == Request::ShowHelp ? helpText() : versionText();
    // A full disk or a closed pipe must not pass for a printed answer
    // (`zarn --version > /dev/full` is an error, as for any command).
    const bool written = std::fputs(text.c_str(), out) >= 0;
    // fflush comes first in the condition, so it runs even when fputs already failed. ferror also
    // catches an error set by an earlier write to the same stream.
    if (std::fflush(out) != 0 || !written || std::ferror(out)) {
        std::fprintf(stderr, "zarn: cannot write the answer: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}

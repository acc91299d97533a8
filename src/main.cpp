#include "app/App.h"
#include "app/CommandLine.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    // Before the toolkit: answering --help or --version opens no window.
    if (const auto status = CommandLine::answer(argc, argv, stdout))
        return *status;
    return App::run(argc, argv);
}

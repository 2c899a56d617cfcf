/*
 * Turns the arguments into options and hands them to GameRunner, whose result is the exit code; a
 * bad command line prints the reason and exits with 2.
 */
#include "app/runner/CommandLine.h"
#include "app/runner/GameRunner.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<app::CommandLine> options = app::CommandLine::parse(args, error);
    if (!options) {
        std::cerr << "caseroll: " << error << "\n" << app::CommandLine::usage();
        return 2;
    }
    return app::GameRunner::run(*options, std::cout, std::cerr);
}

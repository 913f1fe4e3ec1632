// quelda-soak: random games through quelda-cli, the state judged after every command.
//   quelda-soak --cli PATH [--engine FAKE_GTP] [--gnugo PATH] [--games N] [--seed S]
//               [--first-game G] [--max-commands N] [--work-dir DIR]
//               [--engine-share X] [--gnugo-share X]

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

#include "tools/soak/soak_run.h"

namespace {

// Returns 2, so a wrong command line differs from a run with a fault (1) and a run without one
// (0).
int usage() {
    std::cerr << "usage: quelda-soak --cli PATH [--engine FAKE_GTP] [--gnugo PATH] [--games N]\n"
                 "                   [--seed S] [--first-game G] [--max-commands N]\n"
                 "                   [--work-dir DIR] [--engine-share X] [--gnugo-share X]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    quelda::soak::SoakOptions options;
    options.workDir = "soak-work";
    options.progress = &std::cout;
#ifdef QUELDA_CLI_PATH
    // A path set at build time serves as the default, and --cli replaces it.
    options.cliPath = QUELDA_CLI_PATH;
#endif
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        // Options come as name and value, so a name with nothing after it ends in the usage text.
        // The value is taken as it stands, even if it looks like another option: "--cli --seed"
        // sets the path to "--seed".
        if (i + 1 >= argc) return usage();
        const std::string value = argv[++i];
        if (name == "--cli") options.cliPath = value;
        else if (name == "--engine") options.fakeEnginePath = value;
        else if (name == "--gnugo") options.gnugoPath = value;
        else if (name == "--games") options.games = std::stoi(value);
        else if (name == "--seed") options.seed = std::stoull(value);
        else if (name == "--first-game") options.firstGame = std::stoi(value);
        else if (name == "--max-commands") options.maxCommands = std::stoi(value);
        else if (name == "--work-dir") options.workDir = value;
        else if (name == "--engine-share") options.fakeEngineShare = std::stod(value);
        else if (name == "--gnugo-share") options.gnugoShare = std::stod(value);
        else return usage();
    }
    if (options.cliPath.empty()) return usage();

    // The steady clock does not jump when the system time is set.
    const auto begin = std::chrono::steady_clock::now();
    const quelda::soak::SoakResult result = quelda::soak::runSoak(options);
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - begin);
    std::cout << result.games << " games, " << result.commands << " commands, "
              << result.movesPlaced << " moves placed (" << result.engineTurns
              << " in machine play), " << seconds.count() << " s, seed " << options.seed << "\n";
    for (const auto& fault : result.faults) {
        // A game depends on the seed and its own index, not on the games before it, so one game is
        // enough to repeat a fault. The dots stand for the other options, which must be as before,
        // since the shares and the command limit also steer the random choices.
        std::cout << "FAULT in game " << fault.game << ": " << fault.what << "\n"
                  << "  replay: " << fault.reproduce << "\n"
                  << "  rerun:  quelda-soak --seed " << options.seed << " --first-game "
                  << fault.game << " --games 1 ...\n";
    }
    return result.faults.empty() ? 0 : 1;
}

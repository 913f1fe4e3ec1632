#pragma once
// The long random soak: thousands of games played through quelda-cli with random commands of
// every kind on every board size, the state dumped with `show` and judged after each command.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace quelda::soak {

struct SoakOptions {
    std::string cliPath;          // the quelda-cli executable
    std::string fakeEnginePath;   // the scripted GTP engine of the engine tests; "" for none
    std::string gnugoPath;        // GNU Go itself; "" for none
    double fakeEngineShare = 0.15;   // share of games that switch to machine play with the fake
    double gnugoShare = 0.0;         // share of 9 x 9 games that play some moves against GNU Go
    uint64_t seed = 1;
    int firstGame = 0;            // games are numbered; game g of seed s is always the same game
    int games = 1000;
    int maxCommands = 150;        // commands per game, show not counted
    std::string workDir;          // a folder per game for its files; failures are kept there
    std::ostream* progress = nullptr;
};

struct SoakFault {
    int game = 0;
    std::string what;
    std::string reproduce;   // shell command that replays the game's transcript
};

struct SoakResult {
    int games = 0;
    long commands = 0;
    long movesPlaced = 0;
    long engineTurns = 0;
    std::vector<SoakFault> faults;
};

// Stops at the first faulty game (its folder and transcript are kept).
SoakResult runSoak(const SoakOptions& options);

} // namespace quelda::soak

// quelda-match: games between two players through the game in play and its referee, one line
// per game and a last line of JSON with the totals.
//   quelda-match --size 9 --games 20 --black builtin --white gnugo --seconds 1 [--komi K] [--seed S]
// --white-seconds gives a built-in white player a time of its own (a match against itself);
// --plain black|white has that built-in player search without its 3 x 3 shapes, to measure them.
// Players: builtin, gnugo (white only: it is the machine-mode opponent), random, capture.

#include <QCoreApplication>

#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/match/match_game.h"

namespace {

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

int usage(const char* why) {
    std::cerr << "quelda-match: " << why << "\n"
              << "usage: quelda-match [--size 9|13|19] [--games N] [--black builtin|random|capture]\n"
              << "                    [--white builtin|gnugo|random|capture] [--seconds S]\n"
              << "                    [--white-seconds S] [--plain black|white]\n"
              << "                    [--komi K] [--seed S]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    quelda::match::MatchSettings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) return usage(("no value for " + option).c_str());
        const std::string value = argv[++i];
        try {
            if (option == "--size") settings.size = std::stoi(value);
            else if (option == "--games") settings.games = std::stoi(value);
            else if (option == "--black") settings.black = value;
            else if (option == "--white") settings.white = value;
            else if (option == "--seconds") settings.seconds = std::stod(value);
            else if (option == "--white-seconds") settings.whiteSeconds = std::stod(value);
            else if (option == "--plain" && (value == "black" || value == "white")) settings.plain = value;
            else if (option == "--komi") settings.komi = std::stod(value);
            else if (option == "--seed") settings.seed = std::stoull(value);
            else return usage(("unknown option " + option).c_str());
        } catch (const std::exception&) {
            return usage(("bad value for " + option).c_str());
        }
    }
    if (settings.size != 9 && settings.size != 13 && settings.size != 19)
        return usage("the size is 9, 13 or 19");
    if (settings.games < 1 || !(settings.seconds > 0)) return usage("games and seconds must be positive");
    if (!quelda::match::knownPlayer(settings.black, true)) return usage("unknown black player");
    if (!quelda::match::knownPlayer(settings.white, false)) return usage("unknown white player");

    int blackWins = 0, whiteWins = 0, refusedBlack = 0, refusedWhite = 0;
    int builtinMoves = 0, allMoves = 0, engineTurns = 0, driftTurns = 0;
    double marginSum = 0;
    const double cpuBefore = cpuSeconds();
    for (int game = 1; game <= settings.games; ++game) {
        const quelda::match::GameOutcome o = quelda::match::playGame(settings, game);
        const char* winner = o.margin > 0 ? "black" : o.margin < 0 ? "white" : "nobody";
        blackWins += o.margin > 0;
        whiteWins += o.margin < 0;
        refusedBlack += o.refusedBlack;
        refusedWhite += o.refusedWhite;
        builtinMoves += o.builtinMoves;
        allMoves += o.moves;
        engineTurns += o.engineTurns;
        driftTurns += o.driftTurns;
        marginSum += o.margin;
        std::printf("game %d: black %d, white %d, margin %+.1f, %s wins; %d moves; refused black %d, "
                    "white %d\n",
                    game, o.count.black, o.count.white, o.margin, winner, o.moves, o.refusedBlack,
                    o.refusedWhite);
        std::fflush(stdout);
    }
    const double games = settings.games;
    const double rate = blackWins / games;
    nlohmann::json totals = {
        {"size", settings.size},
        {"black", settings.black},
        {"white", settings.white},
        {"seconds", settings.seconds},
        {"whiteSeconds", settings.whiteSeconds > 0 ? settings.whiteSeconds : settings.seconds},
        {"komi", settings.komi},
        {"plain", settings.plain.empty() ? nlohmann::json(nullptr) : nlohmann::json(settings.plain)},
        {"seed", settings.seed},
        {"games", settings.games},
        {"blackWins", blackWins},
        {"whiteWins", whiteWins},
        {"blackWinRate", rate},
        {"standardError", std::sqrt(rate * (1 - rate) / games)},
        {"meanMargin", marginSum / games},
        {"refused", {{"black", refusedBlack}, {"white", refusedWhite}}},
        // This process's processor time (every thread, GNU Go's process not included) per move
        // a built-in player thought over, else per move of the game.
        {"cpuPerMove", (cpuSeconds() - cpuBefore) / std::max(1, builtinMoves > 0 ? builtinMoves : allMoves)},
        {"boardDrift", settings.white == "gnugo"
                           ? nlohmann::json{{"turns", driftTurns}, {"of", engineTurns}}
                           : nlohmann::json(nullptr)},
    };
    std::cout << totals.dump() << std::endl;
    return 0;
}

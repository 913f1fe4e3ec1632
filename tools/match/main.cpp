// quelda-match: games between two players through the game in play and its referee, one line
// per game and a last line of JSON with the totals, the first player's Elo difference over the
// second with its 95 % interval, and the sequential test's state when one was asked for.
//   quelda-match --size 9 --games 20 --black builtin --white gnugo --seconds 1 [--opening N]
//                [--sprt ELO0,ELO1] [--komi K] [--seed S]
// Games come in pairs with the colours swapped; --black names the first player, --white the
// second. --white-seconds gives the second player a time of its own (a match against itself);
// --plain black|white has that built-in player search without its 3 x 3 shapes, to measure them.
// Players: builtin, random, capture, cli:PATH (another build's quelda-cli) and, second only, gnugo.

#include <QCoreApplication>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/match/match_game.h"
#include "tools/match/match_options.h"
#include "tools/match/match_stats.h"
#include "tools/match/thread_cpu.h"

using namespace quelda::match;

namespace {

// JSON has no infinity: an Elo figure at a score of 0 or 1 is null.
nlohmann::json finiteOrNull(double value) { return std::isfinite(value) ? nlohmann::json(value) : nlohmann::json(nullptr); }

std::string eloText(double value) {
    if (std::isinf(value)) return value > 0 ? "+inf" : "-inf";
    char text[32];
    std::snprintf(text, sizeof text, "%+.0f", value);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const ParsedOptions parsed = parseMatchOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (std::holds_alternative<HelpRequest>(parsed)) {
        std::cout << kMatchUsage;
        return 0;
    }
    if (const auto* error = std::get_if<OptionError>(&parsed)) {
        std::cerr << "quelda-match: " << error->text << "\n" << kMatchUsage;
        return 2;
    }
    const MatchSettings& settings = std::get<MatchSettings>(parsed);

    int blackWins = 0, whiteWins = 0, refusedBlack = 0, refusedWhite = 0;
    int builtinMoves = 0, allMoves = 0, engineTurns = 0, driftTurns = 0, cliMoves = 0;
    double marginSum = 0, firstPoints = 0, pairFirstPoints = 0, cliCpu = 0;
    int firstWins = 0, secondWins = 0, draws = 0;
    PairCounts pairs{};
    std::optional<SprtState> sprt;
    int played = 0;
    const double cpuBefore = workerThreadsCpuSeconds();
    for (int game = 1; game <= settings.games; ++game) {
        const GameOutcome o = playGame(settings, game);
        if (!o.failure.empty()) {
            std::cerr << "quelda-match: game " << game << ": " << o.failure << "\n";
            return 1;
        }
        ++played;
        const char* winner = o.margin > 0 ? "black" : o.margin < 0 ? "white" : "nobody";
        blackWins += o.margin > 0;
        whiteWins += o.margin < 0;
        refusedBlack += o.refusedBlack;
        refusedWhite += o.refusedWhite;
        builtinMoves += o.builtinMoves;
        allMoves += o.moves;
        engineTurns += o.engineTurns;
        driftTurns += o.driftTurns;
        cliMoves += o.cliMoves;
        cliCpu += o.cliCpuSeconds;
        marginSum += o.margin;
        const double score = o.firstScore();
        firstPoints += score;
        firstWins += score == 1;
        secondWins += score == 0;
        draws += score == 0.5;
        std::printf("game %d: black %d, white %d, margin %+.1f, %s wins; %d moves; refused black %d, "
                    "white %d; black %s\n",
                    game, o.count.black, o.count.white, o.margin, winner, o.moves, o.refusedBlack,
                    o.refusedWhite, (o.firstIsBlack ? settings.black : settings.white).c_str());
        if (game % 2 == 1) {
            pairFirstPoints = score;
        } else {
            ++pairs[static_cast<size_t>(pairIndex(pairFirstPoints, score))];
            if (const auto elo = estimateElo(pairs))
                std::printf("after %d pairs: first player %s Elo [%s, %s]\n", game / 2, eloText(elo->elo).c_str(),
                            eloText(elo->low).c_str(), eloText(elo->high).c_str());
            if (settings.sprt) {
                sprt = sprtState(pairs, *settings.sprt);
                if (sprt->verdict != SprtVerdict::Continue) {
                    std::printf("sprt: log-likelihood ratio %.3f crossed %s bound %.3f after %d games: %s accepted\n",
                                sprt->llr, sprt->verdict == SprtVerdict::AcceptH1 ? "the upper" : "the lower",
                                sprt->verdict == SprtVerdict::AcceptH1 ? sprt->upper : sprt->lower, game,
                                verdictName(sprt->verdict));
                    std::fflush(stdout);
                    break;
                }
            }
        }
        std::fflush(stdout);
    }
    const double games = played;
    const double rate = blackWins / games;
    const std::optional<EloEstimate> elo = estimateElo(pairs);
    nlohmann::json totals = {
        {"size", settings.size},
        {"black", settings.black},
        {"white", settings.white},
        {"seconds", settings.seconds},
        {"whiteSeconds", settings.secondSeconds()},
        {"komi", settings.komi},
        {"plain", settings.plain.empty() ? nlohmann::json(nullptr) : nlohmann::json(settings.plain)},
        {"seed", settings.seed},
        {"opening", settings.opening},
        {"games", played},
        {"blackWins", blackWins},
        {"whiteWins", whiteWins},
        {"blackWinRate", rate},
        {"standardError", std::sqrt(rate * (1 - rate) / games)},
        {"meanMargin", marginSum / games},
        {"refused", {{"black", refusedBlack}, {"white", refusedWhite}}},
        // The first player (--black) against the second, over both colours.
        {"firstWins", firstWins},
        {"secondWins", secondWins},
        {"draws", draws},
        {"firstScore", firstPoints / games},
        // Pairs by the first player's points in them: 0, 0.5, 1, 1.5, 2.
        {"pairs", pairs},
        {"elo", elo ? nlohmann::json{{"difference", finiteOrNull(elo->elo)},
                                     {"low", finiteOrNull(elo->low)},
                                     {"high", finiteOrNull(elo->high)}}
                    : nlohmann::json(nullptr)},
        {"sprt", sprt ? nlohmann::json{{"elo0", settings.sprt->elo0},
                                       {"elo1", settings.sprt->elo1},
                                       {"llr", sprt->llr},
                                       {"lower", sprt->lower},
                                       {"upper", sprt->upper},
                                       {"verdict", verdictName(sprt->verdict)}}
                      : nlohmann::json(nullptr)},
        // The processor time of this process's search threads (not the main thread's waiting and
        // refereeing, nor GNU Go's or a cli player's) per move a built-in player here thought
        // over, else per move of the games.
        {"cpuPerMove",
         (workerThreadsCpuSeconds() - cpuBefore) / std::max(1, builtinMoves > 0 ? builtinMoves : allMoves)},
        // The same for the cli: players' builds, read from their processes.
        {"cliCpuPerMove", cliMoves > 0 ? nlohmann::json(cliCpu / cliMoves) : nlohmann::json(nullptr)},
        {"boardDrift", settings.white == "gnugo"
                           ? nlohmann::json{{"turns", driftTurns}, {"of", engineTurns}}
                           : nlohmann::json(nullptr)},
    };
    std::cout << totals.dump() << std::endl;
    return 0;
}

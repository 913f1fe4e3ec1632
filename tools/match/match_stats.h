#pragma once
// What a match's results say about the first player against the second: its Elo difference with
// a 95 % interval, and a sequential probability ratio test between two Elo hypotheses. Games come
// in pairs with colours swapped, so a pair's score (0, 0.5, 1, 1.5 or 2 points, a draw counting
// half) is one observation, and its spread over the pairs (the pentanomial variance) carries
// what the colours and the shared opening do to the games. Elo is the logistic one: a score
// fraction s is -400 log10(1/s - 1).

#include <array>
#include <optional>

namespace quelda::match {

// The number of pairs that ended with the first player on 0, 0.5, 1, 1.5 and 2 points.
using PairCounts = std::array<int, 5>;

// A pair's index in PairCounts from the first player's two results (1 a win, 0.5 a draw, 0 a loss).
int pairIndex(double firstGameScore, double secondGameScore);

double scoreOfElo(double elo);
// Infinite for a score of 0 or 1.
double eloOfScore(double score);

struct EloEstimate {
    double score = 0;      // the first player's mean score per game
    double elo = 0;        // +-infinity for a score of 0 or 1
    double low = 0;        // the 95 % interval; degenerate when every pair scored alike
    double high = 0;
};

// Nothing before the first pair.
std::optional<EloEstimate> estimateElo(const PairCounts& pairs);

// The test of H0 (the first player is elo0 stronger) against H1 (elo1 stronger), at alpha = beta
// = 0.05, in the generalised SPRT's normal approximation over the pairs' scores.
struct SprtBounds {
    double elo0 = 0;
    double elo1 = 0;
};

enum class SprtVerdict { Continue, AcceptH0, AcceptH1 };

struct SprtState {
    double llr = 0;       // the log-likelihood ratio of H1 over H0
    double lower = 0;     // log(beta / (1 - alpha)): at or below it H0 is accepted
    double upper = 0;     // log((1 - beta) / alpha): at or above it H1 is accepted
    SprtVerdict verdict = SprtVerdict::Continue;
};

// The ratio is 0 (and the test goes on) while the pairs' scores have no spread yet.
SprtState sprtState(const PairCounts& pairs, const SprtBounds& bounds);

const char* verdictName(SprtVerdict verdict);

} // namespace quelda::match

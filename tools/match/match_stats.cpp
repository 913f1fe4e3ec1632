#include "tools/match/match_stats.h"

#include <cmath>
#include <limits>

namespace quelda::match {

namespace {

constexpr double kAlpha = 0.05;
constexpr double kBeta = 0.05;
// The two-sided 95 % quantile of the normal distribution.
constexpr double kZ95 = 1.959963984540054;

// The first player's score per game in each kind of pair.
constexpr std::array<double, 5> kPairScore{0.0, 0.25, 0.5, 0.75, 1.0};

struct PairMoments {
    int pairs = 0;
    double mean = 0;       // per game
    double variance = 0;   // of one pair's score per game
};

PairMoments momentsOf(const PairCounts& counts) {
    PairMoments m;
    for (int i = 0; i < 5; ++i) {
        m.pairs += counts[i];
        m.mean += counts[i] * kPairScore[i];
    }
    if (m.pairs == 0) return m;
    m.mean /= m.pairs;
    for (int i = 0; i < 5; ++i) m.variance += counts[i] * (kPairScore[i] - m.mean) * (kPairScore[i] - m.mean);
    m.variance /= m.pairs;
    return m;
}

} // namespace

int pairIndex(double firstGameScore, double secondGameScore) {
    return static_cast<int>(std::lround(2 * (firstGameScore + secondGameScore)));
}

double scoreOfElo(double elo) { return 1 / (1 + std::pow(10.0, -elo / 400)); }

double eloOfScore(double score) {
    if (score <= 0) return -std::numeric_limits<double>::infinity();
    if (score >= 1) return std::numeric_limits<double>::infinity();
    // Plus zero: an even score is +0, not -0.
    return -400 * std::log10(1 / score - 1) + 0.0;
}

std::optional<EloEstimate> estimateElo(const PairCounts& pairs) {
    const PairMoments m = momentsOf(pairs);
    if (m.pairs == 0) return std::nullopt;
    const double margin = kZ95 * std::sqrt(m.variance / m.pairs);
    return EloEstimate{m.mean, eloOfScore(m.mean), eloOfScore(m.mean - margin), eloOfScore(m.mean + margin)};
}

SprtState sprtState(const PairCounts& pairs, const SprtBounds& bounds) {
    SprtState state;
    state.lower = std::log(kBeta / (1 - kAlpha));
    state.upper = std::log((1 - kBeta) / kAlpha);
    const PairMoments m = momentsOf(pairs);
    if (m.pairs == 0 || m.variance <= 0) return state;
    // The pairs' scores as normal with the variance seen: the ratio of the two likelihoods.
    const double s0 = scoreOfElo(bounds.elo0);
    const double s1 = scoreOfElo(bounds.elo1);
    state.llr = m.pairs * (s1 - s0) * (2 * m.mean - s0 - s1) / (2 * m.variance);
    if (state.llr >= state.upper)
        state.verdict = SprtVerdict::AcceptH1;
    else if (state.llr <= state.lower)
        state.verdict = SprtVerdict::AcceptH0;
    return state;
}

const char* verdictName(SprtVerdict verdict) {
    switch (verdict) {
    case SprtVerdict::Continue: return "continue";
    case SprtVerdict::AcceptH0: return "H0";
    case SprtVerdict::AcceptH1: return "H1";
    }
    return "";
}

} // namespace quelda::match

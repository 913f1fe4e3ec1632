// The match's figures from the pairs' results: Elo with its 95 % interval from the pentanomial
// spread, and the sequential test's log-likelihood ratio against its bounds. The expected figures
// were worked out separately from the formulas (logistic Elo, normal approximation).

#include <gtest/gtest.h>

#include <cmath>

#include "tools/match/match_stats.h"

namespace quelda::match {
namespace {

constexpr double kInf = INFINITY;

TEST(MatchStats, PairsAreCountedByTheFirstPlayersPointsInBothGames) {
    const struct {
        double first, second;
        int index;
    } cases[] = {{0, 0, 0}, {0, 0.5, 1}, {0.5, 0, 1}, {1, 0, 2}, {0.5, 0.5, 2}, {1, 0.5, 3}, {1, 1, 4}};
    for (const auto& c : cases) EXPECT_EQ(pairIndex(c.first, c.second), c.index) << c.first << " " << c.second;
}

TEST(MatchStats, EloAndScoreAreTheLogisticPair) {
    const struct {
        double score, elo;
    } cases[] = {{0.5, 0}, {0.75, 190.848501887865}, {1 / 1.1, 400}, {0.25, -190.848501887865},
                 {0, -kInf}, {1, kInf}};
    for (const auto& c : cases) {
        if (std::isinf(c.elo)) {
            EXPECT_EQ(eloOfScore(c.score), c.elo) << c.score;
        } else {
            EXPECT_NEAR(eloOfScore(c.score), c.elo, 1e-9) << c.score;
            EXPECT_NEAR(scoreOfElo(c.elo), c.score, 1e-12) << c.elo;
        }
    }
}

TEST(MatchStats, TheIntervalComesFromTheSpreadOfThePairsScores) {
    const struct {
        PairCounts pairs;
        double score, elo, low, high;
    } cases[] = {
        {{0, 9, 1, 0, 0}, 0.275, -168.402125096, -211.364742283, -129.759792268},
        // 19 of 20: the upper end reaches a score of 1.
        {{0, 1, 0, 0, 9}, 0.925, 436.432187739, 225.535109570, kInf},
        {{2, 5, 6, 5, 2}, 0.5, 0, -88.682935958, 88.682935958},
        {{0, 3, 10, 20, 7}, 0.69375, 142.050759503, 92.550763255, 197.747540960},
        // The same mean with a wider spread gives a wider interval.
        {{10, 10, 10, 10, 10}, 0.5, 0, -68.988751067, 68.988751067},
        // Every pair split by the colours: no spread, and nothing between the players.
        {{0, 0, 6, 0, 0}, 0.5, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const auto e = estimateElo(c.pairs);
        ASSERT_TRUE(e);
        EXPECT_NEAR(e->score, c.score, 1e-12);
        EXPECT_NEAR(e->elo, c.elo, 1e-6);
        EXPECT_NEAR(e->low, c.low, 1e-6);
        if (std::isinf(c.high)) {
            EXPECT_EQ(e->high, c.high);
        } else {
            EXPECT_NEAR(e->high, c.high, 1e-6);
        }
    }
    EXPECT_FALSE(estimateElo({0, 0, 0, 0, 0}));
}

TEST(MatchStats, TheSequentialTestStopsWhenTheRatioCrossesABound) {
    const struct {
        PairCounts pairs;
        SprtBounds bounds;
        double llr;
        SprtVerdict verdict;
    } cases[] = {
        {{0, 3, 10, 20, 7}, {0, 10}, 2.547208444, SprtVerdict::Continue},
        {{0, 3, 10, 20, 7}, {0, 50}, 10.716876917, SprtVerdict::AcceptH1},
        {{7, 20, 10, 3, 0}, {0, 10}, -2.743648531, SprtVerdict::Continue},
        {{14, 40, 20, 6, 0}, {0, 10}, -5.487297063, SprtVerdict::AcceptH0},
        {{100, 200, 400, 200, 100}, {0, 5}, -0.345128005, SprtVerdict::Continue},
        // No spread yet: no evidence either way.
        {{0, 0, 0, 0, 4}, {0, 10}, 0, SprtVerdict::Continue},
        {{0, 0, 0, 0, 0}, {0, 10}, 0, SprtVerdict::Continue},
    };
    for (const auto& c : cases) {
        const SprtState s = sprtState(c.pairs, c.bounds);
        EXPECT_NEAR(s.llr, c.llr, 1e-6);
        EXPECT_EQ(s.verdict, c.verdict) << s.llr;
        EXPECT_NEAR(s.lower, -2.944438979, 1e-9);
        EXPECT_NEAR(s.upper, 2.944438979, 1e-9);
    }
}

} // namespace
} // namespace quelda::match

// The match runner's command line: what it takes, and that every refusal names the option and
// what it takes.

#include <gtest/gtest.h>

#include "tools/match/match_options.h"

namespace quelda::match {
namespace {

using Arguments = std::vector<std::string>;

// Several values sit on a limit that must still be accepted: 3600 seconds is the longest time, and
// the seed is 2^64 - 1, which a signed 64-bit type could not hold.
TEST(MatchOptions, ValuesInTheirPlainFormAreTaken) {
    const auto parsed = parseMatchOptions(
        {"--size", "13", "--games", "40", "--black", "capture", "--white", "cli:/opt/old/quelda-cli", "--seconds",
         "0.25", "--white-seconds", "3600", "--komi", "-6.5", "--seed", "18446744073709551615", "--opening", "6",
         "--sprt", "-5,12.5", "--plain", "white"});
    const auto* s = std::get_if<MatchSettings>(&parsed);
    // The message is evaluated only when the assertion fails, so std::get does not run on a
    // successful parse. The assertion also has to come before the first use of s.
    ASSERT_TRUE(s) << std::get<OptionError>(parsed).text;
    EXPECT_EQ(s->size, 13);
    EXPECT_EQ(s->games, 40);
    EXPECT_EQ(s->black, "capture");
    EXPECT_EQ(s->white, "cli:/opt/old/quelda-cli");
    EXPECT_TRUE(isCliPlayer(s->white));
    // Exact comparison works because 0.25, -6.5 and 12.5 have exact binary forms. The fraction is
    // accepted beside a cli: second player because that player has its own time, the whole 3600
    // from --white-seconds.
    EXPECT_EQ(s->seconds, 0.25);
    EXPECT_EQ(s->secondSeconds(), 3600);
    EXPECT_EQ(s->komi, -6.5);
    EXPECT_EQ(s->seed, 18446744073709551615ULL);
    EXPECT_EQ(s->opening, 6);
    // ASSERT, since the next lines dereference sprt.
    ASSERT_TRUE(s->sprt);
    EXPECT_EQ(s->sprt->elo0, -5);
    EXPECT_EQ(s->sprt->elo1, 12.5);
    EXPECT_EQ(s->plain, "white");
}

// The second case puts -h after a valid option and its value, so help is recognised beyond the
// first argument.
TEST(MatchOptions, HelpAsksForTheUsage) {
    for (const Arguments& arguments : {Arguments{"--help"}, Arguments{"--games", "4", "-h"}})
        EXPECT_TRUE(std::holds_alternative<HelpRequest>(parseMatchOptions(arguments)));
}

TEST(MatchOptions, EveryRefusalNamesTheOptionAndWhatItTakes) {
    // The rows compare the full text, so a reworded message must be changed here as well. Most
    // rows break one option's own rule: by notation (1e3, a leading blank), by range (3600.5, or
    // 2^64 as a seed) or by a value that is not finite. The last three depend on two options
    // together: a cli: player needs whole seconds, and the error names the option its time came
    // from. With --seconds 0.5 and no --white-seconds, the second player's time comes from
    // --seconds, so that is the one named.
    const struct {
        Arguments arguments;
        const char* error;
    } cases[] = {
        {{"--games", "1e3"}, "--games takes an even whole number of games, at least 2 (they come in pairs), not '1e3'"},
        {{"--games", "3"}, "--games takes an even whole number of games, at least 2 (they come in pairs), not '3'"},
        {{"--games", "0"}, "--games takes an even whole number of games, at least 2 (they come in pairs), not '0'"},
        {{"--games", " 4"}, "--games takes an even whole number of games, at least 2 (they come in pairs), not ' 4'"},
        {{"--seed", "-1"}, "--seed takes a whole number from 0 to 18446744073709551615, not '-1'"},
        {{"--seed", "18446744073709551616"}, "--seed takes a whole number from 0 to 18446744073709551615, not '18446744073709551616'"},
        {{"--seconds", "inf"}, "--seconds takes a number of seconds above 0 and at most 3600, not 'inf'"},
        {{"--seconds", "1e300"}, "--seconds takes a number of seconds above 0 and at most 3600, not '1e300'"},
        {{"--seconds", "nan"}, "--seconds takes a number of seconds above 0 and at most 3600, not 'nan'"},
        {{"--seconds", "0"}, "--seconds takes a number of seconds above 0 and at most 3600, not '0'"},
        {{"--seconds", "3600.5"}, "--seconds takes a number of seconds above 0 and at most 3600, not '3600.5'"},
        {{"--white-seconds", "-5"}, "--white-seconds takes a number of seconds above 0 and at most 3600, not '-5'"},
        {{"--white-seconds", "nan"}, "--white-seconds takes a number of seconds above 0 and at most 3600, not 'nan'"},
        {{"--komi", "nan"}, "--komi takes a finite number, not 'nan'"},
        {{"--komi", "-inf"}, "--komi takes a finite number, not '-inf'"},
        {{"--komi", "7.5x"}, "--komi takes a finite number, not '7.5x'"},
        {{"--size", "10"}, "--size takes 9, 13 or 19, not '10'"},
        {{"--opening", "41"}, "--opening takes a whole number of moves from 0 to 40, not '41'"},
        {{"--sprt", "10,0"}, "--sprt takes two Elo differences ELO0,ELO1 with ELO0 below ELO1, not '10,0'"},
        {{"--sprt", "5"}, "--sprt takes two Elo differences ELO0,ELO1 with ELO0 below ELO1, not '5'"},
        {{"--sprt", "0,nan"}, "--sprt takes two Elo differences ELO0,ELO1 with ELO0 below ELO1, not '0,nan'"},
        {{"--black", "gnugo"}, "--black takes builtin, random, capture or cli:PATH, not 'gnugo'"},
        {{"--white", "cli:"}, "--white takes builtin, gnugo, random, capture or cli:PATH, not 'cli:'"},
        {{"--plain", "both"}, "--plain takes black or white, not 'both'"},
        {{"--games"}, "--games takes an even whole number of games, at least 2 (they come in pairs), and no value came"},
        {{"--rounds", "4"}, "unknown option '--rounds'"},
        {{"--white", "cli:/old", "--seconds", "0.5"}, "--seconds takes whole seconds with a cli: second player (its thinktime)"},
        {{"--white", "cli:/old", "--white-seconds", "1.5"}, "--white-seconds takes whole seconds with a cli: second player (its thinktime)"},
        {{"--black", "cli:/old", "--seconds", "0.2", "--white-seconds", "1"}, "--seconds takes whole seconds with a cli: first player (its thinktime)"},
    };
    for (const auto& c : cases) {
        const auto parsed = parseMatchOptions(c.arguments);
        const auto* error = std::get_if<OptionError>(&parsed);
        // Stops at the first row that is not refused, because error would be null on the next
        // line. The expected text tells which row it was.
        ASSERT_TRUE(error) << c.error;
        // error->text is compared by content with the C string, and a mismatch lets the remaining
        // rows run.
        EXPECT_EQ(error->text, c.error);
    }
}

} // namespace
} // namespace quelda::match

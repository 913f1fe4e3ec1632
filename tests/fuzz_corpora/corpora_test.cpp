// Every input of the seed corpora, and every input that once made a fuzz target fail, run
// through the target's own check: what the fuzzers found stays found.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/fuzz/fuzz_checks.h"

namespace fs = std::filesystem;
namespace quelda::fuzz {
// GoogleTest finds this by argument-dependent lookup, so it must stand in Target's own namespace
// for failures to show the name.
void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }
} // namespace quelda::fuzz

using namespace quelda::fuzz;

namespace {

std::vector<fs::path> inputsOf(const Target& target) {
    std::vector<fs::path> inputs;
    for (const fs::path& dir : {fs::path(FUZZ_DIR) / "corpus" / target.corpus, fs::path(FUZZ_DIR) / "regressions" / target.name}) {
        // A folder that does not exist is skipped, so a target without regressions needs none.
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.is_regular_file()) inputs.push_back(entry.path());
    }
    return inputs;
}

// Binary mode keeps line endings and other bytes exactly as the fuzzer stored them.
std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzInputs : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzInputs, EveryKeptInputIsHandledSoundly) {
    const std::vector<fs::path> inputs = inputsOf(GetParam());
    // Without this, a wrong FUZZ_DIR or an empty folder would let the test pass with nothing
    // checked.
    ASSERT_FALSE(inputs.empty()) << "no seed corpus for " << GetParam().name;
    EXPECT_EQ(GetParam().check({}), "") << "the empty input";
    for (const fs::path& file : inputs) {
        const std::string bytes = contentsOf(file);
        const Input input(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        // EXPECT rather than ASSERT, so one bad input does not hide the others.
        EXPECT_EQ(GetParam().check(input), "") << file;
    }
}

// GoogleTest takes only letters, digits and underscores in these names, and each must be unique,
// so a new entry in kTargets has to keep to that.
INSTANTIATE_TEST_SUITE_P(Targets, FuzzInputs, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

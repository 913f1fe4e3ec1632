#pragma once
// What each fuzz target does with one input, and what it demands of the result. The libFuzzer
// entry points abort on a fault; the regression test replays the seed corpora and every input
// that once failed through the same functions.

#include <cstdint>
#include <span>
#include <string>

namespace quelda::fuzz {

using Input = std::span<const uint8_t>;

// Each returns "" when the input was handled soundly, else a description of the fault.

// The record file decoder, and the file opened, saved and opened again through CClientDoc.
std::string checkRecordFile(Input bytes);
// The SGF scanner on all three board sizes, the export of what it found read back, and the
// import and export through CClientDoc.
std::string checkSgfImport(Input bytes);
// Whatever the loaders make of the bytes, replayed: to the end, back and forth, then played on,
// with the position judged after every step and compared with a replay from the start.
std::string checkReplay(Input bytes);
// Lines of the headless protocol: the parser's verdict on each, the commands it accepts run in a
// session with a one-line reply each, and the game they leave judged by the invariant checker.
std::string checkCliLines(Input bytes);

struct Target {
    const char* name;   // the folder name under corpus/ and regressions/
    std::string (*check)(Input);
};
inline constexpr Target kTargets[] = {
    {"record_file", checkRecordFile},
    {"sgf_import", checkSgfImport},
    {"replay", checkReplay},
    {"cli", checkCliLines},
};

} // namespace quelda::fuzz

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

// The fast targets: a reader alone, from memory to memory, thousands of inputs a second.
// The record file decoder against an independent reading of the format, and its encoder back.
std::string checkRecordBytes(Input bytes);
// The SGF scanner on all three board sizes, and the export of what it found read back.
std::string checkSgfText(Input bytes);
// The parser's verdict on every line of the headless protocol.
std::string checkCliParse(Input bytes);

// The deep targets: the same and then the program around the reader, through files.

// checkRecordBytes, and the file opened, saved and opened again through CClientDoc.
std::string checkRecordFile(Input bytes);
// checkSgfText, and the import and export through CClientDoc.
std::string checkSgfImport(Input bytes);
// Whatever the loaders make of the bytes, replayed: to the end, back and forth, then played on,
// with the position judged after every step and compared with a replay from the start.
std::string checkReplay(Input bytes);
// Lines of the headless protocol: checkCliParse's verdict on each, the commands it accepts run in a
// session with a one-line reply each, and the game they leave judged by the invariant checker.
std::string checkCliLines(Input bytes);

struct Target {
    const char* name;     // the target's name, and its folder under regressions/
    const char* corpus;   // its seed corpus's folder under corpus/: a fast target shares its deep one's
    std::string (*check)(Input);
};
inline constexpr Target kTargets[] = {
    {"record_bytes", "record_file", checkRecordBytes},
    {"sgf_text", "sgf_import", checkSgfText},
    {"cli_parse", "cli", checkCliParse},
    {"record_file", "record_file", checkRecordFile},
    {"sgf_import", "sgf_import", checkSgfImport},
    {"replay", "replay", checkReplay},
    {"cli", "cli", checkCliLines},
};

} // namespace quelda::fuzz

#pragma once
// Pieces of the readers' checks that the deep targets share with the fast ones.

#include <optional>
#include <string>
#include <string_view>

#include "cli/command.h"
#include "tests/fuzz/fuzz_checks.h"

namespace quelda::fuzz {

std::string_view asText(Input bytes);
// The command written the plain way: one blank between words; nothing for a verb the checks do
// not know yet.
std::optional<std::string> render(const cli::Command& command);
// The parser's verdict on one line: a blank line is blank, an error is one line of text, a
// command parses back from its plain spelling. "" when sound.
std::string judgeParsedLine(std::string_view line, const cli::ParsedLine& parsed);

} // namespace quelda::fuzz

#include "engine/gtp_reply.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/gtp_vertex.h"

namespace quelda {

namespace {

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string upper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

// The first blank-separated word after position `from`.
std::string_view firstWord(std::string_view text, size_t from) {
    size_t begin = from;
    while (begin < text.size() && isBlank(text[begin])) ++begin;
    size_t end = begin;
    while (end < text.size() && !isBlank(text[end])) ++end;
    return text.substr(begin, end - begin);
}

} // namespace

GenmoveAnswer readGenmoveAnswer(std::string_view reply, int engineBoardSize) {
    const size_t equals = reply.find('=');
    if (equals == std::string_view::npos) return {GenmoveAnswer::Kind::NoAnswer, {}};

    // GNU Go writes "PASS"; GTP allows the word in any case, so the word itself is compared
    // without case as well.
    const std::string_view word = firstWord(reply, equals + 1);
    const std::string upperWord = upper(word);
    if (reply.find("PASS") != std::string_view::npos ||
        reply.find("resign") != std::string_view::npos || upperWord == "PASS" ||
        upperWord == "RESIGN")
        return {GenmoveAnswer::Kind::Pass, {}};

    if (const auto point = parseVertex(word, engineBoardSize))
        return {GenmoveAnswer::Kind::Point, *point};
    return {GenmoveAnswer::Kind::Unreadable, {}};
}

} // namespace quelda

#pragma once
// The `show` dump: the whole state of the document and the view flags as one JSON object.

#include <string>

#include <nlohmann/json.hpp>

#include "play/play_flags.h"
#include "record/client_doc.h"

namespace quelda::cli {

// Keys in the order the protocol lists them.
nlohmann::ordered_json stateToJson(const CClientDoc& doc, const PlayFlags& flags);

// One line, no line end; bytes that are not UTF-8 (there should be none) become U+FFFD rather
// than ending the program.
std::string stateLine(const CClientDoc& doc, const PlayFlags& flags);

// The `score` reply: the area count of the base board as it stands, one line.
std::string scoreLine(const CClientDoc& doc);

} // namespace quelda::cli

#pragma once
// The `show` dump: the whole state of the document and the view flags as one JSON object.

#include <string>

#include "play/play_flags.h"
#include "record/client_doc.h"

namespace quelda::cli {

// One line, no line end, the keys in the order the protocol lists them; bytes that are not UTF-8
// (there should be none) become U+FFFD rather than ending the program. Memory running out on
// the way throws std::bad_alloc and leaves everything as it was.
std::string stateLine(const CClientDoc& doc, const PlayFlags& flags);

// The `score` reply: the area count of the base board as it stands, one line.
std::string scoreLine(const CClientDoc& doc);

} // namespace quelda::cli

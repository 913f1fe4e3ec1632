#pragma once
// The records the probe opens: written once into its working folder.

#include <string>

namespace quelda::probe {

// A game of `moves` moves on 19 x 19 played through the click flow from a seeded generator.
std::string writePlayedRecord(const std::string& folder, int moves);
// `entries` uniform random points of the 19 x 19 board: most land on a stone already there, so
// the replay mostly takes strings off before it places.
std::string writeRandomRecord(const std::string& folder, int entries);

} // namespace quelda::probe

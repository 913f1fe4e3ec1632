/*
 * Generates move lists, encodes them and writes each to a file whose path is returned. One kind of
 * list comes from a game that may refuse moves, the other straight from the generator with no rule
 * applied.
 */
#include "tools/frameprobe/probe_records.h"

#include <fstream>
#include <random>

#include "play/game_in_play.h"
#include "record/record_file.h"

namespace quelda::probe {

namespace {

std::string writeMoves(const std::string& path, const MoveList& moves) {
    const Bytes bytes = encodeRecord(moves);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

} // namespace

std::string writePlayedRecord(const std::string& folder, int moves) {
    GameInPlay game(19);
    // The fixed seed repeats the same points on every run with the same standard library.
    std::mt19937 draw(20261217u);
    std::uniform_int_distribution<int> point(1, 19);
    // Refused clicks change nothing; a board too full for another move ends the game early.
    for (int tries = 0; game.document().moveCount() < moves && tries < 100 * moves; ++tries)
        game.click(point(draw), point(draw));
    // The name carries the requested count, even when the try limit ends the game with fewer
    // moves.
    return writeMoves(folder + "/played-" + std::to_string(moves) + ".dvk", game.document().moveList());
}

std::string writeRandomRecord(const std::string& folder, int entries) {
    std::mt19937 draw(20261216u);
    std::uniform_int_distribution<int> point(1, 19);
    MoveList moves;
    moves.reserve(static_cast<size_t>(entries));
    for (int i = 0; i < entries; ++i) moves.push_back({point(draw), point(draw)});
    return writeMoves(folder + "/random-" + std::to_string(entries) + ".dvk", moves);
}

} // namespace quelda::probe

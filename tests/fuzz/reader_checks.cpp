/*
 * Judges the readers of raw input (the record decoder, the SGF scanner and the command parser) by
 * two means: an expectation worked out here without the reader's help, and a round trip that
 * writes the result out and reads it in again. Each check returns at its first fault, so later
 * steps can rely on what the earlier ones settled. For commands, checkCliParse cuts the input into
 * lines and hands each with its parse to judgeParsedLine, which has render spell the command
 * plainly and parses that spelling. The checks keep no state of their own between calls.
 */
#include "tests/fuzz/reader_checks.h"

#include <algorithm>
#include <array>
#include <optional>
#include <variant>

#include "record/record_file.h"
#include "record/sgf.h"

namespace quelda::fuzz {

namespace {

constexpr std::array kSizes{9, 13, 19};

// Folds in the highest byte first, so the bytes 34 12 (hex) read with width 2 give 0x1234. There
// is no bounds check: the caller must know that at + width bytes are there, and a width above 4
// would push the upper bytes out of the result.
uint32_t littleEndian(Input bytes, size_t at, int width) {
    uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = v << 8 | bytes[at + i];
    return v;
}

std::string sized(const char* what, int n) { return std::string(what) + " on " + std::to_string(n) + "x" + std::to_string(n); }

struct VerbName {
    cli::Verb verb;
    const char* name;
    int arguments;   // 0 none, 1 one int (a size, seconds, threads), 2 two ints, 3 path, 4 an opponent's name
};

// Needs a row for each verb the parser can return, since judgeParsedLine reports a command without
// one as a fault. The last number decides which fields render writes, so it has to match what the
// parser reads for that verb.
constexpr VerbName kVerbNames[] = {
    {cli::Verb::Size, "size", 1},         {cli::Verb::New, "new", 0},
    {cli::Verb::Click, "click", 2},       {cli::Verb::Pixel, "pixel", 2},
    {cli::Verb::RightClick, "rclick", 2}, {cli::Verb::RightPixel, "rpixel", 2},
    {cli::Verb::Removal, "removal", 0},   {cli::Verb::Pass, "pass", 0},
    {cli::Verb::PassToEight, "passto8", 0}, {cli::Verb::Change, "change", 0},
    {cli::Verb::Mode, "mode", 0},         {cli::Verb::Opponent, "opponent", 4},
    {cli::Verb::ThinkTime, "thinktime", 1}, {cli::Verb::Threads, "threads", 1},
    {cli::Verb::GenMove, "genmove", 0},
    {cli::Verb::Back, "back", 0},
    {cli::Verb::Forward, "forward", 0},   {cli::Verb::BackTen, "back10", 0},
    {cli::Verb::ForwardTen, "forward10", 0}, {cli::Verb::Start, "start", 0},
    {cli::Verb::End, "end", 0},           {cli::Verb::Load, "load", 3},
    {cli::Verb::Save, "save", 3},         {cli::Verb::Import, "import", 3},
    {cli::Verb::Export, "export", 3},     {cli::Verb::Show, "show", 0},
    {cli::Verb::Score, "score", 0},       {cli::Verb::Quit, "quit", 0},
};

const VerbName* nameOf(cli::Verb verb) {
    for (const VerbName& v : kVerbNames)
        if (v.verb == verb) return &v;
    return nullptr;
}

// Takes off one carriage return at most, so blanks followed by one CR are a blank line, while two
// CRs are not. An empty line counts as blank, as all_of holds for an empty range.
bool isBlankLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

} // namespace

std::string_view asText(Input bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::optional<std::string> render(const cli::Command& c) {
    // A verb the parser learnt after this table was written.
    const VerbName* v = nameOf(c.verb);
    if (!v) return std::nullopt;
    std::string line = v->name;
    switch (v->arguments) {
    case 1: line += " " + std::to_string(c.x); break;
    case 2: line += " " + std::to_string(c.x) + " " + std::to_string(c.y); break;
    case 3: line += " " + c.path; break;
    case 4: line += c.x == cli::kBuiltin ? " builtin" : " gnugo"; break;
    default: break;
    }
    return line;
}

std::string judgeParsedLine(std::string_view line, const cli::ParsedLine& parsed) {
    // The comparison works both ways: a blank line read as something else is a fault, and so is a
    // line with text read as blank.
    if (std::holds_alternative<cli::BlankLine>(parsed) != isBlankLine(line))
        return "the parser misjudged a blank line";
    if (const auto* error = std::get_if<cli::ParseError>(&parsed)) {
        if (error->text.empty() || error->text.find('\n') != std::string::npos)
            return "a parse error is not one line of text";
        return "";
    }
    const auto* command = std::get_if<cli::Command>(&parsed);
    if (!command) return "";
    // The plain spelling of the command parses to the same command.
    const std::optional<std::string> spelt = render(*command);
    if (!spelt) return "the check has no plain spelling of verb " + std::to_string(static_cast<int>(command->verb));
    const std::string& plain = *spelt;
    // The plain spelling would end in this CR, which at the end of a line can pass for part of the
    // line break, as in isBlankLine. Such a command skips the round trip.
    const bool pathEndsInCr = !command->path.empty() && command->path.back() == '\r';
    if (pathEndsInCr) return "";
    const cli::ParsedLine again = cli::parseLine(plain);
    const auto* same = std::get_if<cli::Command>(&again);
    if (!same || same->verb != command->verb || same->x != command->x || same->y != command->y ||
        same->path != command->path)
        return "'" + plain + "' does not parse back to the same command";
    return "";
}

std::string checkRecordBytes(Input bytes) {
    const DecodedRecord decoded = decodeRecord(bytes);

    // The format, told independently of the decoder.
    RecordStatus status = RecordStatus::Complete;
    size_t offset = 2;
    uint64_t announced = 0;
    if (bytes.empty()) {
        // An empty input is a complete record without entries. Offset 0 keeps the subtraction
        // further down from wrapping.
        offset = 0;
    } else if (bytes.size() < 2) {
        status = RecordStatus::BadFormat;
    } else {
        announced = littleEndian(bytes, 0, 2);
        // 0xFFFF in the two-byte count is a marker: the real count follows in four bytes, and the
        // entries start at byte 6.
        if (announced == 0xFFFF) {
            offset = 6;
            if (bytes.size() < 6) status = RecordStatus::BadFormat;
            else announced = littleEndian(bytes, 2, 4);
        }
    }
    // After a bad count the input can be shorter than offset, and the unsigned subtraction would
    // wrap, hence the 0. Otherwise only whole 8-byte entries count: 27 bytes that announce 5
    // entries hold (27 - 2) / 8 = 3, so 3 are taken and the record is truncated.
    const uint64_t held = status == RecordStatus::BadFormat ? 0 : (bytes.size() - offset) / 8;
    const uint64_t taken = std::min(announced, held);
    if (status != RecordStatus::BadFormat && taken < announced) status = RecordStatus::Truncated;
    if (decoded.status != status) return "decodeRecord misjudged the count";
    if (status == RecordStatus::BadFormat)
        return decoded.moves.empty() ? "" : "a file cut inside the count gave entries";
    if (decoded.moves.size() != taken) return "decodeRecord took the wrong number of entries";
    for (size_t i = 0; i < taken; ++i) {
        const MovePoint expected{static_cast<int32_t>(littleEndian(bytes, offset + 8 * i, 4)),
                                 static_cast<int32_t>(littleEndian(bytes, offset + 8 * i + 4, 4))};
        if (decoded.moves[i] != expected) return "decodeRecord misread entry " + std::to_string(i);
    }
    // Written again, a complete record gives its own bytes back (when its count was written the
    // usual way).
    const Bytes again = encodeRecord(decoded.moves);
    // True when the count has the width its value calls for: short below 0xFFFF entries, long from
    // there on. One entry behind a long count has offset 6 and taken 1, so the bytes are not
    // compared.
    const bool usualCount = (offset == 2) == (taken < 0xFFFF);
    // The comparison is as long as the encoded record, so extra bytes after the last entry are no
    // fault.
    if (status == RecordStatus::Complete && usualCount && !bytes.empty() &&
        !std::equal(again.begin(), again.end(), bytes.begin()))
        return "encodeRecord does not give the bytes back";
    // This covers truncated input too: the entries that were whole must form a complete record of
    // their own.
    const DecodedRecord reread = decodeRecord(again);
    if (reread.status != RecordStatus::Complete || reread.moves != decoded.moves)
        return "an encoded record does not read back";
    return "";
}

std::string checkSgfText(Input bytes) {
    const std::string_view text = asText(bytes);
    // An upper bound for the moves, since each SGF node opens with a semicolon. Semicolons inside
    // comments only raise it.
    const size_t nodes = static_cast<size_t>(std::count(text.begin(), text.end(), ';'));
    for (const int n : kSizes) {
        const MovePoint before{3, 4};
        // One entry is there before the import, to show that importSgf appends and leaves earlier
        // moves alone.
        MoveList moves{before};
        const int64_t appended = importSgf(text, n, moves);
        if (appended < 0 || static_cast<size_t>(appended) != moves.size() - 1 || moves.front() != before)
            return sized("importSgf did not append after the record", n);
        if (static_cast<size_t>(appended) > nodes) return sized("importSgf found more moves than nodes", n);
        // A pass is an entry that depends on the board size: {11, 10} on 9x9, {21, 20} on 19x19.
        const MovePoint pass{n + 2, n + 1};
        for (size_t i = 1; i < moves.size(); ++i) {
            const MovePoint p = moves[i];
            // The range is the same for all sizes, so a point off a small board is accepted here:
            // column 15 passes on 9x9.
            const bool scanned = p.column >= 1 && p.column <= 31 && p.row >= 1 && p.row <= 31;
            if (!scanned && p != pass) return sized("importSgf made an entry no byte pair gives", n);
        }
        // The entry put in first did not come from the text, so it goes before the export.
        moves.erase(moves.begin());
        // Whatever was found survives an export and an import on the same size.
        MoveList back;
        importSgf(exportSgf(moves, n), n, back);
        if (back != moves) return sized("the exported record does not import back", n);
    }
    return "";
}

std::string checkCliParse(Input bytes) {
    std::string_view rest = asText(bytes);
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        // Without a newline, end is npos and substr takes all that is left. A CR before the
        // newline stays in the line, so the parser has to deal with it.
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (std::string f = judgeParsedLine(line, cli::parseLine(line)); !f.empty()) return f;
    }
    return "";
}

} // namespace quelda::fuzz

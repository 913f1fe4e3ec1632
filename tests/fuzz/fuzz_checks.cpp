#include "tests/fuzz/fuzz_checks.h"
#include "tests/fuzz/reader_checks.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string_view>
#include <variant>

#include <unistd.h>

#include "cli/command.h"
#include "cli/session.h"
#include "record/client_doc.h"
#include "record/file_messages.h"
#include "record/navigation.h"
#include "record/record_board_size.h"
#include "record/record_file.h"
#include "record/sgf.h"
#include "rules/consistency.h"
#include "rules/move_flow.h"
#include "tests/support/ten_moves.h"

namespace fs = std::filesystem;

namespace quelda::fuzz {

namespace {

constexpr std::array kSizes{9, 13, 19};

// One folder per process for the files the document reads and writes; removed at exit. The
// name is never destroyed, so the exit handler can still read it.
const std::string& scratchDir() {
    static const std::string* const dir = [] {
        const char* base = std::getenv("TMPDIR");
        auto* name = new std::string(std::string(base && *base ? base : "/tmp") + "/quelda-fuzz-XXXXXX");
        if (!::mkdtemp(name->data())) std::abort();
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(scratchDir(), ec);
        });
        return name;
    }();
    return *dir;
}

std::string scratchPath(const char* name) { return scratchDir() + "/" + name; }

void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// --- positions ---------------------------------------------------------------------------------

// What a replay must reproduce: the three planes on the points and the strings of both boards.
// The rim cell of a pass is left out (play marks it on the display plane, a replay does not),
// and so is the order of the lists and of the points in a string: the legality tests of play
// rebuild the lists in scan order, which a replay has no reason to do.
struct Position {
    std::vector<int32_t> points;
    std::vector<std::vector<std::pair<int, int>>> holoStrings;
    std::vector<std::vector<std::pair<int, int>>> baseStrings;
    friend bool operator==(const Position&, const Position&) = default;
};

std::vector<std::vector<std::pair<int, int>>> asSets(const StringList& list) {
    std::vector<std::vector<std::pair<int, int>>> sets;
    for (const StoneString& string : list) {
        std::vector<std::pair<int, int>> points;
        for (const MovePoint p : string.points) points.emplace_back(p.column, p.row);
        std::sort(points.begin(), points.end());
        sets.push_back(std::move(points));
    }
    std::sort(sets.begin(), sets.end());
    return sets;
}

Position positionOf(const GameModel& game) {
    Position p;
    for (const BoardPlane* plane : {&game.displayBoard(), &game.holoBoard(), &game.baseBoard()})
        for (int c = 1; c <= game.boardSize(); ++c)
            for (int r = 1; r <= game.boardSize(); ++r) p.points.push_back(plane->at(c, r));
    p.holoStrings = asSets(game.holoStrings());
    p.baseStrings = asSets(game.baseStrings());
    return p;
}

std::string judged(const GameModel& game, const char* when) {
    std::string fault = checkConsistency(game);
    if (fault.empty()) return "";
    return fault + " (" + when + ", move " + std::to_string(game.moveCount()) + " of " +
           std::to_string(game.moveList().size()) + " on " + std::to_string(game.boardSize()) + ")";
}

// --- the command line protocol ------------------------------------------------------------------

// The file commands work on a few names in the scratch folder, chosen by the path given, so
// that inputs can save and read back without touching anything else on the machine.
// A device that never ends is a target for writing only (see the reliability notes on reading one).
std::string sandboxed(const std::string& path, bool writing) {
    static constexpr std::array kNames{"a.dvk", "b.sgf", "a.dvk", "", "missing/c.dvk", "/dev/full"};
    size_t h = 0;
    for (const char c : path) h = h * 31 + static_cast<unsigned char>(c);
    std::string name = kNames[h % kNames.size()];
    if (name == "/dev/full" && !writing) name = "b.sgf";
    if (name.empty()) return scratchDir();
    if (name.front() == '/') return name;
    return scratchPath(name.c_str());
}

} // namespace

// -------------------------------------------------------------------------------------------------

std::string checkRecordFile(Input bytes) {
    if (std::string f = checkRecordBytes(bytes); !f.empty()) return f;
    const DecodedRecord decoded = decodeRecord(bytes);
    const RecordStatus status = decoded.status;

    // Through the document: a game in progress, then the file opened over it.
    const std::string in = scratchPath("in.dvk");
    writeFile(in, asText(bytes));
    CClientDoc doc(9);
    doc.placeMove(5, 5, false);
    const FileResult opened = doc.openRecord(in);
    if (std::string f = judged(doc, "after opening"); !f.empty()) return f;
    if (status == RecordStatus::BadFormat) {
        if (opened.ok || opened.message != msg::kUnexpectedFormat)
            return "a file cut inside the count did not fail with its message";
        if (!doc.moveList().empty() || doc.recordModified() || doc.title != "Quelda" || !doc.pathName.empty())
            return "a file cut inside the count did not leave a new game";
        return "";
    }
    if (!opened.ok) return "a readable record failed to open: " + opened.message;
    if (doc.moveList() != decoded.moves || doc.moveCount() != 0 || doc.recordModified() ||
        doc.pathName != in || doc.title != "in.dvk" || !doc.holoStrings().empty())
        return "the opened document is not the file's record at the empty board";
    if (opened.message.empty() != (decoded.status == RecordStatus::Complete))
        return "the incomplete-record message is wrong: " + opened.message;

    const std::string out = scratchPath("out.dvk");
    doc.setRecordModified(true);
    const FileResult saved = doc.saveRecord(out);
    if (!saved.ok || doc.recordModified() || doc.pathName != out)
        return "saving the opened record failed: " + saved.message;
    const Bytes expected = encodeRecord(decoded.moves);
    if (readFile(out) != std::string(expected.begin(), expected.end()))
        return "the saved file is not the record";
    return "";
}

std::string checkSgfImport(Input bytes) {
    if (std::string f = checkSgfText(bytes); !f.empty()) return f;
    const std::string_view text = asText(bytes);
    MoveList found19;
    importSgf(text, 19, found19);

    // Through the document, stepped back so that the import lands after the position.
    const std::string in = scratchPath("in.sgf");
    writeFile(in, text);
    CClientDoc doc(19);
    doc.placeMove(4, 4, false);
    doc.stepBack();
    doc.setRecordModified(false);
    const FileResult imported = doc.importSgf(in);
    MoveList expected{{4, 4}};
    // Moves beyond the board are refused in a game with moves, and nothing changes.
    const bool fits = recordFitsBoard(found19, 19);
    if (fits) expected.insert(expected.end(), found19.begin(), found19.end());
    if (imported.ok != fits || doc.moveList() != expected || doc.moveCount() != 0 ||
        doc.recordModified() != fits)
        return "CClientDoc::importSgf did not append the file's moves or refuse them";
    if (std::string f = judged(doc, "after the import"); !f.empty()) return f;
    const std::string out = scratchPath("out.sgf");
    if (!doc.exportSgf(out).ok || readFile(out) != exportSgf(doc.moveList(), 19))
        return "CClientDoc::exportSgf did not write the record";
    return "";
}

namespace {

// Where two games differ in what a replay from the empty board decides: every cell of the four
// planes, both lists in order, the last-move label and code, and (when asked) changePermitted
// and captureCount. "" when they agree.
std::string replayDifference(const GameModel& got, const GamePosition& want, bool permitAndCaptures) {
    const std::pair<const BoardPlane*, const BoardPlane*> planes[] = {
        {&got.displayBoard(), &want.displayBoard}, {&got.holoBoard(), &want.holoBoard},
        {&got.baseBoard(), &want.baseBoard}, {&got.scratchBoard(), &want.scratchBoard}};
    const char* names[] = {"displayBoard", "holoBoard", "baseBoard", "scratchBoard"};
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < kGridSize; ++c)
            for (int r = 0; r < kGridSize; ++r)
                if (planes[i].first->at(c, r) != planes[i].second->at(c, r))
                    return std::string(names[i]) + " differs at (" + std::to_string(c) + ", " +
                           std::to_string(r) + "): " + std::to_string(planes[i].first->at(c, r)) +
                           " instead of " + std::to_string(planes[i].second->at(c, r));
    if (got.holoStrings() != want.holoStrings) return "holoStrings differ";
    if (got.baseStrings() != want.baseStrings) return "baseStrings differ";
    if (got.lastMoveLabel() != want.lastMoveLabel || got.lastMoveCode() != want.lastMoveCode)
        return "the last move's label or code differs";
    if (permitAndCaptures && got.changePermitted() != want.changePermitted) return "changePermitted differs";
    if (permitAndCaptures && got.captureCount() != want.captureCount) return "captureCount differs";
    return "";
}

} // namespace

std::string checkReplay(Input bytes) {
    if (bytes.size() < 2) return "";
    const int n = kSizes[bytes[0] % 3];
    const int format = bytes[0] / 3 % 3;
    const uint8_t script = bytes[1];
    const Input body = bytes.subspan(2);

    MoveList record;
    switch (format) {
    case 0: record = decodeRecord(body).moves; break;
    case 1: importSgf(asText(body), n, record); break;
    default:
        // Two bytes a move, folded onto the board, its rim and the pass cells: deep games.
        for (size_t i = 0; i + 1 < body.size(); i += 2)
            record.push_back({body[i] % (n + 3), body[i + 1] % (n + 3)});
        break;
    }
    const int length = static_cast<int>(record.size());

    // Where the three navigation commands drawn from the script byte will land: step back,
    // step forward, then back ten / forward ten for the first and to the start / to the end
    // for the other two.
    auto targetOf = [&](int k, int before) {
        switch (script >> (2 * k) & 3) {
        case 0: return std::max(before - 1, 0);
        case 1: return std::min(before + 1, length);
        case 2: return k == 0 ? std::max(before - 10, 0) : 0;
        default: return k == 0 ? std::min(before + 10, length) : length;
        }
    };
    std::vector<bool> wanted(static_cast<size_t>(length) + 1, false);
    wanted[static_cast<size_t>(length)] = true;
    for (int k = 0, at = length; k < 3; ++k) wanted[static_cast<size_t>(at = targetOf(k, at))] = true;

    // The reference: the plain navigation functions, entry by entry from the empty board, every
    // position judged, the ones the navigation reaches kept. With the one-move kind, position k
    // is what a one-move step to k gives (captureCount counted from zero).
    std::map<int, GameModel> positions;
    {
        GameModel plain(n);
        plain.replaceRecord(record);
        positions.emplace(0, plain);
        while (plain.moveCount() < length) {
            replayEntry(plain, plain.moveCount(), ReplayKind::OneMoveStep);
            plain.setMoveCount(plain.moveCount() + 1);
            if (std::string f = judged(plain, "replaying the record"); !f.empty()) return f;
            if (wanted[static_cast<size_t>(plain.moveCount())]) positions.emplace(plain.moveCount(), plain);
        }
    }

    // The document navigates with its memo of replayed positions; it must land on the same ones.
    CClientDoc doc(n);
    doc.replaceRecord(record);
    doc.goToEnd();
    if (std::string f = judged(doc, "after going to the end"); !f.empty()) return f;
    if (doc.moveCount() != length) return "going to the end stopped short";
    if (std::string d = replayDifference(doc, positions.at(length).position(), false); !d.empty())
        return "going to the end: " + d;

    // Three navigation commands drawn from the script byte.
    for (int k = 0; k < 3; ++k) {
        const int before = doc.moveCount();
        const GameModel shown = doc;
        const int target = targetOf(k, before);
        bool oneMoveSteps = true;
        bool singleStep = false;
        switch (script >> (2 * k) & 3) {
        case 0: doc.stepBack(); singleStep = true; break;
        case 1: doc.stepForward(); singleStep = true; break;
        case 2:
            if (k == 0) {
                test::stepBackTen(doc);
            } else {
                doc.goToStart();
                oneMoveSteps = false;
            }
            break;
        default:
            if (k == 0) {
                test::stepForwardTen(doc);
            } else {
                doc.goToEnd();
                oneMoveSteps = false;
            }
            break;
        }
        if (std::string f = judged(doc, "after a navigation command"); !f.empty()) return f;
        if (doc.moveCount() != target) return "a navigation command ended at the wrong move";
        if (doc.moveList() != record || doc.recordModified()) return "navigation changed the record";
        if (before == target) {
            if (doc.captureCount() != shown.captureCount() || doc.holoBoard() != shown.holoBoard())
                return "a navigation command with nothing to do changed the position";
            continue;
        }
        if (!oneMoveSteps && target == 0) {
            // The start clears the board and leaves label, code and permission as they were.
            if (!doc.holoStrings().empty() || doc.lastMoveLabel() != shown.lastMoveLabel() ||
                doc.changePermitted() != shown.changePermitted())
                return "going to the start did more than clear the board";
            continue;
        }
        GamePosition want = positions.at(target).position();
        // The scratch plane is what the last settling move of the replay left there; a replay of
        // passes and off-board entries alone leaves it as it was.
        auto settles = [&](int from, int to) {
            for (int i = from; i < to; ++i)
                if (isOnBoard(n, record[i].column, record[i].row)) return true;
            return false;
        };
        if (!oneMoveSteps && !settles(before, target)) want.scratchBoard = shown.scratchBoard();
        if (oneMoveSteps && !settles(0, target))
            want.scratchBoard = singleStep ? shown.scratchBoard() : doc.scratchBoard();
        if (oneMoveSteps && target == 0) {
            // Back to the empty board by a step replays nothing: label and code stay.
            const GameModel& kept = singleStep ? shown : doc;
            want.lastMoveLabel = kept.lastMoveLabel();
            want.lastMoveCode = kept.lastMoveCode();
        }
        if (oneMoveSteps) {
            // A one-move step replays from the empty board: it adds the captures of its replay,
            // and its last replayed move ending in 8 or 9 decides the permission; without one,
            // the permission stays (after ten steps: as the earlier steps left it).
            const bool decided = target >= 8;
            if (singleStep) {
                want.captureCount = shown.captureCount() + positions.at(target).captureCount();
                if (!decided) want.changePermitted = shown.changePermitted();
            } else {
                want.captureCount = doc.captureCount();
                if (!decided) want.changePermitted = doc.changePermitted();
            }
        }
        if (std::string d = replayDifference(doc, want, oneMoveSteps); !d.empty())
            return "navigating to move " + std::to_string(target) + ": " + d;
    }

    // Play on from where the navigation ended: the move cuts the record there, and the memo must
    // forget what it knew of the entries cut. Stepping back and forward again must give the
    // position the move gave (up to the order of the lists, which the legality tests of play
    // rebuild in scan order). One click per input: each costs three replays of the record, and
    // the fuzzer tries far more records when it plays on only once.
    if (body.size() >= 2) {
        const uint8_t a = body[body.size() - 1];
        const uint8_t b = body[body.size() - 2];
        const int before = doc.moveCount();
        const MoveList recordBefore = doc.moveList();
        const ClickVerdict verdict = playHumanMove(doc, false, a % (n + 2), b % (n + 2));
        if (std::string f = judged(doc, "after a click"); !f.empty()) return f;
        if (verdict.outcome != ClickOutcome::Accepted) {
            if (doc.moveCount() != before || doc.moveList() != recordBefore)
                return "a refused click changed the game";
            return "";
        }
        if (doc.moveCount() != before + 1 || static_cast<int>(doc.moveList().size()) != before + 1 ||
            !std::equal(doc.moveList().begin(), doc.moveList().begin() + before, recordBefore.begin()))
            return "a move did not cut the record at the position and append itself";
        const Position played = positionOf(doc);
        doc.stepBack();
        doc.stepForward();
        if (std::string f = judged(doc, "after replaying a click"); !f.empty()) return f;
        if (positionOf(doc) != played)
            return "the replay of a played move differs from the move as played (move " +
                   std::to_string(doc.moveCount()) + ")";
        GameModel plain(n);
        plain.replaceRecord(doc.moveList());
        replayFromStart(plain, doc.moveCount(), ReplayKind::OneMoveStep);
        if (std::string d = replayDifference(doc, plain.position(), false); !d.empty())
            return "after a move, the memo's replay differs from a plain one: " + d;
    }
    return "";
}

std::string checkCliLines(Input bytes) {
    // Nothing of an earlier input may decide what this one does.
    std::error_code ec;
    fs::remove(scratchPath("a.dvk"), ec);
    fs::remove(scratchPath("b.sgf"), ec);

    std::string_view rest = asText(bytes);
    cli::Session session(9);
    for (int lineNumber = 0; lineNumber < 64 && !rest.empty(); ++lineNumber) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);

        const cli::ParsedLine parsed = cli::parseLine(line);
        if (std::string f = judgeParsedLine(line, parsed); !f.empty()) return f;
        if (!std::holds_alternative<cli::Command>(parsed)) continue;
        cli::Command command = std::get<cli::Command>(parsed);
        // judgeParsedLine has found a spelling for every command it let through.
        const std::string plain = render(command).value_or("");

        if (command.verb == cli::Verb::Quit) break;
        if (command.verb == cli::Verb::Mode) continue;   // the engine has tests of its own
        if (!command.path.empty())
            command.path = sandboxed(command.path, command.verb == cli::Verb::Save ||
                                                       command.verb == cli::Verb::Export);

        const std::string reply = session.run(command);
        if (reply.empty() || reply.find('\n') != std::string::npos)
            return "the reply to '" + plain + "' is not one line";
        if (reply.rfind("error: ", 0) == 0) return "a parsed command was refused: " + reply;
    }
    // The state the commands left: its invariants judged on the game itself, and `show` still
    // answering with one line of JSON.
    if (std::string f = judged(session.document(), "at the end of the input"); !f.empty()) return f;
    const std::string shown = session.run(cli::Command{cli::Verb::Show, 0, 0, ""});
    if (shown.empty() || shown.front() != '{' || shown.back() != '}' || shown.find('\n') != std::string::npos)
        return "show did not answer with one line of JSON";
    return "";
}

} // namespace quelda::fuzz

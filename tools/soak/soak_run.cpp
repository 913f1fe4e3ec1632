/*
 * Plays random games through a child quelda-cli and judges the reply and the shown state after
 * each command. runSoak makes one Game per index; its play method draws the setup, writes the
 * files, starts the program and loops: pickStep draws a command from the last shown state, the
 * program answers, checkShownState judges the new state, and judge compares it with the one
 * before. An empty string means no fault; other text ends the game and the run. A game's random
 * choices come from its one generator, so the order of draws is part of what a seed means.
 */
#include "tools/soak/soak_run.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "record/file_io.h"
#include "record/file_messages.h"
#include "record/record_board_size.h"
#include "record/record_file.h"
#include "record/sgf.h"
#include "play/play_listener.h"
#include "rules/messages.h"
#include "tools/soak/cli_pipe.h"
#include "tools/soak/shown_state.h"
#include "tools/soak/startup_check.h"

namespace fs = std::filesystem;

namespace quelda::soak {

namespace {

using Json = nlohmann::json;

// Longer than any wait of the engine side (its read limit is a minute), so a reply that does not
// come is a hang of the program, not a slow engine.
constexpr int kReplyDeadlineMs = 150'000;
constexpr const char* kEngineLoadFailed = "加载程序gnogo失败!";

// pickStep draws one of these and judge picks its rules by it. ClickAnywhere sends the same verb
// as Click, but its point may lie off the board.
enum class Kind {
    Click, ClickAnywhere, Pixel, RightClick, RightPixel, Removal, Pass, PassToEight, Change,
    Mode, Back, Forward, BackTen, ForwardTen, Start, End, Load, Save, Import, Export, Size, New,
    Malformed,
};

enum class EngineKind { None, Fake, GnuGo };

// The line is what the program gets; the other fields repeat its arguments for the judges. The
// pixel commands leave the point unset, because the board point under a pixel is not worked out
// here.
struct Step {
    Kind kind;
    std::string line;
    MovePoint point{};   // Click, ClickAnywhere, RightClick
    std::string path;    // the file commands
    int size = 0;        // Size
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary that closes at the end of the statement, so the file is complete
// before the program starts.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A view, not a copy: the string must live until the bytes have been read. A temporary passed
// within one call lasts long enough.
std::span<const uint8_t> asBytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

MoveList recordOf(const Json& shown) {
    MoveList moves;
    for (const Json& p : shown.at("record")) moves.push_back({p[0].get<int32_t>(), p[1].get<int32_t>()});
    return moves;
}

int moveCountOf(const Json& shown) { return shown.at("moveCount").get<int>(); }
int sizeOf(const Json& shown) { return shown.at("size").get<int>(); }
int recordLengthOf(const Json& shown) { return static_cast<int>(shown.at("record").size()); }

bool samePlanes(const Json& a, const Json& b) {
    return a.at("display") == b.at("display") && a.at("holo") == b.at("holo") &&
           a.at("base") == b.at("base");
}

bool isRuleMessage(const std::string& reply) {
    for (const char* text : {msg::kOccupied, msg::kSuicide, msg::kKo, msg::kTighteningCapture,
                             msg::kAttributeChangeCapture, msg::kOpponentEye,
                             msg::kOpponentTigerMouth})
        if (reply == text) return true;
    return false;
}

// Game g of seed s is always the same game, whatever ran before it.
std::mt19937_64 seedOf(uint64_t seed, int index) {
    // seed_seq keeps 32 bits of each entry, so the 64-bit seed goes in as two halves. Seed 5 and
    // game 3 give {5, 0, 3}.
    std::seed_seq sequence{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32),
                           static_cast<uint32_t>(index)};
    return std::mt19937_64(sequence);
}

// One game, played once: play fills the transcript and the counters, and runSoak reads the
// counters afterwards. The options are held by reference and must outlive the game.
class Game {
public:
    Game(const SoakOptions& options, int index)
        : options_(options),
          index_(index),
          random_(seedOf(options.seed, index)),
          dir_(fs::path(options.workDir) / ("game-" + std::to_string(index))) {}

    // "" when the whole game ran clean.
    std::string play();
    // Called after a game without a fault. The error code keeps a failed removal from throwing and
    // ending the run.
    void discardFiles() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string reproduce() const;

    long commands = 0;
    // Counts clicks that placed a move: a click and the machine's answer to it add one, and passes
    // add nothing.
    long movesPlaced = 0;
    long engineTurns = 0;

private:
    // Both ends are included and lo must not exceed hi, so an index into a list goes up to its
    // size less one.
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    std::string file(const char* name) const { return (dir_ / name).string(); }

    void chooseSetup();
    void prepareFiles();
    MoveList randomMoves(int count);
    std::string randomSgf();
    std::string pathForReading();
    std::string pathForWriting();
    Step pickStep(const Json& now);
    std::string judge(const Step& step, const std::string& reply, const Json& before,
                      const Json& after);
    std::string judgeClick(const Step& step, const std::string& reply, const Json& before,
                           const Json& after);
    std::string judgeNavigation(const Step& step, const std::string& reply, const Json& before,
                                const Json& after);
    std::string judgeFile(const Step& step, const std::string& reply, const Json& before,
                          const Json& after);
    std::string leftoverTemporaries() const;

    bool ask(CliPipe& cli, const std::string& line, std::string& reply) {
        // Recorded before it is sent, so that the line a program hangs on is in the transcript
        // too.
        transcript_.push_back(line);
        return cli.ask(line, reply);
    }
    std::string fault(const std::string& what, const std::string& line) const {
        return what + " (after \"" + line + "\", line " + std::to_string(transcript_.size()) +
               " of " + (dir_ / "transcript.txt").string() + ")";
    }

    const SoakOptions& options_;
    int index_;
    std::mt19937_64 random_;
    fs::path dir_;

    int startSize_ = 9;
    bool sizeArgument_ = true;
    std::string startRecord_;
    EngineKind engine_ = EngineKind::None;
    std::string fakeGenmove_ = "free";
    int fakeAfter_ = 0;
    int commandCount_ = 0;

    std::string pathName_;   // the document's path as the program should hold it
    std::vector<std::string> transcript_;
};

void Game::chooseSetup() {
    static constexpr std::array kSizes{9, 13, 19};
    startSize_ = kSizes[uniform(0, 2)];
    // The --size argument is left out only for a 9 x 9 game, and then half the time, so the
    // program's own default is tried as well.
    sizeArgument_ = startSize_ != 9 || chance(0.5);
    // One draw is split into bands. With shares of 0.3 and 0.1, a pick of 0.2 gives the fake
    // engine, 0.35 gives GNU Go if the board is 9 x 9, and 0.5 gives no engine. Without a path to
    // the fake engine, GNU Go's band starts at 0 and covers both shares.
    const double pick = std::uniform_real_distribution<double>(0, 1)(random_);
    if (!options_.fakeEnginePath.empty() && pick < options_.fakeEngineShare) {
        engine_ = EngineKind::Fake;
        static constexpr std::array kGenmoves{"free", "free", "free", "occupied", "pass",
                                              "resign", "garbage", "badvertex", "flood", "die"};
        fakeGenmove_ = kGenmoves[uniform(0, kGenmoves.size() - 1)];
        fakeAfter_ = uniform(0, 6);
    } else if (!options_.gnugoPath.empty() && startSize_ == 9 &&
               pick < options_.fakeEngineShare + options_.gnugoShare) {
        engine_ = EngineKind::GnuGo;
    }
    // The inner max keeps the range valid when maxCommands is below 10; such a game gets 10
    // commands.
    commandCount_ = uniform(10, std::max(10, options_.maxCommands));
    if (chance(0.15)) {
        static constexpr std::array kStart{"rec.dvk", "rec.dvk", "short.dvk", "empty.dvk"};
        startRecord_ = file(kStart[uniform(0, kStart.size() - 1)]);
    }
}

MoveList Game::randomMoves(int count) {
    MoveList moves;
    // About one record in five draws its board size anew, so it may hold moves that lie off the
    // board in play.
    const int n = chance(0.8) ? startSize_ : std::array{9, 13, 19}[uniform(0, 2)];
    for (int i = 0; i < count; ++i) {
        const int kind = uniform(0, 99);
        if (kind < 90) {
            moves.push_back({uniform(1, n), uniform(1, n)});
        } else if (kind < 96) {
            // The two pass points that judge expects of pass and passto8: {11, 10} and {11, 11}
            // for n = 9.
            moves.push_back({n + 2, n + (chance(0.5) ? 1 : 2)});
        } else {
            // Entries no board has: the loader takes them as they are.
            static constexpr std::array<int32_t, 8> kOdd{0, -1, 20, 21, 22, 1000,
                                                        std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()};
            moves.push_back({kOdd[uniform(0, 7)], uniform(0, 1) ? kOdd[uniform(0, 7)] : uniform(1, n)});
        }
    }
    return moves;
}

// Colours alternate by node, whatever the kind of node, and moves use the letters of the start
// size, a to i for 9. The brackets stay balanced; the odd cases are an empty move, tt, and an
// empty move with a comment before the next node.
std::string Game::randomSgf() {
    std::string text = "(;GM[1]SZ[" + std::to_string(startSize_) + "]C[soak]";
    const int nodes = uniform(0, 120);
    for (int i = 0; i < nodes; ++i) {
        const int kind = uniform(0, 99);
        text += i % 2 == 0 ? ";B[" : ";W[";
        if (kind < 85) {
            text += static_cast<char>('a' + uniform(0, startSize_ - 1));
            text += static_cast<char>('a' + uniform(0, startSize_ - 1));
            text += ']';
        } else if (kind < 92) {
            text += ']';   // a pass, taken only when the next node follows at once
        } else if (kind < 96) {
            text += "tt]";
        } else {
            text += "]C[go on]";
        }
        if (uniform(0, 9) == 0) text += "\r\n";
    }
    return text + ")";
}

// The folder is emptied first, because the same seed must meet the same files: an out.dvk left by
// an earlier run would turn the reading of a missing file into a load that works. These draws come
// before the commands are drawn, so a new draw here changes the commands of existing seeds.
void Game::prepareFiles() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
    fs::create_directories(dir_);
    const Bytes record = encodeRecord(randomMoves(uniform(0, 160)));
    writeFile(file("rec.dvk"), std::string(record.begin(), record.end()));
    Bytes shortRecord = encodeRecord(randomMoves(uniform(1, 60)));
    // Cut anywhere in its last entries, or inside the count of a one-move record.
    const int cut = uniform(1, std::min<int>(12, static_cast<int>(shortRecord.size())));
    shortRecord.resize(shortRecord.size() - static_cast<size_t>(cut));
    writeFile(file("short.dvk"), std::string(shortRecord.begin(), shortRecord.end()));
    writeFile(file("empty.dvk"), "");
    writeFile(file("one.dvk"), std::string(1, '\x05'));
    writeFile(file("game.sgf"), randomSgf());
    std::string junk(static_cast<size_t>(uniform(0, 300)), '\0');
    for (char& c : junk) c = static_cast<char>(uniform(0, 255));
    writeFile(file("junk.bin"), junk);
}

std::string Game::pathForReading() {
    static constexpr std::array kNames{"rec.dvk", "rec.dvk", "short.dvk", "empty.dvk", "one.dvk",
                                       "game.sgf", "game.sgf", "junk.bin", "out.dvk", "out.sgf"};
    const int pick = uniform(0, 99);
    if (pick < 85) return file(kNames[uniform(0, kNames.size() - 1)]);
    if (pick < 90) return dir_.string();                       // a folder
    if (pick < 95) return file("missing/none.dvk");            // a folder that is not there
    return file("absent.dvk");
}

// The list includes rec.dvk and game.sgf, so a save can replace a file that a later load reads;
// judgeFile therefore reads the file itself and does not rely on what prepareFiles wrote. About 15
// draws in 100 go to targets where writing must fail.
std::string Game::pathForWriting() {
    static constexpr std::array kNames{"out.dvk", "out.dvk", "out.sgf", "rec.dvk", "game.sgf"};
    const int pick = uniform(0, 99);
    if (pick < 85) return file(kNames[uniform(0, kNames.size() - 1)]);
    if (pick < 89) return dir_.string();
    if (pick < 93) return file("missing/out.dvk");
    if (pick < 97) return "/dev/full";
    return "/proc/quelda-soak.dvk";   // /proc refuses to create files, even for root
}

Step Game::pickStep(const Json& now) {
    const int n = sizeOf(now);
    const int moveCount = moveCountOf(now);
    const bool machine = now.at("playMode").get<int>() != 0;
    Step step{Kind::Click, "", {}, "", 0};

    // The conditional change only matters after moves ending in 8 or 9: ask for it there.
    if (precedesMysticTurn(moveCount) && chance(0.3)) {
        step.kind = Kind::Change;
        step.line = "change";
        return step;
    }

    struct Weighted { Kind kind; int weight; };
    static constexpr std::array kTable{
        Weighted{Kind::Click, 520}, Weighted{Kind::ClickAnywhere, 30}, Weighted{Kind::Pixel, 30},
        Weighted{Kind::RightClick, 20}, Weighted{Kind::RightPixel, 8}, Weighted{Kind::Removal, 8},
        Weighted{Kind::Pass, 25}, Weighted{Kind::PassToEight, 10}, Weighted{Kind::Change, 15},
        Weighted{Kind::Mode, 12}, Weighted{Kind::Back, 45}, Weighted{Kind::Forward, 40},
        Weighted{Kind::BackTen, 15}, Weighted{Kind::ForwardTen, 12}, Weighted{Kind::Start, 8},
        Weighted{Kind::End, 12}, Weighted{Kind::Load, 12}, Weighted{Kind::Save, 14},
        Weighted{Kind::Import, 10}, Weighted{Kind::Export, 8}, Weighted{Kind::Size, 4},
        Weighted{Kind::New, 4}, Weighted{Kind::Malformed, 20}};
    int total = 0;
    // The weights are shares of their sum, 882, so they need not add up to a round number. A draw
    // of 540 passes Click (540 - 520 = 20) and lands on ClickAnywhere, since 20 is below its 30.
    // The draw stays below the sum, so the loop always finds a kind.
    for (const auto& w : kTable) total += w.weight;
    int draw = uniform(0, total - 1);
    for (const auto& w : kTable) {
        if (draw < w.weight) {
            step.kind = w.kind;
            break;
        }
        draw -= w.weight;
    }
    // Games without an engine switch rarely: a failed start shuts the board.
    if (step.kind == Kind::Mode && engine_ == EngineKind::None && !machine && !chance(0.05))
        step.kind = Kind::Click;
    // Real GNU Go thinks for a while: few of its turns per game.
    if (step.kind == Kind::Click && machine && engine_ == EngineKind::GnuGo && chance(0.5))
        step.kind = Kind::Back;

    auto twoInts = [](const char* verb, int a, int b) {
        return std::string(verb) + " " + std::to_string(a) + " " + std::to_string(b);
    };
    switch (step.kind) {
    case Kind::Click: {
        std::vector<MovePoint> empty;
        // Planes are indexed by column, then row, and the board's own points start at 1. With no
        // empty point left, a random one is taken instead, as an empty list has no valid index.
        const Json& display = now.at("display");
        for (int c = 1; c <= n; ++c)
            for (int r = 1; r <= n; ++r)
                if (display[c][r].get<int>() == 0) empty.push_back({c, r});
        step.point = empty.empty() ? MovePoint{uniform(1, n), uniform(1, n)}
                                   : empty[uniform(0, empty.size() - 1)];
        step.line = twoInts("click", step.point.column, step.point.row);
        break;
    }
    case Kind::ClickAnywhere:
        // One time in ten the column is negative down to the smallest int, so the point is surely
        // off the board and the click must be ignored. Otherwise the point lies on the board or up
        // to three lines outside it.
        step.point = chance(0.1) ? MovePoint{uniform(std::numeric_limits<int>::min(), -1),
                                             uniform(std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max())}
                                 : MovePoint{uniform(-2, n + 3), uniform(-2, n + 3)};
        step.line = twoInts("click", step.point.column, step.point.row);
        break;
    case Kind::Pixel:
        step.line = twoInts("pixel", uniform(-40, 60 * (n + 2)), uniform(-40, 60 * (n + 2)));
        break;
    case Kind::RightClick:
        step.point = {uniform(0, n + 1), uniform(0, n + 1)};
        step.line = twoInts("rclick", step.point.column, step.point.row);
        break;
    case Kind::RightPixel:
        step.line = twoInts("rpixel", uniform(-40, 60 * (n + 2)), uniform(-40, 60 * (n + 2)));
        break;
    case Kind::Removal: step.line = "removal"; break;
    case Kind::Pass: step.line = "pass"; break;
    case Kind::PassToEight: step.line = "passto8"; break;
    case Kind::Change: step.line = "change"; break;
    case Kind::Mode: step.line = "mode"; break;
    case Kind::Back: step.line = "back"; break;
    case Kind::Forward: step.line = "forward"; break;
    case Kind::BackTen: step.line = "back10"; break;
    case Kind::ForwardTen: step.line = "forward10"; break;
    case Kind::Start: step.line = "start"; break;
    case Kind::End: step.line = "end"; break;
    case Kind::Load:
        step.path = pathForReading();
        step.line = "load " + step.path;
        break;
    case Kind::Import:
        step.path = pathForReading();
        step.line = "import " + step.path;
        break;
    case Kind::Save:
        step.path = pathForWriting();
        step.line = "save " + step.path;
        break;
    case Kind::Export:
        step.path = pathForWriting();
        step.line = "export " + step.path;
        break;
    case Kind::Size:
        step.size = std::array{9, 13, 19}[uniform(0, 2)];
        step.line = "size " + std::to_string(step.size);
        break;
    case Kind::New: step.line = "new"; break;
    case Kind::Malformed: {
        // Wrong counts, wrong types, a number beyond int, unknown verbs, wrong case and extra
        // words. judge demands an "error: " reply and an unchanged state for each, and the last
        // line must not end the program.
        static constexpr std::array kLines{
            "click", "click 1", "click 1 2 3", "click a b", "click 1 99999999999", "click 1.5 2",
            "size 10", "size", "size nine", "frobnicate", "load", "save   ", "show me", "back 1",
            "pass now", "SIZE 9", "mode x", "rclick -", "pixel 3", "\tquit now"};
        step.line = kLines[uniform(0, kLines.size() - 1)];
        break;
    }
    }
    return step;
}

// Judges by how far the position moved: not at all for a refused click, one move for a placed one,
// and up to two in machine play, where the answer to the click may follow. An ignored click must
// leave the whole state as it was.
std::string Game::judgeClick(const Step& step, const std::string& reply, const Json& before,
                             const Json& after) {
    const int n = sizeOf(before);
    const bool machine = before.at("playMode").get<int>() != 0;
    const int placedBefore = moveCountOf(before);
    const int placed = moveCountOf(after) - placedBefore;
    const MoveList recordBefore = recordOf(before);
    const MoveList recordAfter = recordOf(after);

    if (reply == "ignored") {
        if (after != before) return "an ignored click changed the state";
        return "";
    }
    // The reply was not "ignored" here, so a known point must be on the board. A pixel has no
    // known point and is left out.
    if (step.kind != Kind::Pixel && !isOnBoard(n, step.point.column, step.point.row))
        return "a click off the board was not ignored";
    // Moves up to the position must survive; only what came after it may be replaced. At position
    // 5 of 12, entries 0 to 4 are compared.
    for (int i = 0; i < placedBefore; ++i)
        if (i >= static_cast<int>(recordAfter.size()) || recordAfter[i] != recordBefore[i])
            return "a click changed the record before the position";
    if (placed == 0) {
        if (!isRuleMessage(reply)) return "a refused click replied '" + reply + "'";
        if (!samePlanes(before, after) || recordAfter != recordBefore)
            return "a refused click changed the board or the record";
        return "";
    }
    if (placed < 0 || placed > (machine ? 2 : 1))
        return "a click moved the position by " + std::to_string(placed);
    if (!machine && reply != "ok") return "a placed move replied '" + reply + "'";
    // A placed move cuts off what followed the position: one move at position 5 of a record of 12
    // leaves 6 entries, not 12.
    if (static_cast<int>(recordAfter.size()) != moveCountOf(after))
        return "the record does not end at the position after a move";
    // The index placedBefore is the clicked move's place, counting from 0; an answer by the
    // machine comes after it.
    if (step.kind != Kind::Pixel && recordAfter[placedBefore] != step.point)
        return "the record does not hold the clicked point";
    if (!after.at("recordModified").get<bool>()) return "a move did not mark the record modified";
    if (after.at("conditionalChangeMode").get<int>() != 0) return "a move left the change armed";
    ++movesPlaced;
    if (machine) ++engineTurns;
    return "";
}

std::string Game::judgeNavigation(const Step& step, const std::string& reply,
                                  const Json& before, const Json& after) {
    const int m = moveCountOf(before);
    const int length = recordLengthOf(before);
    const bool back = step.kind == Kind::Back || step.kind == Kind::BackTen || step.kind == Kind::Start;
    // Backward commands need a move to take back, and forward ones an entry beyond the position.
    // Otherwise the command must be ignored.
    const bool enabled = back ? m != 0 : m < length;
    if (!enabled) {
        if (reply != "ignored") return "a disabled navigation command replied '" + reply + "'";
        if (after != before) return "a disabled navigation command changed the state";
        return "";
    }
    if (reply != "ok") return "navigation replied '" + reply + "'";
    // Navigation only moves the position within the record; the record, its modified flag and an
    // armed change must stay.
    if (after.at("record") != before.at("record")) return "navigation changed the record";
    if (after.at("recordModified") != before.at("recordModified"))
        return "navigation changed recordModified";
    if (after.at("conditionalChangeMode") != before.at("conditionalChangeMode"))
        return "navigation changed the armed change";
    int expected = m;
    switch (step.kind) {
    case Kind::Back: expected = m - 1; break;
    case Kind::Forward: expected = m + 1; break;
    // Steps of ten stop at the ends: from 4, back10 goes to 0; from 15 in a record of 18,
    // forward10 goes to 18.
    case Kind::BackTen: expected = std::max(m - 10, 0); break;
    case Kind::ForwardTen: expected = std::min(m + 10, length); break;
    case Kind::Start: expected = 0; break;
    case Kind::End: expected = length; break;
    default: break;
    }
    if (moveCountOf(after) != expected)
        return "navigation ended at " + std::to_string(moveCountOf(after)) + ", not " +
               std::to_string(expected);
    if (expected == 0 && !after.at("holoStrings").empty()) return "the start is not the empty board";
    return "";
}

std::string Game::leftoverTemporaries() const {
    // The error code makes a folder that cannot be listed count as having no leftovers instead of
    // throwing. A match at position 0 means that the name starts with the prefix.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir_, ec))
        if (entry.path().filename().string().rfind(kTemporaryPrefix, 0) == 0)
            return "a failed or finished save left " + entry.path().string();
    return "";
}

// Works out the right outcome from the file system and the record code, then compares the reply
// and the state with it. Writing is settled first, then folders and missing files, then import,
// and what remains is a load.
std::string Game::judgeFile(const Step& step, const std::string& reply, const Json& before,
                            const Json& after) {
    const std::string notFound = msg::fillIn(msg::kFileNotFound, "%1", step.path);
    const std::string refused = msg::fillIn(msg::kAccessDenied, "%1", step.path);
    std::error_code ec;
    const bool isFolder = fs::is_directory(step.path, ec);
    // Looked up after the command has run, when a save may just have made the file, so only the
    // reading branches use it.
    const bool missing = !fs::exists(step.path, ec);
    const bool writing = step.kind == Kind::Save || step.kind == Kind::Export;
    const bool specialTarget = step.path == "/dev/full" || step.path.rfind("/proc/", 0) == 0;

    auto unchangedGame = [&]() -> std::string {
        if (after.at("record") != before.at("record") || after.at("moveCount") != before.at("moveCount") ||
            after.at("recordModified") != before.at("recordModified") || !samePlanes(before, after))
            return "'" + step.line + "' changed the game";
        return "";
    };
    if (std::string left = leftoverTemporaries(); !left.empty()) return left;

    if (writing) {
        const bool shouldFail = isFolder || step.path.find("/missing/") != std::string::npos ||
                                specialTarget;
        // True when a save that must fail said "ok" or one that must work did not. The cases below
        // then fix the exact message for a folder, a missing folder and the full device; for the
        // /proc target, a reply other than "ok" is enough.
        if (shouldFail == (reply == "ok")) return "'" + step.line + "' replied '" + reply + "'";
        if (isFolder && reply != refused) return "saving onto a folder replied '" + reply + "'";
        if (step.path.find("/missing/") != std::string::npos && reply != notFound)
            return "saving into a missing folder replied '" + reply + "'";
        if (step.path == "/dev/full" && reply != msg::kSaveFailed)
            return "saving onto a full device replied '" + reply + "'";
        if (step.kind == Kind::Export) {
            if (std::string u = unchangedGame(); !u.empty()) return u;
            if (reply == "ok" && readFile(step.path) != exportSgf(recordOf(after), sizeOf(after)))
                return "the exported file is not the record";
            return "";
        }
        // A failed save must leave the modified flag as it was, or unsaved moves would pass for
        // saved ones.
        if (reply != "ok") return unchangedGame();
        if (after.at("recordModified").get<bool>()) return "a save left the record modified";
        const std::string written = readFile(step.path);
        // The file is decoded again and must be complete and equal to the record. Only then does
        // its path become the document's path; an export leaves that path alone.
        const DecodedRecord decoded = decodeRecord(asBytes(written));
        if (decoded.status != RecordStatus::Complete || decoded.moves != recordOf(after))
            return "the saved file does not hold the record";
        pathName_ = step.path;
        return "";
    }

    if (isFolder) {
        if (reply != refused) return "reading a folder replied '" + reply + "'";
        return unchangedGame();
    }
    if (missing) {
        if (reply != notFound) return "reading a missing file replied '" + reply + "'";
        return unchangedGame();
    }
    const std::string bytes = readFile(step.path);
    if (step.kind == Kind::Import) {
        const int size = sizeOf(before);
        // importSgf appends to the list it is given, so an empty one yields the file's moves
        // alone. Further down, the same call on the old record yields the whole record expected
        // after the import.
        MoveList scanned;
        importSgf(bytes, size, scanned);
        if (!recordFitsBoard(scanned, size) && !recordOf(before).empty()) {
            // Moves beyond the board are refused in a game with moves.
            if (reply != msg::fillIn(msg::kSgfBeyondBoard, "%d", std::to_string(size)))
                return "import beyond the board replied '" + reply + "'";
            return unchangedGame();
        }
        if (!recordFitsBoard(scanned, size)) {
            // An empty game moves to the smallest board that holds them, if one does.
            for (const int fitted : kBoardSizes) {
                // The scan depends on the board size it is given, so the file is read anew for
                // each size, and the first size that fits decides.
                MoveList onFitted;
                importSgf(bytes, fitted, onFitted);
                if (!recordFitsBoard(onFitted, fitted)) continue;
                if (reply != msg::fillIn(kBoardSizeFittedNotice, "%1", std::to_string(fitted)))
                    return "import onto another board replied '" + reply + "'";
                if (sizeOf(after) != fitted || recordOf(after) != onFitted || after.at("moveCount") != 0)
                    return "import did not take the game to the board of its moves";
                return "";
            }
        }
        // Reached when the moves fit the board, and also when an empty game meets moves that fit
        // no board; both expect a plain append.
        if (reply != "ok") return "import replied '" + reply + "'";
        MoveList expected = recordOf(before);
        importSgf(bytes, size, expected);
        if (recordOf(after) != expected) return "import did not append the file's moves";
        if (after.at("moveCount") != before.at("moveCount") || !samePlanes(before, after))
            return "import changed the position";
        // This holds even when the file brought no moves.
        if (!after.at("recordModified").get<bool>()) return "import left the record unmodified";
        return "";
    }

    // Load.
    if (step.path == pathName_) {
        // Loading the document's own path must do nothing, even with unsaved moves in the game.
        // pathName_ must therefore follow the program exactly: a load or a save sets it, and a new
        // game, a new size or a broken record clears it. If it went out of step, a right reply
        // would count as a fault here.
        if (reply != "ok" || after != before) return "opening the open file again changed something";
        return "";
    }
    const DecodedRecord decoded = decodeRecord(asBytes(bytes));
    if (decoded.status == RecordStatus::BadFormat) {
        // A broken file still ends the old game: the state must be an empty, unmodified one, with
        // no path held.
        if (reply != msg::kUnexpectedFormat) return "a broken record replied '" + reply + "'";
        if (!after.at("record").empty() || after.at("recordModified").get<bool>())
            return "a broken record did not leave a new game";
        pathName_.clear();
        return "";
    }
    // A truncated file is loaded as far as it goes, and the message must carry the number of moves
    // that were read.
    const std::string expectedReply =
        decoded.status == RecordStatus::Truncated
            ? msg::fillIn(msg::kRecordIncomplete, "%d", std::to_string(decoded.moves.size()))
            : "ok";
    if (reply != expectedReply) return "load replied '" + reply + "', not '" + expectedReply + "'";
    if (recordOf(after) != decoded.moves) return "load did not read the file's record";
    if (moveCountOf(after) != 0 || after.at("recordModified").get<bool>() ||
        !after.at("holoStrings").empty())
        return "load did not start at the empty board, unmodified";
    pathName_ = step.path;
    return "";
}

std::string Game::judge(const Step& step, const std::string& reply, const Json& before,
                        const Json& after) {
    // Only malformed lines may be refused with "error: ". The switch below catches the other side,
    // a malformed line that was accepted.
    if (reply.rfind("error: ", 0) == 0) {
        if (step.kind != Kind::Malformed) return "a well-formed line was refused: " + reply;
        if (after != before) return "a malformed line changed the state";
        return "";
    }
    switch (step.kind) {
    case Kind::Malformed:
        return "a malformed line was not refused: '" + reply + "'";
    case Kind::Click:
    case Kind::ClickAnywhere:
    case Kind::Pixel:
        return judgeClick(step, reply, before, after);
    case Kind::RightClick:
    case Kind::RightPixel:
        if (reply != "ok") return "a right click replied '" + reply + "'";
        if (after.at("record") != before.at("record") || after.at("moveCount") != before.at("moveCount") ||
            after.at("recordModified") != before.at("recordModified"))
            return "a right click changed the record";
        return "";
    case Kind::Removal:
        if (reply != "ok" || !samePlanes(before, after)) return "the removal command changed the board";
        return "";
    case Kind::Pass:
    case Kind::PassToEight: {
        if (reply != "ok") return "a pass replied '" + reply + "'";
        const int n = sizeOf(before);
        const int m = moveCountOf(before);
        // A pass moves on by one. passto8 fills up to the next move ending in 8: from 13 it goes
        // to 13 + 8 - 3 = 18, five passes, and from 20 to 28. At 18 or 19 it stays where it is.
        const int expected = step.kind == Kind::Pass ? m + 1
                             : precedesMysticTurn(m)     ? m
                                                         : m + 8 - moveEnding(m);
        if (moveCountOf(after) != expected) return "a pass ended at move " + std::to_string(moveCountOf(after));
        const MoveList record = recordOf(after);
        if (expected == m) {
            // Already at a move ending in 8 or 9: nothing is played, nothing cut.
            if (after != before) return "a pass to the eighth move with nothing to do changed the state";
            return "";
        }
        if (static_cast<int>(record.size()) != expected) return "a pass left entries after it";
        // The two commands record different points: on a 9 x 9 board {11, 10} for pass and {11,
        // 11} for passto8.
        const MovePoint pass = step.kind == Kind::Pass ? MovePoint{n + 2, n + 1} : MovePoint{n + 2, n + 2};
        for (int i = m; i < expected; ++i)
            if (record[i] != pass) return "a pass recorded the wrong point";
        return "";
    }
    case Kind::Change:
        // Only the armed reply fixes the mode, which must then be 1; after the two other replies
        // it is not judged.
        if (reply == msg::kChangeArmed) {
            if (after.at("conditionalChangeMode").get<int>() != 1) return "the change is not armed";
        } else if (reply != "ok" && reply != msg::kChangeNotPermitted) {
            return "the change command replied '" + reply + "'";
        }
        if (!samePlanes(before, after) || after.at("record") != before.at("record"))
            return "the change command changed the game";
        return "";
    case Kind::Mode: {
        if (reply != "ok" && reply != kEngineLoadFailed && reply.find("!") == std::string::npos)
            return "the mode switch replied '" + reply + "'";
        // The mode must toggle between 0 and 2 even when the reply says that the engine did not
        // load. The board and the record stay as they were.
        const int expected = before.at("playMode").get<int>() == 0 ? 2 : 0;
        if (after.at("playMode").get<int>() != expected) return "the mode switch did not switch";
        if (after.at("record") != before.at("record") || !samePlanes(before, after))
            return "the mode switch changed the game";
        return "";
    }
    case Kind::Back:
    case Kind::Forward:
    case Kind::BackTen:
    case Kind::ForwardTen:
    case Kind::Start:
    case Kind::End:
        return judgeNavigation(step, reply, before, after);
    case Kind::Load:
    case Kind::Save:
    case Kind::Import:
    case Kind::Export:
        return judgeFile(step, reply, before, after);
    case Kind::Size:
    case Kind::New:
        if (reply != "ok") return "a new game replied '" + reply + "'";
        if (step.kind == Kind::Size && sizeOf(after) != step.size) return "the size did not change";
        if (!after.at("record").empty() || moveCountOf(after) != 0 ||
            after.at("recordModified").get<bool>() || !after.at("holoStrings").empty())
            return "a new game is not empty";
        // With no path held, loading the same file again must be a real load.
        pathName_.clear();
        return "";
    }
    return "";
}

std::string Game::play() {
    chooseSetup();
    prepareFiles();

    std::vector<std::string> arguments;
    if (sizeArgument_) arguments = {"--size", std::to_string(startSize_)};
    if (!startRecord_.empty()) arguments.push_back(startRecord_);
    CliPipe::Environment environment;
    switch (engine_) {
    // A path with no program behind it makes the machine opponent fail to start in these games,
    // even where GNU Go is installed.
    case EngineKind::None: environment.emplace_back("QUELDA_GNUGO", "/nonexistent/gnugo"); break;
    case EngineKind::Fake:
        environment.emplace_back("QUELDA_GNUGO", options_.fakeEnginePath);
        environment.emplace_back("FAKE_GTP_GENMOVE", fakeGenmove_);
        environment.emplace_back("FAKE_GTP_AFTER", std::to_string(fakeAfter_));
        break;
    case EngineKind::GnuGo: environment.emplace_back("QUELDA_GNUGO", options_.gnugoPath); break;
    }
    {
        // Written before the program starts, so it is there however the game ends. The paths in it
        // are absolute because runSoak made the work folder absolute. The inner block closes the
        // file before the child is started.
        std::ofstream how(dir_ / "reproduce.sh");
        how << "cd " << dir_.string() << " && ";
        for (const auto& [name, value] : environment) how << name << "=" << value << " ";
        how << options_.cliPath;
        for (const auto& a : arguments) how << " " << a;
        how << " < transcript.txt\n";
    }

    CliPipe cli(options_.cliPath, arguments, environment, kReplyDeadlineMs);
    if (!cli.started()) return "quelda-cli did not start";

    auto writeTranscript = [&] {
        std::ofstream out(dir_ / "transcript.txt");
        for (const auto& line : transcript_) out << line << '\n';
    };
    // The transcript reaches the disk only here, for a game with a fault; the folder of a game
    // without one is deleted.
    auto failWith = [&](const std::string& what) {
        writeTranscript();
        return what;
    };

    std::string reply;
    if (!ask(cli, "show", reply)) {
        // A start-up record cut inside its count ends the program before any command: that
        // refusal is right, a hang or any other silence is not.
        const std::string f = judgeSilentStart(cli, startRecord_);
        return f.empty() ? "" : failWith(fault(f, "start"));
    }
    if (refusedAtStart(startRecord_))
        return failWith(fault("the start-up record cut inside its count was opened", "start"));
    // With false as the third argument, parse gives a discarded value instead of throwing, and
    // checkShownState reports that as no JSON object.
    Json now = Json::parse(reply, nullptr, false);
    if (std::string f = checkShownState(now); !f.empty()) return failWith(fault(f, "start"));
    if (!startRecord_.empty()) {
        // The file is decoded here too, so a truncated start-up record must show the moves that
        // could be read, at position 0.
        const DecodedRecord decoded = decodeRecord(asBytes(readFile(startRecord_)));
        if (recordOf(now) != decoded.moves || moveCountOf(now) != 0)
            return failWith(fault("the record named at start-up was not opened", "start"));
        pathName_ = startRecord_;
    }

    for (int i = 0; i < commandCount_; ++i) {
        if (chance(0.01)) {
            transcript_.push_back("   ");
            cli.send("   ");   // blank lines get no reply
        }
        const Step step = pickStep(now);
        std::string answer;
        if (!ask(cli, step.line, answer))
            return failWith(fault("no reply: the program hung or ended", step.line));
        ++commands;
        if (!ask(cli, "show", reply)) return failWith(fault("no reply to show", step.line));
        Json after = Json::parse(reply, nullptr, false);
        if (after.is_discarded()) return failWith(fault("show gave no JSON: " + reply, step.line));
        // This must come before judge and the next pickStep, which read the keys and index the
        // planes without checks of their own.
        if (std::string f = checkShownState(after); !f.empty()) return failWith(fault(f, step.line));
        if (std::string f = judge(step, answer, now, after); !f.empty())
            return failWith(fault(f, step.line));
        now = std::move(after);
    }

    transcript_.push_back("quit");
    cli.send("quit");
    const int status = cli.finish();
    // Only a game started with short.dvk may write to standard error, as its record may be
    // incomplete. The text is whole here, because finish has read it to the end.
    const bool startMessage = startRecord_.find("short.dvk") != std::string::npos;
    if (status != 0) return failWith("quelda-cli ended with status " + std::to_string(status) + ": " + cli.errorOutput());
    if (!cli.errorOutput().empty() && !startMessage)
        return failWith("quelda-cli wrote to standard error: " + cli.errorOutput());
    return "";
}

std::string Game::reproduce() const { return "sh " + (dir_ / "reproduce.sh").string(); }

} // namespace

SoakResult runSoak(const SoakOptions& options) {
    SoakResult result;
    // A copy with an absolute work folder: the file paths in the commands and the replay script
    // then do not depend on the current folder. Each Game refers to this copy, which lives until
    // the run ends.
    SoakOptions absolute = options;
    absolute.workDir = fs::absolute(options.workDir).lexically_normal().string();
    fs::create_directories(absolute.workDir);
    for (int g = options.firstGame; g < options.firstGame + options.games; ++g) {
        Game game(absolute, g);
        const std::string what = game.play();
        result.commands += game.commands;
        result.movesPlaced += game.movesPlaced;
        result.engineTurns += game.engineTurns;
        ++result.games;
        if (!what.empty()) {
            // The first fault ends the run before discardFiles, so the game's folder stays for the
            // replay. The game and its commands are already in the totals.
            result.faults.push_back({g, what, game.reproduce()});
            break;
        }
        game.discardFiles();
        // Progress is optional, so a null stream is skipped; otherwise a line comes after each
        // hundred games.
        if (options.progress && (result.games % 100 == 0))
            *options.progress << result.games << " games, " << result.commands << " commands, "
                              << result.movesPlaced << " moves placed" << std::endl;
    }
    return result;
}

} // namespace quelda::soak

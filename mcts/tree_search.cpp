#include "mcts/tree_search.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "mcts/ladder.h"
#include "mcts/playout.h"
#include "mcts/shapes.h"
#include "mcts/string_reading.h"

namespace quelda::mcts {

namespace {

// Priors as (visits, wins) added to a child when it is made: every move starts even, and the
// knowledge adds wins (or losses).
constexpr double kPriorEven = 10;
constexpr double kPriorCaptureOne = 15;
constexpr double kPriorCaptureMany = 40;
constexpr double kPriorRescue = 15;
constexpr double kPriorSelfAtari = 10;
constexpr double kPriorNearLast[3] = {0, 10, 5};   // by distance 1 or 2 from the last move
constexpr double kPriorShape = 10;
// A ladder: an atari that a ladder follows up is worth a capture; running from one, nothing.
constexpr double kPriorLadderAtari = 15;
// Each stone of the mover's strings in atari that a move leaves there although it could be saved
// (up to four stones' worth).
constexpr double kPriorLeftInAtari = 5;
// Into an empty area (no stone within two lines' box) on the first or second line from the edge.
constexpr double kPriorEmptyEdge[3] = {0, 20, 12};
// The pass where it does not end the game: a little below even, so that it is tried once the
// other moves look worse than that.
constexpr double kPriorPassWins = 0.35;
// A playout's margin weighs this much of its result, the win the rest: among moves that win as
// often, the larger margin is preferred.
constexpr double kMarginShare = 0.1;
// The margin's scale, in points per point of the board: a margin that large gets 0.88 of the share.
constexpr double kMarginScale = 1.0 / 8;
// A leaf gets its children once this many playouts have gone through it: most pass once only.
constexpr int kExpandAfter = 4;
// Where RAVE and the move's own statistics weigh the same.
constexpr double kRaveEquivalence = 3500;
constexpr int kMaxNodes = 1 << 21;
// How often (in playouts) a thread looks at the clock and at whether its leader can be caught.
constexpr int kCheckEvery = 8;

struct Node {
    SearchMove move;
    int player = 0;       // who played the move leading here
    int firstChild = -1;
    int childCount = 0;
    bool expanded = false;
    int playouts = 0;     // visits by playouts, the priors left out
    double visits = 0, wins = 0;
    double raveVisits = 0, raveWins = 0;
};

} // namespace

// One thread's tree; node 0 is the root.
class Tree {
public:
    explicit Tree(int rootPlayer) {
        nodes.reserve(4096);
        Node top;
        top.player = -rootPlayer;
        nodes.push_back(top);
    }
    std::vector<Node> nodes;
};

namespace {

int cellOf(MovePoint p) { return p.column * kGridSize + p.row; }

// 1 for an orthogonal neighbour, 2 for a diagonal one or a one-point jump.
int distance(MovePoint a, MovePoint b) { return std::abs(a.column - b.column) + std::abs(a.row - b.row); }

bool isNeighbourOfEight(MovePoint a, MovePoint b) {
    return std::max(std::abs(a.column - b.column), std::abs(a.row - b.row)) == 1;
}

// The line from the edge, 1 on the edge itself.
int lineOf(MovePoint p, int size) {
    return std::min({p.column, p.row, size + 1 - p.column, size + 1 - p.row});
}

// No stone of any kind in the 5 x 5 box around `p`.
bool inEmptyArea(const SearchPosition& position, MovePoint p) {
    for (int dc = -2; dc <= 2; ++dc)
        for (int dr = -2; dr <= 2; ++dr) {
            const int code = position.baseAt({p.column + dc, p.row + dr});
            if (code != 0 && code != kRim) return false;
        }
    return true;
}

// What the mover's strings in atari ask of every move: the stones it could save by extending
// (where the extension gains liberties and no ladder takes it).
struct StringsInAtari {
    int savable = 0;
};

StringsInAtari stringsInAtari(const SearchPosition& position, int player) {
    StringsInAtari found;
    std::vector<int> anchors;
    const int n = position.boardSize();
    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r) {
            if (position.baseAt({c, r}) != player) continue;
            const StringReading string = readString(position, {c, r}, 2);
            if (string.liberties != 1 || std::find(anchors.begin(), anchors.end(), string.anchor) != anchors.end())
                continue;
            anchors.push_back(string.anchor);
            if (readTactics(position, string.liberty, player).selfAtari) continue;
            if (ladderTakes(position, {c, r})) continue;
            found.savable += string.size;
        }
    return found;
}

// The node the record's entries from `at` on lead to from `index`, or -1 when the tree does not
// hold that path. A point at a mystic turn may be a child twice (with and without the change):
// the path whose end is `target` is the one played.
int descend(const Tree& tree, const SearchPosition& position, const std::vector<MovePoint>& entries,
            size_t at, int index, uint64_t target) {
    if (at == entries.size()) return position.hash() == target ? index : -1;
    const Node& node = tree.nodes[static_cast<size_t>(index)];
    const MovePoint entry = entries[at];
    const bool pass = !isOnBoard(position.boardSize(), entry.column, entry.row);
    for (int i = node.firstChild; node.expanded && i < node.firstChild + node.childCount; ++i) {
        const SearchMove& move = tree.nodes[static_cast<size_t>(i)].move;
        if (pass ? move.kind != SearchMove::Kind::Pass
                 : move.kind != SearchMove::Kind::Point || move.point != entry)
            continue;
        SearchPosition next = position;
        next.play(move);
        const int found = descend(tree, next, entries, at + 1, i, target);
        if (found >= 0) return found;
    }
    return -1;
}

// The subtree under `index` becomes the whole tree, `index` its root; children stay side by side.
void keepSubtree(Tree& tree, int index) {
    std::vector<Node> kept;
    kept.reserve(tree.nodes.size());
    kept.push_back(tree.nodes[static_cast<size_t>(index)]);
    for (size_t k = 0; k < kept.size(); ++k) {
        const int first = kept[k].firstChild;
        const int count = kept[k].childCount;
        if (count == 0) continue;
        kept[k].firstChild = static_cast<int>(kept.size());
        for (int i = first; i < first + count; ++i) kept.push_back(tree.nodes[static_cast<size_t>(i)]);
    }
    tree.nodes = std::move(kept);
}

class Search {
public:
    Search(Tree& tree, const SearchPosition& root, std::optional<MovePoint> last,
           const SearchLimits& limits, int maxPlayouts, uint64_t seed)
        : nodes_(tree.nodes), root_(root), rootLast_(last), limits_(limits),
          maxPlayouts_(maxPlayouts), rng_(seed) {
        const int n = root.boardSize();
        maxPlayoutMoves_ = 3 * n * n;
    }

    // The playouts run.
    int run() {
        if (!nodes_[0].expanded) expand(0, root_, rootLast_);
        if (nodes_[0].childCount == 0) return 0;
        const auto start = std::chrono::steady_clock::now();
        int playouts = 0;
        while (playouts < maxPlayouts_ && !stopped()) {
            if (!simulate()) break;
            ++playouts;
            if (playouts % kCheckEvery == 0 && settled(playouts, start)) break;
        }
        return playouts;
    }

private:
    bool stopped() const { return limits_.stop && limits_.stop->load(std::memory_order_relaxed); }

    // The time is up, or the most visited move keeps its lead whatever the playouts left do.
    bool settled(int playouts, std::chrono::steady_clock::time_point start) const {
        const auto now = std::chrono::steady_clock::now();
        if (now >= limits_.deadline) return true;
        double left = maxPlayouts_ - playouts;
        if (limits_.deadline != std::chrono::steady_clock::time_point::max()) {
            const double spent = std::chrono::duration<double>(now - start).count();
            const double remaining = std::chrono::duration<double>(limits_.deadline - now).count();
            if (spent > 0) left = std::min(left, playouts / spent * remaining);
        }
        int first = 0, second = 0;
        const Node& top = nodes_[0];
        for (int i = top.firstChild; i < top.firstChild + top.childCount; ++i) {
            const int visits = nodes_[static_cast<size_t>(i)].playouts;
            if (visits > first) {
                second = first;
                first = visits;
            } else if (visits > second) {
                second = visits;
            }
        }
        return first - second > left;
    }

    void expand(int index, const SearchPosition& position, std::optional<MovePoint> last) {
        nodes_[index].expanded = true;
        if (position.consecutivePasses() >= 2 || nodes_.size() >= kMaxNodes) return;
        moves_.clear();
        position.legalMoves(moves_);
        const int player = position.playerToMove();
        const StringsInAtari inAtari = stringsInAtari(position, player);
        const int first = static_cast<int>(nodes_.size());
        for (const SearchMove& move : moves_) {
            if (!move.change && position.isOwnEye(move.point)) continue;
            Node child;
            child.move = move;
            child.player = player;
            prior(child, position, last, inAtari, limits_.shapes);
            nodes_.push_back(child);
        }
        // The pass is always a choice: it ends the game after the other side's pass, and it is
        // the move to make when every other loses points.
        Node pass;
        pass.move = SearchMove::pass();
        pass.player = player;
        pass.visits = kPriorEven;
        pass.wins = kPriorEven * kPriorPassWins;
        if (position.consecutivePasses() == 1) {
            // Its result is known: the count as the board stands.
            const AreaCount count = position.score();
            const double black = blackValue(count.black - count.white - limits_.komi);
            pass.wins = kPriorEven * (player == kBlack ? black : 1 - black);
        }
        nodes_.push_back(pass);
        nodes_[index].firstChild = first;
        nodes_[index].childCount = static_cast<int>(nodes_.size()) - first;
    }

    static void prior(Node& child, const SearchPosition& position, std::optional<MovePoint> last,
                      const StringsInAtari& inAtari, bool shapes) {
        child.visits = kPriorEven;
        child.wins = kPriorEven / 2;
        const MovePoint p = child.move.point;
        const PointTactics tactics = readTactics(position, p, child.player);
        const double capture = tactics.captures == 0  ? 0
                               : tactics.captures == 1 ? kPriorCaptureOne
                                                       : kPriorCaptureMany;
        // An extension out of atari into a ladder saves nothing.
        const bool rescues = tactics.rescued > 0 && !tactics.selfAtari && !escapesIntoLadder(position, p, child.player);
        double bonus = capture + (rescues ? kPriorRescue : 0);
        // A mystic stone is nobody's until attributed: only one's own stone starts a ladder.
        const bool ownStone = child.move.change || position.sideToMove() == child.player;
        if (ownStone && tactics.captures == 0 && atariStartsLadder(position, p, child.player)) bonus += kPriorLadderAtari;
        child.visits += bonus;
        child.wins += bonus;
        if (tactics.selfAtari) child.visits += kPriorSelfAtari;
        if (inAtari.savable > 0 && !rescues && tactics.captures == 0)
            child.visits += kPriorLeftInAtari * std::min(inAtari.savable, 4);
        const int line = lineOf(p, position.boardSize());
        if (line <= 2 && inEmptyArea(position, p)) child.visits += kPriorEmptyEdge[line];
        if (last) {
            const int d = distance(*last, p);
            if (d <= 2) {
                child.visits += kPriorNearLast[d];
                child.wins += kPriorNearLast[d];
            }
            // A shape answers the last move, as in the playouts: far from it, a shape would
            // weigh as much as a large capture.
            if (shapes && isNeighbourOfEight(*last, p) && !tactics.selfAtari && isShapePoint(position, p)) {
                child.visits += kPriorShape;
                child.wins += kPriorShape;
            }
        }
    }

    // Whether every string of the mover in atari next to `p` is taken by a ladder all the same.
    static bool escapesIntoLadder(const SearchPosition& position, MovePoint p, int player) {
        MovePoint around[4];
        neighbours(p, around);
        for (const MovePoint n : around)
            if (position.baseAt(n) == player && readString(position, n, 2).liberties == 1 && !ladderTakes(position, n))
                return false;
        return true;
    }

    // The child of the best value; ties drawn at random (the scan order would favour the
    // board's first columns).
    int select(int index) {
        const Node& node = nodes_[index];
        int best = node.firstChild;
        double bestValue = -1;
        int ties = 0;
        for (int i = node.firstChild; i < node.firstChild + node.childCount; ++i) {
            const Node& c = nodes_[i];
            const double own = c.wins / c.visits;
            double value = own;
            if (c.raveVisits > 0) {
                const double beta =
                    c.raveVisits / (c.raveVisits + c.visits + c.visits * c.raveVisits / kRaveEquivalence);
                value = (1 - beta) * own + beta * (c.raveWins / c.raveVisits);
            }
            if (value > bestValue) {
                bestValue = value;
                best = i;
                ties = 1;
            } else if (value == bestValue && static_cast<uint64_t>(rng_()) % static_cast<uint64_t>(++ties) == 0) {
                best = i;
            }
        }
        return best;
    }

    // One descent, one playout, one update; false when stopped on the way.
    bool simulate() {
        SearchPosition position = root_;
        std::optional<MovePoint> last = rootLast_;
        path_.clear();
        played_.clear();
        path_.push_back(0);
        int index = 0;
        for (;;) {
            Node& node = nodes_[index];
            if (!node.expanded) {
                if (node.playouts < kExpandAfter) break;
                expand(index, position, last);
            }
            if (nodes_[index].childCount == 0) break;
            index = select(index);
            const SearchMove move = nodes_[index].move;
            position.play(move);
            path_.push_back(index);
            if (move.kind == SearchMove::Kind::Point) {
                played_.push_back({move.point, nodes_[index].player});
                last = move.point;
            } else {
                last.reset();
            }
        }
        if (!playOut(position, last, maxPlayoutMoves_, rng_, played_, limits_.stop, limits_.shapes)) return false;
        const AreaCount count = position.score();
        update(blackValue(count.black - count.white - limits_.komi));
        return true;
    }

    // The playout's result for black: the win, with a small share for the margin.
    double blackValue(double margin) const {
        const double win = margin > 0 ? 1 : margin < 0 ? 0 : 0.5;
        const int n = root_.boardSize();
        const double scaled = std::tanh(margin / (kMarginScale * n * n));
        return (1 - kMarginShare) * win + kMarginShare * (0.5 + 0.5 * scaled);
    }

    void update(double black) {
        // Who played each point first in this simulation, for the all-moves-as-first statistics.
        firstPlayer_.assign(kGridSize * kGridSize, 0);
        for (const PlayedPoint& p : played_) {
            int& first = firstPlayer_[cellOf(p.point)];
            if (first == 0) first = p.player;
        }
        for (const int index : path_) {
            Node& node = nodes_[index];
            node.visits += 1;
            node.wins += node.player == kBlack ? black : 1 - black;
            ++node.playouts;
            for (int i = node.firstChild; node.expanded && i < node.firstChild + node.childCount; ++i) {
                Node& child = nodes_[i];
                if (child.move.kind != SearchMove::Kind::Point) continue;
                if (firstPlayer_[cellOf(child.move.point)] != child.player) continue;
                child.raveVisits += 1;
                child.raveWins += child.player == kBlack ? black : 1 - black;
            }
        }
    }

    std::vector<Node>& nodes_;
    const SearchPosition& root_;
    std::optional<MovePoint> rootLast_;
    const SearchLimits& limits_;
    int maxPlayouts_;
    Rng rng_;
    int maxPlayoutMoves_;
    std::vector<SearchMove> moves_;
    std::vector<int> path_;
    std::vector<PlayedPoint> played_;
    std::vector<int> firstPlayer_;
};

// The root's children of every tree, summed move by move, most visited first (the first
// tree's order among equals).
std::vector<RankedMove> summedRoots(const std::vector<std::unique_ptr<Tree>>& trees) {
    struct Sum {
        SearchMove move;
        int playouts = 0;
        double visits = 0, wins = 0;
    };
    std::vector<Sum> sums;
    for (const auto& tree : trees) {
        const Node& top = tree->nodes[0];
        for (int i = top.firstChild; i < top.firstChild + top.childCount; ++i) {
            const Node& child = tree->nodes[static_cast<size_t>(i)];
            auto it = std::find_if(sums.begin(), sums.end(), [&](const Sum& s) { return s.move == child.move; });
            if (it == sums.end()) it = sums.insert(sums.end(), Sum{child.move});
            it->playouts += child.playouts;
            it->visits += child.visits;
            it->wins += child.wins;
        }
    }
    std::vector<RankedMove> moves;
    for (const Sum& s : sums) moves.push_back({s.move, s.playouts, s.visits > 0 ? s.wins / s.visits : 0});
    std::stable_sort(moves.begin(), moves.end(),
                     [](const RankedMove& a, const RankedMove& b) { return a.visits > b.visits; });
    return moves;
}

} // namespace

int searchThreads(int threads) {
    if (threads > 0) return threads;
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

KeptTrees::KeptTrees() = default;
KeptTrees::~KeptTrees() = default;

void KeptTrees::clear() {
    trees_.clear();
    root_.reset();
}

int KeptTrees::rootVisits() const { return trees_.empty() ? 0 : trees_.front()->nodes[0].playouts; }

SearchResult searchMoves(const SearchPosition& root, std::optional<MovePoint> lastMove,
                         const std::vector<MovePoint>& sincePlayed, const SearchLimits& limits,
                         uint64_t seed, KeptTrees* kept) {
    const int threadCount = searchThreads(limits.threads);
    std::vector<std::unique_ptr<Tree>> trees(static_cast<size_t>(threadCount));
    // Each thread searches on under the moves played since, where its tree holds them.
    if (kept && kept->root_ && kept->komi_ == limits.komi && kept->shapes_ == limits.shapes &&
        kept->root_->boardSize() == root.boardSize()) {
        const uint64_t target = root.hash();
        for (size_t i = 0; i < trees.size() && i < kept->trees_.size(); ++i) {
            const int index = descend(*kept->trees_[i], *kept->root_, sincePlayed, 0, 0, target);
            if (index < 0) continue;
            keepSubtree(*kept->trees_[i], index);
            trees[i] = std::move(kept->trees_[i]);
        }
    }
    for (auto& tree : trees)
        if (!tree) tree = std::make_unique<Tree>(root.playerToMove());

    // Seeds and playout shares fixed by the thread's number: a capped search is the same each run.
    std::vector<int> playouts(trees.size(), 0);
    const auto runThread = [&](size_t i) {
        const int n = threadCount;
        const int share = limits.maxPlayouts == INT_MAX
                              ? INT_MAX
                              : limits.maxPlayouts / n + (static_cast<int>(i) < limits.maxPlayouts % n ? 1 : 0);
        const uint64_t threadSeed = seed + 0x9e3779b97f4a7c15ULL * i;
        playouts[i] = Search(*trees[i], root, lastMove, limits, share, threadSeed).run();
    };
    std::vector<std::thread> helpers;
    for (size_t i = 1; i < trees.size(); ++i) helpers.emplace_back(runThread, i);
    runThread(0);
    for (std::thread& helper : helpers) helper.join();

    SearchResult result;
    for (const int p : playouts) result.playouts += p;
    result.moves = summedRoots(trees);
    if (result.moves.empty()) result.moves.push_back({SearchMove::pass(), 0, 0});
    if (kept) {
        kept->trees_ = std::move(trees);
        kept->root_ = root;
        kept->komi_ = limits.komi;
        kept->shapes_ = limits.shapes;
    }
    return result;
}

} // namespace quelda::mcts

#include "mcts/tree_search.h"

#include <algorithm>
#include <cmath>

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
// Where RAVE and the move's own statistics weigh the same.
constexpr double kRaveEquivalence = 3500;
constexpr int kMaxNodes = 1 << 21;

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

int cellOf(MovePoint p) { return p.column * kGridSize + p.row; }

int distance(MovePoint a, MovePoint b) {
    const int dc = std::abs(a.column - b.column), dr = std::abs(a.row - b.row);
    return dc + dr + std::max(dc, dr);   // 2 for a diagonal neighbour, 3 for a knight's move
}

class Search {
public:
    Search(const SearchPosition& root, std::optional<MovePoint> last, const SearchLimits& limits,
           uint64_t seed)
        : root_(root), rootLast_(last), limits_(limits), rng_(seed) {
        const int n = root.boardSize();
        maxPlayoutMoves_ = 3 * n * n;
        nodes_.reserve(4096);
        Node top;
        top.player = -root.playerToMove();
        nodes_.push_back(top);
    }

    SearchResult run() {
        SearchResult result;
        expand(0, root_, rootLast_);
        if (nodes_[0].childCount == 0) {
            result.moves.push_back({SearchMove::pass(), 0, 0});
            return result;
        }
        while (result.playouts < limits_.maxPlayouts && !stopped()) {
            if (!simulate()) break;
            ++result.playouts;
            if ((result.playouts & 7) == 0 && std::chrono::steady_clock::now() >= limits_.deadline)
                break;
        }
        const Node& top = nodes_[0];
        for (int i = 0; i < top.childCount; ++i) {
            const Node& child = nodes_[top.firstChild + i];
            result.moves.push_back({child.move, child.playouts, child.wins / child.visits});
        }
        std::stable_sort(result.moves.begin(), result.moves.end(),
                         [](const RankedMove& a, const RankedMove& b) { return a.visits > b.visits; });
        return result;
    }

private:
    bool stopped() const { return limits_.stop && limits_.stop->load(std::memory_order_relaxed); }

    void expand(int index, const SearchPosition& position, std::optional<MovePoint> last) {
        nodes_[index].expanded = true;
        if (position.consecutivePasses() >= 2 || nodes_.size() >= kMaxNodes) return;
        moves_.clear();
        position.legalMoves(moves_);
        const int player = position.playerToMove();
        const int first = static_cast<int>(nodes_.size());
        for (const SearchMove& move : moves_) {
            if (!move.change && position.isOwnEye(move.point)) continue;
            Node child;
            child.move = move;
            child.player = player;
            prior(child, position, last, limits_.shapes);
            nodes_.push_back(child);
        }
        // The pass is a choice where it ends the game, or where nothing else is left.
        if (position.consecutivePasses() == 1 || static_cast<int>(nodes_.size()) == first) {
            Node pass;
            pass.move = SearchMove::pass();
            pass.player = player;
            pass.visits = kPriorEven;
            pass.wins = kPriorEven / 2;
            nodes_.push_back(pass);
        }
        nodes_[index].firstChild = first;
        nodes_[index].childCount = static_cast<int>(nodes_.size()) - first;
    }

    static void prior(Node& child, const SearchPosition& position, std::optional<MovePoint> last, bool shapes) {
        child.visits = kPriorEven;
        child.wins = kPriorEven / 2;
        const PointTactics tactics = readTactics(position, child.move.point, child.player);
        const double capture = tactics.captures == 0  ? 0
                               : tactics.captures == 1 ? kPriorCaptureOne
                                                       : kPriorCaptureMany;
        const double bonus = capture + (tactics.rescued > 0 ? kPriorRescue : 0);
        child.visits += bonus;
        child.wins += bonus;
        if (tactics.selfAtari) child.visits += kPriorSelfAtari;
        if (last) {
            const int d = distance(*last, child.move.point);
            if (d <= 2) {
                child.visits += kPriorNearLast[d];
                child.wins += kPriorNearLast[d];
                // A shape answers the last move, as in the playouts: far from it, a shape would
                // weigh as much as a large capture.
                if (shapes && !tactics.selfAtari && isShapePoint(position, child.move.point)) {
                    child.visits += kPriorShape;
                    child.wins += kPriorShape;
                }
            }
        }
    }

    int select(int index) const {
        const Node& node = nodes_[index];
        int best = node.firstChild;
        double bestValue = -1;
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
                // A leaf is expanded on its second visit: most playouts pass a node only once.
                if (node.playouts < 1) break;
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
        const double margin = count.black - count.white - limits_.komi;
        const int winner = margin > 0 ? 1 : margin < 0 ? -1 : 0;
        update(winner);
        return true;
    }

    void update(int winner) {
        // Who played each point first in this simulation, for the all-moves-as-first statistics.
        firstPlayer_.assign(kGridSize * kGridSize, 0);
        for (const PlayedPoint& p : played_) {
            int& first = firstPlayer_[cellOf(p.point)];
            if (first == 0) first = p.player;
        }
        for (const int index : path_) {
            Node& node = nodes_[index];
            node.visits += 1;
            node.wins += winner == node.player ? 1 : winner == 0 ? 0.5 : 0;
            ++node.playouts;
            for (int i = node.firstChild; node.expanded && i < node.firstChild + node.childCount; ++i) {
                Node& child = nodes_[i];
                if (child.move.kind != SearchMove::Kind::Point) continue;
                if (firstPlayer_[cellOf(child.move.point)] != child.player) continue;
                child.raveVisits += 1;
                child.raveWins += winner == child.player ? 1 : winner == 0 ? 0.5 : 0;
            }
        }
    }

    const SearchPosition& root_;
    std::optional<MovePoint> rootLast_;
    SearchLimits limits_;
    Rng rng_;
    int maxPlayoutMoves_;
    std::vector<Node> nodes_;
    std::vector<SearchMove> moves_;
    std::vector<int> path_;
    std::vector<PlayedPoint> played_;
    std::vector<int> firstPlayer_;
};

} // namespace

SearchResult searchMoves(const SearchPosition& root, std::optional<MovePoint> lastMove,
                         const SearchLimits& limits, uint64_t seed) {
    return Search(root, lastMove, limits, seed).run();
}

} // namespace quelda::mcts

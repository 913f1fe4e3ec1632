// The built-in opponent's answer to a pass: a pass where the board is settled and the count does
// not lose, a move where much of the board still belongs to nobody. Seeded, bounded by playouts.

#include <gtest/gtest.h>

#include "mcts/proposal_choice.h"
#include "tests/support/diagram.h"

namespace quelda::test {
namespace {

TEST(ProposalChoice, AnswersAPassWithAPassOnlyOnASettledBoardThatItDoesNotLose) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        Proposal::Kind answer;
    };
    const Case cases[] = {
        {"settled, white ahead",
         {"XXXXOOOOO", "X.XXO.O.O", "XXXXOO..O", "XXXXOOOOO", "X.XXO.O.O", "XXXXOOOOO", "XXXXOOOOO",
          "X.XXO.O.O", "XXXXOOOOO"},
         Proposal::Kind::Pass},
        {"a few stones, the count even",
         {".........", ".........", "..X...O..", ".........", "....X....", ".........", "..O...X..",
          ".........", "....O...."},
         Proposal::Kind::Point},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProposalRequest request;
        // Black's pass was the first move: white answers it.
        request.game = fromDiagram(c.rows, 1);
        request.time = std::chrono::minutes(10);   // the playouts bound it
        request.playoutLimit = 400;
        request.seed = 3;
        request.threads = 1;
        const std::atomic<bool> stop{false};
        EXPECT_EQ(chooseProposal(request, stop).kind, c.answer);
    }
}

} // namespace
} // namespace quelda::test

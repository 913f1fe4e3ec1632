/*
 * Answers clicks with the two-player flow alone and refuses the mode switch. It defines the same
 * makeEngineSeat as the engine-backed seat, so a program can link only one of the two.
 */
#include "engine_seat.h"

namespace quelda::cli {

namespace {

class NoEngineSeat : public EngineSeat {
public:
    NoEngineSeat(GameModel& game, ViewFlags& flags, int& boardInputEnabled)
        : game_(game), flags_(flags), boardInputEnabled_(boardInputEnabled) {}

    ClickVerdict click(int column, int row) override {
        return humanClick(game_, flags_, boardInputEnabled_, column, row);
    }
    bool switchPlayMode() override { return false; }
    void shutDown() override {}

private:
    GameModel& game_;
    ViewFlags& flags_;
    int& boardInputEnabled_;
};

} // namespace

std::unique_ptr<EngineSeat> makeEngineSeat(GameModel& game, ViewFlags& flags,
                                           int& boardInputEnabled,
                                           std::vector<std::string>& shown) {
    (void)shown;
    // The seat is not given `shown`, so its clicks add no messages there.
    return std::make_unique<NoEngineSeat>(game, flags, boardInputEnabled);
}

} // namespace quelda::cli

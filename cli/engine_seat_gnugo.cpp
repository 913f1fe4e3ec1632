/*
 * Routes the session's clicks, mode switches and shutdown to one engine bridge that the seat owns.
 * Clicks reach it through playClick, the other two directly; texts it reports land in the caller's
 * vector by way of the collector.
 */
#include "engine_bridge.h"
#include "engine_seat.h"
#include "play_click.h"

namespace quelda::cli {

namespace {

class MessageCollector : public EngineListener {
public:
    explicit MessageCollector(std::vector<std::string>& shown) : shown_(shown) {}
    void showMessage(const std::string& caption, const std::string& text) override {
        (void)caption;
        shown_.push_back(text);
    }

private:
    // Held by reference, so the caller's vector must outlive the seat.
    std::vector<std::string>& shown_;
};

class GnuGoSeat : public EngineSeat {
public:
    GnuGoSeat(GameModel& game, ViewFlags& flags, int& boardInputEnabled,
              std::vector<std::string>& shown)
        : game_(game),
          flags_(flags),
          boardInputEnabled_(boardInputEnabled),
          collector_(shown),
          bridge_(game, flags, boardInputEnabled, collector_) {}

    ClickVerdict click(int column, int row) override {
        return playClick(game_, flags_, boardInputEnabled_, &bridge_, column, row);
    }
    bool switchPlayMode() override {
        bridge_.onSwitchPlayMode();
        // Tells that an engine is present, not which mode is now on.
        return true;
    }
    void shutDown() override { bridge_.onViewDestroy(); }

private:
    GameModel& game_;
    ViewFlags& flags_;
    int& boardInputEnabled_;
    MessageCollector collector_;
    // Declared after collector_, so the listener is built before the bridge and destroyed after
    // it.
    EngineBridge bridge_;
};

} // namespace

std::unique_ptr<EngineSeat> makeEngineSeat(GameModel& game, ViewFlags& flags,
                                           int& boardInputEnabled,
                                           std::vector<std::string>& shown) {
    return std::make_unique<GnuGoSeat>(game, flags, boardInputEnabled, shown);
}

} // namespace quelda::cli

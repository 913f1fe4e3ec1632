#include "engine_bridge.h"

#include <algorithm>
#include <vector>

#include "engine_messages.h"
#include "gtp_reply.h"
#include "gtp_vertex.h"

namespace quelda {

namespace {

bool allNeighboursOccupied(const BoardPlane& base, MovePoint p) {
    for (const MovePoint n : neighboursOf(p))   // left, right, up, down
        if (base.at(n) == kEmpty) return false;
    return true;
}

bool isMysticEnding(int d) { return d == 9 || d == 0; }

} // namespace

EngineBridge::EngineBridge(GameModel& game, ViewFlags& flags, int& boardInputEnabled,
                           EngineListener& listener)
    : game_(game),
      flags_(flags),
      boardInputEnabled_(boardInputEnabled),
      listener_(listener),
      random_(std::random_device{}()) {}

EngineBridge::~EngineBridge() { stopEngine(); }

bool EngineBridge::engineRunning() const { return client_.isRunning(); }

qint64 EngineBridge::engineProcessId() const { return client_.processId(); }

void EngineBridge::onSwitchPlayMode() {
    if (inTurn_) return;   // only reachable through a pump that lets commands in
    ++modeToggleCount_;
    flags_.playMode = (modeToggleCount_ % 2 == 1) ? kPlayHumanVsMachine : kPlayHumanVsHuman;
    boardInputEnabled_ = 1;
    flags_.acceptClicks = 1;
    if (flags_.playMode == kPlayHumanVsMachine)
        startEngine();
    else
        stopEngine();
}

void EngineBridge::onViewDestroy() {
    if (boardInputEnabled_ == 1 && flags_.playMode == kPlayHumanVsMachine) boardInputEnabled_ = 0;
    stopEngine();
}

bool EngineBridge::startEngine() {
    engineBoardSize_ = game_.boardSize;
    const QString program =
        program_.empty() ? GtpClient::defaultProgram() : QString::fromStdString(program_);
    if (!client_.start(program)) {
        boardInputEnabled_ = 0;
        listener_.showMessage(engine_msg::kStartCaption, engine_msg::kLoadFailed);
        return false;
    }
    // The engine starts from an empty board of its size, whatever the program's board shows.
    // The replies say nothing the program needs.
    exchangeFailed_ = false;
    exchange("boardsize " + std::to_string(engineBoardSize_) + "\n");
    exchange("clear_board\n");
    return true;
}

void EngineBridge::stopEngine() { client_.stop(); }

bool EngineBridge::exchange(const std::string& command, std::string* reply) {
    if (exchangeFailed_) return false;
    if (!client_.sendLine(command)) {
        exchangeFailed_ = true;
        showPipeMessage(engine_msg::kWriteFailed);
        return false;
    }
    auto answer = client_.readReply();
    if (!answer) {
        exchangeFailed_ = true;
        showPipeMessage(engine_msg::kReadFailed);
        return false;
    }
    if (reply) *reply = std::move(*answer);
    return true;
}

void EngineBridge::showPipeMessage(const char* text) {
    listener_.showMessage(engine_msg::kPipeCaption, text);
}

void EngineBridge::playEngineTurn(int column, int row) {
    if (inTurn_) return;
    inTurn_ = true;
    exchangeFailed_ = false;
    // The human's stone is shown before the engine starts thinking.
    listener_.positionChanged();
    listener_.engineBusy(true);

    // The turn, whichever way it ends; afterwards the board is the human's again.
    [&] {
        // The engine hears every human move as black's, whatever stone the cycle made of it.
        // A point off the engine's board (the board size changed) cannot be told to it.
        const std::string humanVertex = toVertex(column, row, engineBoardSize_);
        if (!humanVertex.empty() && !exchange("play black " + humanVertex + "\n")) return;

        std::string reply;
        if (!exchange("genmove white\n", &reply)) return;

        const GenmoveAnswer answer = readGenmoveAnswer(reply, engineBoardSize_);
        if (answer.kind == GenmoveAnswer::Kind::NoAnswer) {
            showPipeMessage(engine_msg::kReplyEmpty);
            enginePasses();
            return;
        }
        if (answer.kind == GenmoveAnswer::Kind::Pass) {
            showPipeMessage(engine_msg::kEnginePasses);
            enginePasses();
            return;
        }
        if (answer.kind == GenmoveAnswer::Kind::Point && !refusesEnginePoint(answer.point)) {
            placeEngineMove(answer.point);
            return;
        }

        // Refused (or no readable point): the engine takes its move back, the program plays a
        // random legal point for it, and the engine's board ends the turn without a white stone.
        exchange("undo\n");
        bool found = false;
        const MovePoint substitute = pickRandomPoint(&found);
        if (!found) {
            showPipeMessage(engine_msg::kEnginePasses);
            enginePasses();
            return;
        }
        placeEngineMove(substitute);
        const std::string vertex = toVertex(substitute.column, substitute.row, engineBoardSize_);
        if (!vertex.empty() && exchange("play white " + vertex + "\n")) exchange("undo\n");
    }();

    flags_.acceptClicks = 1;
    listener_.engineBusy(false);
    inTurn_ = false;
}

bool EngineBridge::refusesEnginePoint(MovePoint p) {
    if (!game_.isBoardPoint(p) || game_.holoBoard.at(p) != kEmpty) return true;
    const int n = game_.moveCount + 1;
    const int side = sideCode(n);
    const int d = n % 10;
    // In this order; the first that holds ends the check, so the later tests (and their effect
    // on the string lists) only run when the earlier ones passed.
    if (side == kBlack || side == kWhite) {
        if (allNeighboursOccupied(game_.baseBoard, p) && game_.isSuicide(side, p.column, p.row))
            return true;
        if (game_.isKo(p.column, p.row)) return true;
    }
    if (isMysticEnding(d) &&
        (game_.isOpponentEye(d, p.column, p.row) || game_.isOpponentTigerMouth(d, p.column, p.row)))
        return true;
    // The conditional change is not consulted: the engine never asks for it.
    if (side == 2 &&
        (game_.isTighteningCapture(p.column, p.row) || game_.isAttributeChangeCapture(p.column, p.row)))
        return true;
    return false;
}

bool EngineBridge::acceptsSubstitute(MovePoint p) {
    if (game_.displayBoard.at(p) != kEmpty) return false;
    const int n = game_.moveCount + 1;
    const int side = sideCode(n);
    const int d = n % 10;
    if (side == kBlack || side == kWhite) {
        if (allNeighboursOccupied(game_.baseBoard, p) && game_.isSuicide(side, p.column, p.row))
            return false;
        if (game_.isKo(p.column, p.row)) return false;
    }
    if (side == 2 && game_.isTighteningCapture(p.column, p.row)) return false;
    if (isMysticEnding(d) &&
        (game_.isOpponentEye(d, p.column, p.row) || game_.isOpponentTigerMouth(d, p.column, p.row)))
        return false;
    // Last, as it is the costliest: a substitute must be a legal move, and a mystic stone that
    // captures through the attribution is not.
    if (side == 2 && game_.isAttributeChangeCapture(p.column, p.row)) return false;
    return true;
}

MovePoint EngineBridge::pickRandomPoint(bool* found) {
    std::vector<MovePoint> points;
    const int n = game_.boardSize;
    points.reserve(static_cast<size_t>(n * n));
    for (int column = 1; column <= n; ++column)
        for (int row = 1; row <= n; ++row) points.push_back({column, row});
    std::shuffle(points.begin(), points.end(), random_);

    for (const MovePoint p : points) {
        if (acceptsSubstitute(p)) {
            if (found) *found = true;
            return p;
        }
    }
    if (found) *found = false;
    return {};
}

void EngineBridge::placeEngineMove(MovePoint p) {
    game_.placeMove(p.column, p.row, flags_.conditionalChangeMode);
    listener_.positionChanged();
    // As after a human move: a move ending in 8 or 9 decides the next side's conditional change.
    postMoveStep(game_, p.column, p.row);
}

void EngineBridge::enginePasses() {
    game_.onPass();
    listener_.positionChanged();
}

} // namespace quelda

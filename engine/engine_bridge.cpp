#include "engine_bridge.h"

#include <algorithm>
#include <vector>

#include "gtp_reply.h"
#include "gtp_vertex.h"
#include "move_flow.h"

namespace quelda {

EngineBridge::EngineBridge(GameModel& game, EngineListener& listener)
    : game_(game), listener_(listener), random_(std::random_device{}()) {}

EngineBridge::~EngineBridge() { stop(); }

bool EngineBridge::engineRunning() const { return client_.isRunning(); }

qint64 EngineBridge::engineProcessId() const { return client_.processId(); }

bool EngineBridge::start() {
    engineBoardSize_ = game_.boardSize;
    const QString program =
        program_.empty() ? GtpClient::defaultProgram() : QString::fromStdString(program_);
    if (!client_.start(program)) {
        listener_.engineMessage(EngineMessage::LoadFailed);
        return false;
    }
    // The engine starts from an empty board of its size, whatever the program's board shows.
    // The replies say nothing the program needs.
    exchangeFailed_ = false;
    exchange("boardsize " + std::to_string(engineBoardSize_) + "\n");
    exchange("clear_board\n");
    return true;
}

void EngineBridge::stop() { client_.stop(); }

std::optional<GtpResponse> EngineBridge::exchange(const std::string& command) {
    if (exchangeFailed_) return std::nullopt;
    GtpResponse response = client_.command(command);
    if (response.answered()) return response;
    exchangeFailed_ = true;
    listener_.engineMessage(response.kind == GtpResponse::Kind::NotSent
                                ? EngineMessage::WriteFailed
                                : EngineMessage::ReadFailed);
    return std::nullopt;
}

void EngineBridge::playTurn(MovePoint human) {
    exchangeFailed_ = false;
    client_.setOverallDeadline(QDeadlineTimer(turnLimit_));
    listener_.engineBusy(true);

    // The turn, whichever way it ends.
    [&] {
        // The engine hears every human move as black's, whatever stone the cycle made of it.
        // A point off the engine's board (the board size changed) cannot be told to it.
        const std::string humanVertex = toVertex(human.column, human.row, engineBoardSize_);
        if (!humanVertex.empty() && !exchange("play black " + humanVertex + "\n")) return;

        const std::optional<GtpResponse> reply = exchange("genmove white\n");
        if (!reply) return;

        const GenmoveAnswer answer = readGenmoveAnswer(reply->text, engineBoardSize_);
        if (answer.kind == GenmoveAnswer::Kind::NoAnswer) {
            enginePasses(EngineMessage::ReplyEmpty);
            return;
        }
        if (answer.kind == GenmoveAnswer::Kind::Pass) {
            enginePasses(EngineMessage::EnginePasses);
            return;
        }
        if (answer.kind == GenmoveAnswer::Kind::Point && !refusesEnginePoint(game_, answer.point)) {
            placeEngineMove(answer.point);
            return;
        }

        // Refused (or no readable point): the engine takes its move back, the program plays a
        // random legal point for it, and the engine's board ends the turn without a white stone.
        exchange("undo\n");
        const std::optional<MovePoint> substitute = pickRandomPoint();
        if (!substitute) {
            enginePasses(EngineMessage::EnginePasses);
            return;
        }
        placeEngineMove(*substitute);
        const std::string vertex = toVertex(substitute->column, substitute->row, engineBoardSize_);
        if (!vertex.empty() && exchange("play white " + vertex + "\n")) exchange("undo\n");
    }();

    client_.setOverallDeadline(QDeadlineTimer(QDeadlineTimer::Forever));
    listener_.engineBusy(false);
}

std::optional<MovePoint> EngineBridge::pickRandomPoint() {
    std::vector<MovePoint> points;
    const int n = game_.boardSize;
    points.reserve(static_cast<size_t>(n * n));
    for (int column = 1; column <= n; ++column)
        for (int row = 1; row <= n; ++row) points.push_back({column, row});
    std::shuffle(points.begin(), points.end(), random_);

    for (const MovePoint p : points)
        if (!refusesSubstitutePoint(game_, p)) return p;
    return std::nullopt;
}

void EngineBridge::placeEngineMove(MovePoint p) {
    // The engine never arms the conditional change.
    game_.placeMove(p.column, p.row, false);
    listener_.engineMoved();
    // As after a human move: a move ending in 8 or 9 decides the next side's conditional change.
    postMoveStep(game_, p.column, p.row);
}

void EngineBridge::enginePasses(EngineMessage why) {
    listener_.engineMessage(why);
    game_.onPass();
    listener_.engineMoved();
}

} // namespace quelda

#pragma once
// What the window would hold for one run: the document, the view's flags, the program-wide
// input flag and the engine bridge. Each command runs as the window's command would, and the
// message boxes it would show become the reply.

#include <string>
#include <vector>

#include "client_doc.h"
#include "command.h"
#include "engine_bridge.h"
#include "file_result.h"
#include "message_collector.h"
#include "move_flow.h"

namespace quelda::cli {

class Session {
public:
    explicit Session(int boardSize);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The record named on the command line, opened at the empty board.
    FileResult openAtStart(const std::string& path);

    // Runs one command (never Quit) and returns its reply line, without the line end.
    std::string run(const Command& command);

    // The end of the run: the view goes away and takes a running engine with it.
    void close();

    // The game as the commands left it, for judging it without a round trip through `show`.
    const CClientDoc& document() const { return doc_; }

private:
    enum class Outcome { Shown, Ignored };

    Outcome click(int column, int row);
    void rightClick(int column, int row);
    Outcome navigate(Verb verb);
    void fileCommand(const Command& command);
    void show(const FileResult& result);

    CClientDoc doc_;
    ViewFlags flags_;
    int boardInputEnabled_ = 1;
    std::vector<std::string> shown_;   // message boxes of the command under way
    MessageCollector collector_{shown_};
    EngineBridge engine_{doc_, flags_, boardInputEnabled_, collector_};
    bool closed_ = false;
};

} // namespace quelda::cli

// quelda-frameprobe: the real window under the offscreen platform or on an X display, with the
// longest time its thread stays away from the event loop while it does the slow things a user
// asks for: opening a long record and the walk to its end, resizes to twice the size and by a
// drag of the window's corner, End on a 300-move 19 x 19 record just opened, a click at move 300,
// a whole turn of a scripted engine and one of the built-in opponent.
//
//   quelda-frameprobe --engine build/tests/engine/fake_gtp/fake_gtp [--entries 1000000] [--explain 1]
//                     [--platform offscreen|xcb]
//
// --explain 1 lists under each step the events of its pass of the most processor time.
// --platform xcb runs on the X display in DISPLAY (for instance under
// xvfb-run -s "-screen 0 2560x1600x24"), with the backing store in the process's heap as the
// program asks for it, or in memory shared with the server with QUELDA_XCB_MITSHM=1 (Qt's
// default); offscreen (the default platform) keeps it in the heap.

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "app/client_app.h"
#include "app/command_ids.h"
#include "app/main_frame.h"
#include "engine/gnugo_opponent.h"
#include "play/board_geometry.h"
#include "play/game_in_play.h"
#include "res/image_numbers.h"
#include "rules/move_flow.h"
#include "tools/frameprobe/probe_records.h"
#include "tools/frameprobe/pass_trace.h"
#include "tools/frameprobe/probe_script.h"
#include "view/client_view.h"
#include "view/frame_memory.h"

namespace quelda::probe {
namespace {

constexpr double kFrameMs = 16.0;
// A user's pause between opening a record and the next command.
constexpr int kReactionMs = 250;
// A drag of the window's corner: this many resizes, a frame apart and each this many pixels
// larger both ways.
constexpr int kDragSteps = 30;
constexpr int kDragPixels = 6;

struct Options {
    std::string engine;
    int entries = 1'000'000;
    bool explain = false;
    std::string platform = "offscreen";
};

Options readOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--engine") options.engine = argv[i + 1];
        else if (name == "--entries") options.entries = std::atoi(argv[i + 1]);
        else if (name == "--explain") options.explain = std::atoi(argv[i + 1]) != 0;
        else if (name == "--platform") options.platform = argv[i + 1];
    }
    return options;
}

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// A screen with room for the window at twice its size.
void useLargeOffscreenScreen(const QTemporaryDir& dir) {
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    std::ofstream(config.toStdString())
        << R"({"screens": [{"name": "probe", "x": 0, "y": 0, "width": 2560, "height": 1600, "logicalDpi": 96}]})";
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
}

// The first empty point a click takes, tested on a copy of the game.
MovePoint playablePoint(const GameModel& game) {
    for (int column = 1; column <= game.boardSize(); ++column)
        for (int row = 1; row <= game.boardSize(); ++row) {
            GameModel trial = game;
            if (game.displayBoard().at(column, row) == kEmpty && !refusesSubstitutePoint(trial, {column, row}))
                return {column, row};
        }
    return {1, 1};
}

// A press and release on the point's centre, queued as the window system would hand them over.
void clickPoint(CClientView& view, MovePoint p) {
    const CellRect cell = cellRect(view.document().boardSize(), p.column, p.row);
    const double scale = view.viewScale();
    const QPointF at((cell.left + cell.right) / 2.0 * scale, (cell.top + cell.bottom) / 2.0 * scale);
    const QPointF global = view.mapToGlobal(at);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(&view, new QMouseEvent(type, at, global, Qt::LeftButton,
                                                           type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                           Qt::NoModifier));
}

// A drag of the window's corner as the window system hands it over: a resize every frame, a few
// pixels larger each time.
class CornerDrag {
public:
    void start(QWidget& window, QSize from) {
        left_ = kDragSteps;
        size_ = from;
        QObject::disconnect(&timer_, nullptr, nullptr, nullptr);
        QObject::connect(&timer_, &QTimer::timeout, &window, [this, &window] {
            window.resize(size_);
            size_ += QSize(kDragPixels, kDragPixels);
            if (--left_ == 0) timer_.stop();
        });
        timer_.start(static_cast<int>(kFrameMs));
    }
    bool done() const { return left_ == 0; }

private:
    QTimer timer_;
    QSize size_;
    int left_ = 0;
};

// The events that took the most of the pass's processor time, in the order they ended.
void printBusiestPass(const PassEvents& events) {
    constexpr size_t kShown = 8;
    std::vector<double> times;
    for (const TracedEvent& e : events) times.push_back(e.cpuMs);
    std::sort(times.begin(), times.end(), std::greater<>());
    const double least = times.size() > kShown ? times[kShown - 1] : 0.0;
    for (const TracedEvent& e : events)
        if (e.cpuMs >= least)
            std::printf("    %s%-56s cpu %6.1f ms, wall %6.1f ms\n", e.depth ? "  " : "", e.what.c_str(), e.cpuMs,
                        e.wallMs);
}

int run(int argc, char** argv) {
    const Options options = readOptions(argc, argv);
    QTemporaryDir dir;
    if (options.platform == "offscreen")
        useLargeOffscreenScreen(dir);
    else
        qputenv("QT_QPA_PLATFORM", options.platform.c_str());
    // As the program starts.
    keepBackingStoreInHeap();
    const std::unique_ptr<QApplication> application =
        options.explain ? std::make_unique<TracingApplication>(argc, argv) : std::make_unique<QApplication>(argc, argv);
    const std::string folder = dir.path().toStdString();
    const std::string played = writePlayedRecord(folder, 300);
    const std::string playedCopy = folder + "/played-copy.dvk";
    std::filesystem::copy_file(played, playedCopy);
    const std::string longRecord = writeRandomRecord(folder, options.entries);
    const std::string loadBefore = loadAverage();

    CClientApp app;
    CMainFrame& frame = app.frame();
    CClientView& view = frame.view();
    int messages = 0;
    view.messagePresenter = [&](const QString&, const QString& text) {
        ++messages;
        std::cerr << "message: " << text.toStdString() << '\n';
    };
    frame.prompts.askSaveChanges = [](const QString&) { return SaveAnswer::No; };
    frame.prompts.showFileMessage = [](const QString& text) { std::cerr << "file: " << text.toStdString() << '\n'; };
    if (!options.engine.empty()) app.opponent().setProgram(options.engine);
    app.start(QStringList{QStringLiteral("quelda-frameprobe")});
    app.showWindow();
    const QSize firstSize = frame.size();
    GameInPlay& game = app.game();
    const CClientDoc& doc = app.document();
    const auto idle = [&] { return game.idle(); };
    // As the Open command opens the file the user chose.
    const auto open = [&](const std::string& path) {
        frame.fileCommands().openChosenRecord(QString::fromStdString(path));
    };
    int countBefore = 0;
    CornerDrag drag;
    const auto click = [&] {
        countBefore = doc.moveCount();
        clickPoint(view, playablePoint(doc));
    };

    std::vector<Step> steps = {
        {"window shown, idle", 500, {}, {}},
        {"resize to twice the size", 0, [&] { frame.resize(firstSize * 2); },
         [&] { return view.lastFrame().width() >= 2 * kBoardImageSide; }},
        {"repaint at twice the size", 100, [&] { view.update(); }, {}},
        {"resize back", 100, [&] { frame.resize(firstSize); },
         [&] { return view.lastFrame().width() < 2 * kBoardImageSide; }},
        {"resize to 1.5 times the size", 100, [&] { frame.resize(firstSize * 1.5); }, {}},
        {"resize back", 100, [&] { frame.resize(firstSize); }, {}},
        {"resize to 1.5 times again", 100, [&] { frame.resize(firstSize * 1.5); }, {}},
        {"resize back", 100, [&] { frame.resize(firstSize); }, {}},
        {"drag the corner larger", 100, [&] { drag.start(frame, firstSize + QSize(kDragPixels, kDragPixels)); },
         [&] { return drag.done(); }},
        {"drag it larger again", 100, [&] { drag.start(frame, frame.size() + QSize(kDragPixels, kDragPixels)); },
         [&] { return drag.done(); }},
        {"open a 300-move 19x19 record", 100, [&] { open(played); }, {}},
        {"End on it just opened", kReactionMs, [&] { frame.runCommand(cmd::kToEnd); },
         [&] { return doc.moveCount() == static_cast<int>(doc.moveList().size()); }},
        {"click at move 300", 100, click, [&] { return doc.moveCount() > countBefore || messages > 0; }},
        // No pause for the replay ahead: what End costs when it comes first.
        {"open another and End at once", 100,
         [&] {
             open(playedCopy);
             frame.runCommand(cmd::kToEnd);
         },
         [&] { return doc.moveCount() == static_cast<int>(doc.moveList().size()); }},
    };
    if (!options.engine.empty()) {
        const auto turnOver = [&] { return idle() && doc.moveCount() >= countBefore + 2; };
        steps.push_back({"engine start", 100, [&] { frame.runCommand(cmd::kSwitchPlayMode); }, idle});
        steps.push_back({"whole engine turn", 100, click, turnOver});
        steps.push_back({"new game", 100, [&] { frame.runCommand(cmd::kFileNew); }, {}});
        steps.push_back({"first engine turn of the new game", 100, click, turnOver});
        steps.push_back({"engine stop", 100, [&] { frame.runCommand(cmd::kSwitchPlayMode); }, idle});
    }
    // The built-in opponent searches on a worker from its own copy of the position: at move 300
    // of 19 x 19 the copy, the search's start and its answer are the window's part.
    const auto builtinTurnOver = [&] { return idle() && doc.moveCount() >= countBefore + 2; };
    steps.push_back({"open the 300-move record, End", 100,
                     [&] {
                         open(played);
                         frame.runCommand(cmd::kToEnd);
                     },
                     [&] { return doc.moveCount() == static_cast<int>(doc.moveList().size()); }});
    steps.push_back({"built-in opponent on", 100,
                     [&] {
                         frame.runCommand(cmd::kOpponentBuiltin);
                         frame.runCommand(cmd::kSwitchPlayMode);
                     },
                     idle});
    steps.push_back({"whole built-in turn at move 301", 100, click, builtinTurnOver});
    steps.push_back({"built-in opponent off", 100, [&] { frame.runCommand(cmd::kSwitchPlayMode); }, idle});
    steps.push_back({"open the long record", 100, [&] { open(longRecord); },
                     [&] { return idle() && doc.moveList().size() == static_cast<size_t>(options.entries); }});
    steps.push_back({"walk to its end", kReactionMs, [&] { frame.runCommand(cmd::kToEnd); },
                     [&] { return idle() && doc.moveCount() == static_cast<int>(doc.moveList().size()); }});

    int exitCode = 0;
    ProbeScript script(std::move(steps), 600'000);
    script.run([&](const std::vector<StepFigures>& figures) {
        std::printf("platform %s%s; load average before: %s, after: %s (%d processors)\n",
                    QGuiApplication::platformName().toStdString().c_str(),
                    qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM") ? "" : " (shared memory allowed)", loadBefore.c_str(),
                    loadAverage().c_str(), QThread::idealThreadCount());
        std::printf("%-32s %12s %12s %8s %8s %10s\n", "step", "longest ms", "cpu ms", "faults", "passes", "took ms");
        for (const StepFigures& f : figures) {
            std::printf("%-32s %12.1f %12.1f %8lld %8lld %10.0f%s\n", f.name.c_str(), f.frames.longestMs,
                        f.frames.longestCpuMs, static_cast<long long>(f.frames.pageFaults),
                        static_cast<long long>(f.frames.passes), f.durationMs,
                        f.finished ? "" : "  (did not finish)");
            if (!f.finished) exitCode = 1;
            printBusiestPass(f.frames.busiestPass);
        }
        std::printf("a frame is %.0f ms; record: %d entries\n", kFrameMs, options.entries);
        QCoreApplication::quit();
    });
    QApplication::exec();
    return exitCode;
}

} // namespace
} // namespace quelda::probe

int main(int argc, char** argv) { return quelda::probe::run(argc, argv); }

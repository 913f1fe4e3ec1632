// A scripted GTP engine for the engine bridge's tests. It keeps a plain list of occupied
// vertices (no captures) and answers genmove with the first free vertex, column by column,
// unless told to misbehave. A command's number, when it has one, comes back with its answer and
// is not logged. Settings come from the environment:
//   FAKE_GTP_EOL      "lf" (default) or "crlf": the line end of every reply
//   FAKE_GTP_GENMOVE  what genmove does once FAKE_GTP_AFTER genmoves were answered normally:
//                     free (default), occupied (the point of the last "play black"), pass,
//                     resign, garbage (a reply without "=" or "?"), badvertex ("= Z0"),
//                     flood (endless output without an empty line), hang (never answers),
//                     die (exits at once), closeout (closes its output and error, then keeps running),
//                     closein (closes its input, answers, then keeps running)
//   FAKE_GTP_AFTER    how many genmoves are answered normally first (default 0)
//   FAKE_GTP_START    "die": exit before reading anything
//   FAKE_GTP_QUIT     "linger": answer quit but keep running
//   FAKE_GTP_LOG      a file that every command line received is appended to
//   FAKE_GTP_UNASKED  commands, comma-separated, before whose answer an unasked "= A1" is
//                     written (during genmove, or just before the answer to play)
//   FAKE_GTP_THINK_MS how long genmove thinks before it answers (default 0)
//   FAKE_GTP_SLOW_MS  how long every command waits before its answer (default 0)
//   FAKE_GTP_IDLE     "flood": once the board is cleared, writes noise without end, unasked
//   FAKE_GTP_HOLD     commands, comma-separated (e.g. "boardsize,quit"), whose answer waits for
//                     the test: one line read from the FIFO named by FAKE_GTP_RELEASE each time

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

std::string setting(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

[[noreturn]] void hangForever() {
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

std::string vertexName(int column, int number) {
    const char letter = static_cast<char>('A' + column - 1 + (column > 8 ? 1 : 0));
    return letter + std::to_string(number);
}

} // namespace

int main() {
    if (setting("FAKE_GTP_START", "") == "die") return 2;

    const std::string eol = setting("FAKE_GTP_EOL", "lf") == "crlf" ? "\r\n" : "\n";
    const std::string genmoveMode = setting("FAKE_GTP_GENMOVE", "free");
    const int normalGenmoves = std::atoi(setting("FAKE_GTP_AFTER", "0").c_str());
    const bool lingerOnQuit = setting("FAKE_GTP_QUIT", "") == "linger";
    const std::string logPath = setting("FAKE_GTP_LOG", "");
    const auto thinkTime = std::chrono::milliseconds(std::atoi(setting("FAKE_GTP_THINK_MS", "0").c_str()));
    const auto slowTime = std::chrono::milliseconds(std::atoi(setting("FAKE_GTP_SLOW_MS", "0").c_str()));
    const bool floodWhenIdle = setting("FAKE_GTP_IDLE", "") == "flood";
    const std::string held = "," + setting("FAKE_GTP_HOLD", "") + ",";
    const std::string releasePath = setting("FAKE_GTP_RELEASE", "");
    const std::string unasked = "," + setting("FAKE_GTP_UNASKED", "") + ",";
    // Waits until the test lets the answer to `command` go.
    auto holdIfAsked = [&](const std::string& command) {
        if (releasePath.empty() || held.find("," + command + ",") == std::string::npos) return;
        std::ifstream release(releasePath);
        std::string go;
        std::getline(release, go);
    };

    int size = 19;
    std::vector<std::string> occupied;   // in the order played, so undo takes the last
    std::string lastBlack = "A1";
    int genmoves = 0;

    std::string id;   // the number of the command under way, if it came with one
    auto write = [](const std::string& out) {
        std::fwrite(out.data(), 1, out.size(), stdout);
        std::fflush(stdout);
    };
    auto reply = [&](const std::string& text) {
        std::this_thread::sleep_for(slowTime);
        write("=" + id + (text.empty() ? std::string(" ") : " " + text) + eol + eol);
    };
    auto isOccupied = [&](const std::string& v) {
        for (const auto& o : occupied)
            if (o == v) return true;
        return false;
    };

    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t digits = line.find_first_not_of("0123456789");
        id.clear();
        if (digits != std::string::npos && digits > 0 && line[digits] == ' ') {
            id = line.substr(0, digits);
            line.erase(0, digits + 1);
        }
        if (!logPath.empty()) std::ofstream(logPath, std::ios::app) << line << '\n';

        std::istringstream words(line);
        std::string command, colour, vertex;
        words >> command;
        holdIfAsked(command);
        if (unasked.find("," + command + ",") != std::string::npos) write("= A1" + eol + eol);
        if (command == "boardsize") {
            words >> size;
            occupied.clear();
            reply("");
        } else if (command == "clear_board") {
            occupied.clear();
            reply("");
            if (floodWhenIdle) {
                std::thread([] {
                    for (;;) std::fputs("unasked noise ", stdout);
                }).detach();
            }
        } else if (command == "play") {
            words >> colour >> vertex;
            occupied.push_back(vertex);
            if (colour == "black") lastBlack = vertex;
            reply("");
        } else if (command == "undo") {
            if (!occupied.empty()) occupied.pop_back();
            reply("");
        } else if (command == "genmove") {
            const std::string mode = genmoves++ < normalGenmoves ? "free" : genmoveMode;
            std::this_thread::sleep_for(thinkTime);
            if (mode == "hang") hangForever();
            if (mode == "closein") {
                ::close(STDIN_FILENO);
                reply("A1");
                hangForever();
            }
            if (mode == "closeout") {
                // Standard error shares the pipe: both go, or the pipe stays open.
                std::fclose(stdout);
                ::close(STDERR_FILENO);
                hangForever();
            }
            if (mode == "die") return 3;
            if (mode == "flood") {
                for (;;) std::fputs("noise without end ", stdout);
            }
            if (mode == "pass") {
                reply("PASS");
            } else if (mode == "resign") {
                reply("resign");
            } else if (mode == "garbage") {
                write("!! \x01\x7f what" + eol + eol);
            } else if (mode == "badvertex") {
                reply("Z0");
            } else if (mode == "occupied") {
                occupied.push_back(lastBlack);
                reply(lastBlack);
            } else {
                std::string chosen = "PASS";
                for (int column = 1; column <= size && chosen == "PASS"; ++column)
                    for (int number = 1; number <= size; ++number)
                        if (!isOccupied(vertexName(column, number))) {
                            chosen = vertexName(column, number);
                            break;
                        }
                if (chosen != "PASS") occupied.push_back(chosen);
                reply(chosen);
            }
        } else if (command == "quit") {
            reply("");
            if (!lingerOnQuit) return 0;
        } else {
            reply("");
        }
    }
    return 0;
}

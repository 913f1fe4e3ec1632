#pragma once
// Standard input read one line ahead on a thread of its own, so that a command that waits for
// the game can see a `quit`, or the end of input, come after it and end the wait.

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quelda::cli {

class InputLines {
public:
    using LineTest = std::function<bool(const std::string&)>;

    // Reads descriptor `fd`. Lines for which `skipped` holds are dropped as they come; `arrived`
    // runs on the reading thread whenever a line or the end of input is there to be taken.
    InputLines(int fd, LineTest skipped, std::function<void()> arrived);
    // A thread still blocked in its read (a terminal left open) is left to the program's end.
    ~InputLines();
    InputLines(const InputLines&) = delete;
    InputLines& operator=(const InputLines&) = delete;

    // The next line without its line end, once it is there; nothing at the end of input. A last
    // line without a line end is a line.
    std::optional<std::string> next();
    // Without waiting: whether the end of input, or a line for which `ends` holds, is what
    // next() gives now.
    bool endComesNext(const LineTest& ends) const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

} // namespace quelda::cli

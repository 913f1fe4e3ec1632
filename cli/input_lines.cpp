#include "cli/input_lines.h"

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <unistd.h>

namespace quelda::cli {

// Owned by the reading thread and the reader together: the thread may outlive the reader.
struct InputLines::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<std::string> line;   // read ahead, not yet taken
    bool ended = false;                // the input has ended (or broke) after `line`
    bool closed = false;               // the reader is gone: nobody is told anything more
    std::function<void()> arrived;

    // Hands `line` over once the one before it was taken; false once the reader is gone.
    bool handOver(std::string next) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return !line || closed; });
        if (closed) return false;
        line = std::move(next);
        changed.notify_all();
        if (arrived) arrived();
        return true;
    }
};

InputLines::InputLines(int fd, LineTest skipped, std::function<void()> arrived)
    : shared_(std::make_shared<Shared>()) {
    shared_->arrived = std::move(arrived);
    std::thread([fd, skipped = std::move(skipped), shared = shared_] {
        std::string buffer;
        char chunk[4096];
        for (;;) {
            for (size_t end = buffer.find('\n'); end != std::string::npos; end = buffer.find('\n')) {
                std::string line = buffer.substr(0, end);
                buffer.erase(0, end + 1);
                if (!skipped(line) && !shared->handOver(std::move(line))) return;
            }
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            buffer.append(chunk, static_cast<size_t>(got));
        }
        if (!buffer.empty() && !skipped(buffer) && !shared->handOver(std::move(buffer))) return;
        const std::lock_guard lock(shared->mutex);
        shared->ended = true;
        shared->changed.notify_all();
        if (!shared->closed && shared->arrived) shared->arrived();
    }).detach();
}

InputLines::~InputLines() {
    const std::lock_guard lock(shared_->mutex);
    shared_->closed = true;
    shared_->changed.notify_all();
}

std::optional<std::string> InputLines::next() {
    std::unique_lock lock(shared_->mutex);
    shared_->changed.wait(lock, [&] { return shared_->line || shared_->ended; });
    std::optional<std::string> line = std::move(shared_->line);
    shared_->line.reset();
    shared_->changed.notify_all();
    return line;
}

bool InputLines::endComesNext(const LineTest& ends) const {
    const std::lock_guard lock(shared_->mutex);
    if (shared_->line) return ends(*shared_->line);
    return shared_->ended;
}

} // namespace quelda::cli

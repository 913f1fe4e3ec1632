#include "file_io.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <fcntl.h>
#include <unistd.h>

#include "file_messages.h"

namespace fs = std::filesystem;

namespace quelda {

namespace msg {
std::string fillIn(std::string text, std::string_view placeholder, std::string_view value) {
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}
} // namespace msg

namespace {

FileResult failure(const char* text, const std::string& path) {
    return {false, msg::fillIn(text, "%1", path)};
}

// The text for the cause of a failed open or create, as errno tells it.
FileResult causeOf(int error, const std::string& path, const char* otherFailure) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return failure(msg::kFileNotFound, path);
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
        return failure(msg::kAccessDenied, path);
    default:
        return failure(otherFailure, path);
    }
}

fs::path temporaryNextTo(const fs::path& target) {
    static std::atomic<unsigned> serial{0};
    const std::string name = "." + target.filename().string() + ".saving-" +
                             std::to_string(::getpid()) + "-" + std::to_string(serial++);
    return target.parent_path() / name;
}

FileResult writeDirectly(const std::string& path, const std::string& bytes,
                         const char* otherFailure) {
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return causeOf(errno, path, otherFailure);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) return failure(otherFailure, path);
    return {};
}

// Writes all of `bytes`, going on after short writes and interrupted calls.
bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

FileRead readWholeFile(const std::string& path, const char* otherFailure) {
    FileRead read;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (fs::is_directory(status)) {
        read.result = failure(msg::kAccessDenied, path);
        return read;
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        read.result = causeOf(errno, path, otherFailure);
        return read;
    }
    read.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        read.bytes.clear();
        read.result = failure(otherFailure, path);
    }
    return read;
}

FileResult writeWholeFile(const std::string& path, const std::string& bytes,
                          const char* otherFailure) {
    if (path.empty()) return failure(msg::kFileNotFound, path);
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (fs::is_directory(status)) return failure(msg::kAccessDenied, path);
    const bool exists = fs::exists(status);
    if (exists && !fs::is_regular_file(status)) return writeDirectly(path, bytes, otherFailure);

    // Replace the file a link points at, not the link itself.
    fs::path target = path;
    if (exists) {
        target = fs::canonical(path, ec);
        if (ec) return failure(otherFailure, path);
        // A file the user may not write stays as it is, although its folder would allow the rename.
        errno = 0;
        std::ofstream probe(target, std::ios::binary | std::ios::app);
        if (!probe) return causeOf(errno, path, otherFailure);
    }

    const fs::path temporary = temporaryNextTo(target);
    {
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0) return causeOf(errno, path, otherFailure);
        // On the disk before the rename: a crash must leave the old file or the new, never an
        // empty one.
        const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
        const bool closed = ::close(fd) == 0;
        if (!written || !closed) {
            fs::remove(temporary, ec);
            return failure(otherFailure, path);
        }
    }
    if (exists) fs::permissions(temporary, status.permissions(), ec);
    fs::rename(temporary, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return causeOf(ec.value(), path, otherFailure);
    }
    return {};
}

} // namespace quelda

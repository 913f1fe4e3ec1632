/*
 * Decides whether a quelda-cli that gave no answer had good reason: the named record is decoded
 * here with the program's own record code, and a BadFormat verdict excuses the silence if the exit
 * also looked exactly like a refusal.
 */
#include "tools/soak/startup_check.h"

#include <fstream>
#include <iterator>
#include <span>

#include "record/file_messages.h"
#include "record/record_file.h"

namespace quelda::soak {

bool refusedAtStart(const std::string& path) {
    if (path.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::span<const uint8_t> view(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return decodeRecord(view).status == RecordStatus::BadFormat;
}

std::string judgeSilentStart(CliPipe& cli, const std::string& startRecordPath) {
    const int status = cli.finish();
    // Judged before the record, since a hang is a fault even when the file deserved refusal.
    if (cli.hung()) return "no reply to the first show: the program hung";
    const std::string said = "status " + std::to_string(status) + ", standard error '" +
                             cli.errorOutput() + "'";
    if (!refusedAtStart(startRecordPath)) return "no reply to the first show (" + said + ")";
    // The whole text must match, so an extra line on either stream is a fault too.
    if (status != 1 || cli.errorOutput() != std::string(msg::kUnexpectedFormat) + "\n" ||
        !cli.outputAfterReplies().empty())
        return "the start-up record cut inside its count was refused wrongly (" + said + ")";
    return "";
}

} // namespace quelda::soak

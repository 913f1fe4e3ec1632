// The soak's judgement of a quelda-cli that says nothing after its start: the right refusal of a
// record cut inside its count is no fault, a hang or any other silence is.

#include <gtest/gtest.h>

#include "tests/cli/cli_process.h"
#include "tools/soak/startup_check.h"

namespace quelda::test {
namespace {

TEST(SoakStartup, ARefusedRecordIsNoFaultButAHangOrAWrongEndIs) {
    ScratchFolder files;
    files.write("cut in the count.dvk", std::string(1, '\x01'));
    files.write("cut in the escaped count.dvk", std::string("\xff\xff\x01", 3));
    files.write("record.dvk", std::string("\x00\x00", 2));
    const struct {
        const char* name;
        std::string program;
        std::vector<std::string> arguments;
        std::string record;
        std::string fault;   // what the judgement starts with; "" for none
    } cases[] = {
        {"refused", cliPath(), {files.path("cut in the count.dvk")}, files.path("cut in the count.dvk"), ""},
        {"refused, escaped count", cliPath(), {files.path("cut in the escaped count.dvk")},
         files.path("cut in the escaped count.dvk"), ""},
        {"hang", "/bin/sleep", {"30"}, files.path("cut in the count.dvk"), "no reply to the first show: the program hung"},
        {"ended on a good record", "/bin/sh", {"-c", "exit 1"}, files.path("record.dvk"), "no reply to the first show"},
        {"refused with another message", "/bin/sh", {"-c", "echo other >&2; exit 1"},
         files.path("cut in the count.dvk"), "the start-up record cut inside its count was refused wrongly"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        soak::CliPipe cli(c.program, c.arguments, {}, 500);
        std::string reply;
        ASSERT_FALSE(cli.ask("show", reply));
        const std::string judged = soak::judgeSilentStart(cli, c.record);
        if (c.fault.empty()) EXPECT_EQ(judged, "");
        else EXPECT_EQ(judged.substr(0, c.fault.size()), c.fault) << judged;
    }
}

} // namespace
} // namespace quelda::test

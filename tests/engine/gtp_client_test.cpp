// The exchange with an engine process: whole replies whatever the line ends, replies matched to
// their commands in order, time limits, an engine that dies, floods or lingers, and no process
// left behind. Every answer comes from the event loop, never from inside the call.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/gtp_client.h"
#include "tests/engine/fake_engine.h"

namespace quelda {
namespace {

using std::chrono::milliseconds;
using test::FakeScript;
using test::runEventsUntil;

class GtpClientTest : public testing::Test {
protected:
    void SetUp() override { client.setReadTimeout(milliseconds(2'000)); }
    void start(const char* program = test::fakeEnginePath()) {
        std::optional<bool> started;
        client.start(program, [&](bool ok) { started = ok; });
        ASSERT_TRUE(runEventsUntil([&] { return started.has_value(); }));
        startedOk = *started;
    }
    // Sends one command and waits for what becomes of it.
    GtpResponse exchange(std::string line) {
        std::optional<GtpResponse> response;
        client.command(std::move(line), [&](const GtpResponse& r) { response = r; });
        EXPECT_FALSE(response.has_value()) << "answered from inside the call";
        EXPECT_TRUE(runEventsUntil([&] { return response.has_value(); }));
        return response.value_or(GtpResponse{});
    }
    void stop() {
        bool stopped = false;
        client.stop([&] { stopped = true; });
        ASSERT_TRUE(runEventsUntil([&] { return stopped; }));
    }

    GtpClient client;
    bool startedOk = false;
};

TEST_F(GtpClientTest, RepliesEndWithTheirEmptyLineWithEitherLineEnd) {
    for (const char* eol : {"lf", "crlf"}) {
        SCOPED_TRACE(eol);
        FakeScript script{{"FAKE_GTP_EOL", eol}};
        start();
        ASSERT_TRUE(startedOk);
        const std::string nl = std::string(eol) == "crlf" ? "\r\n" : "\n";
        for (const char* command : {"boardsize 9\n", "clear_board\n", "play black C3\n"}) {
            const GtpResponse r = exchange(command);
            EXPECT_EQ(r.kind, GtpResponse::Kind::Success);
            EXPECT_EQ(r.text, "= " + nl + nl);
        }
        EXPECT_EQ(exchange("genmove white\n").text, "= A1" + nl + nl);
        stop();
        EXPECT_FALSE(client.isRunning());
    }
}

TEST_F(GtpClientTest, CommandsQueuedTogetherGetTheirOwnRepliesInOrder) {
    start();
    std::vector<std::string> replies;
    for (const char* command : {"play black C3\n", "genmove white\n", "undo\n", "genmove white\n"})
        client.command(command, [&](const GtpResponse& r) { replies.push_back(r.text); });
    ASSERT_TRUE(runEventsUntil([&] { return replies.size() == 4; }));
    // The engine answers with its first free point: A1 both times, as the undo freed it again.
    EXPECT_EQ(replies, (std::vector<std::string>{"= \n\n", "= A1\n\n", "= \n\n", "= A1\n\n"}));
}

TEST_F(GtpClientTest, AReplyNobodyAskedForIsDroppedWithANoteAndNeverTakenForTheAnswer) {
    // The fake writes an unasked "= A1" before it answers play and while it thinks over genmove.
    FakeScript script{{"FAKE_GTP_UNASKED", "play,genmove"}};
    int notes = 0;
    client.setUnaskedOutputHandler([&] { ++notes; });
    start();
    EXPECT_EQ(exchange("play black A1\n").text, "= \n\n");
    // A1 is taken: the engine's own answer is the next free point.
    EXPECT_EQ(exchange("genmove white\n").text, "= A2\n\n");
    EXPECT_EQ(notes, 2) << "one note for each stretch of unasked output, before the answer";
}

struct BrokenCase {
    const char* genmove;
    GtpFailure failure;
    GtpFailure orElse;   // a dying engine closes its output on the way: either is seen first
};

TEST_F(GtpClientTest, AReplyThatNeverComesWholeEndsTheEngineAndNothingMoreIsWritten) {
    client.setReadTimeout(milliseconds(300));
    const BrokenCase cases[] = {
        {"hang", GtpFailure::TimedOut, GtpFailure::TimedOut},
        {"flood", GtpFailure::TooLong, GtpFailure::TooLong},
        {"die", GtpFailure::NotRunning, GtpFailure::OutputEnded},
        {"closeout", GtpFailure::OutputEnded, GtpFailure::OutputEnded},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.genmove);
        FakeScript script{{"FAKE_GTP_GENMOVE", c.genmove}};
        start();
        const qint64 pid = client.processId();
        const GtpResponse r = exchange("genmove white\n");
        EXPECT_EQ(r.kind, GtpResponse::Kind::NoReply);
        EXPECT_TRUE(r.failure == c.failure || r.failure == c.orElse) << int(r.failure);
        // Out of step for good: the engine is gone and nothing more is written to it.
        EXPECT_FALSE(client.isRunning());
        EXPECT_TRUE(runEventsUntil([&] { return !test::processExists(pid); }));
        const GtpResponse next = exchange("genmove white\n");
        EXPECT_EQ(next.kind, GtpResponse::Kind::NotSent);
        EXPECT_EQ(next.failure, GtpFailure::NotRunning);
        stop();   // nothing to wait for
    }
}

TEST_F(GtpClientTest, AClosedInputFailsTheNextWrite) {
    FakeScript script{{"FAKE_GTP_GENMOVE", "closein"}};
    start();
    EXPECT_EQ(exchange("genmove white\n").text, "= A1\n\n");
    const GtpResponse r = exchange("play black C3\n");
    EXPECT_EQ(r.kind, GtpResponse::Kind::NotSent);
    EXPECT_EQ(r.failure, GtpFailure::WriteFailed);
}

TEST_F(GtpClientTest, TheOverallDeadlineCutsEveryReplyShort) {
    FakeScript script{{"FAKE_GTP_SLOW_MS", "400"}};
    client.setReadTimeout(milliseconds(30'000));
    start();
    client.setOverallDeadline(QDeadlineTimer(milliseconds(600)));
    EXPECT_EQ(exchange("play black C3\n").kind, GtpResponse::Kind::Success);
    const GtpResponse r = exchange("genmove white\n");
    EXPECT_EQ(r.kind, GtpResponse::Kind::NoReply);
    EXPECT_EQ(r.failure, GtpFailure::TimedOut);
}

TEST_F(GtpClientTest, StopEndsAnEngineThatIgnoresQuit) {
    FakeScript script{{"FAKE_GTP_QUIT", "linger"}};
    client.setReadTimeout(milliseconds(300));
    start();
    const qint64 pid = client.processId();
    ASSERT_TRUE(test::processExists(pid));
    stop();
    EXPECT_FALSE(client.isRunning());
    EXPECT_TRUE(runEventsUntil([&] { return !test::processExists(pid); }));
}

TEST_F(GtpClientTest, AMissingProgramDoesNotStart) {
    start("/nonexistent/quelda-engine");
    EXPECT_FALSE(startedOk);
    EXPECT_FALSE(client.isRunning());
    EXPECT_EQ(exchange("quit\n").kind, GtpResponse::Kind::NotSent);
}

TEST_F(GtpClientTest, KillingDropsEveryAnswerStillToCome) {
    FakeScript script{{"FAKE_GTP_THINK_MS", "200"}};
    start();
    const qint64 pid = client.processId();
    bool answered = false;
    client.command("genmove white\n", [&](const GtpResponse&) { answered = true; });
    client.kill();
    EXPECT_TRUE(runEventsUntil([&] { return !test::processExists(pid); }));
    EXPECT_FALSE(answered);
}

TEST(GtpClientProgram, TheUsersChoiceComesFirst) {
    {
        FakeScript script{{"QUELDA_GNUGO", "/opt/my go/gnugo"}};
        EXPECT_EQ(GtpClient::defaultProgram(), "/opt/my go/gnugo");
    }
    qunsetenv("QUELDA_GNUGO");
    EXPECT_TRUE(GtpClient::defaultProgram().endsWith("gnugo"));
    EXPECT_EQ(GtpClient::engineArguments(),
              QStringList({"--mode", "gtp", "--never-resign", "--quiet"}));
}

} // namespace
} // namespace quelda

// The exchange with an engine process: whole replies whatever the line ends, time limits, an
// engine that dies, floods or lingers, and no process left behind.

#include <gtest/gtest.h>

#include "fake_engine.h"
#include "gtp_client.h"

namespace quelda {
namespace {

using std::chrono::milliseconds;
using test::FakeScript;

class GtpClientTest : public testing::Test {
protected:
    void SetUp() override { client.setReadTimeout(milliseconds(2'000)); }
    void start() { ASSERT_TRUE(client.start(test::fakeEnginePath())); }

    GtpClient client;
};

TEST_F(GtpClientTest, RepliesEndWithTheirEmptyLineWithEitherLineEnd) {
    for (const char* eol : {"lf", "crlf"}) {
        SCOPED_TRACE(eol);
        FakeScript script{{"FAKE_GTP_EOL", eol}};
        start();
        const std::string nl = std::string(eol) == "crlf" ? "\r\n" : "\n";
        for (const char* command : {"boardsize 9\n", "clear_board\n", "play black C3\n"}) {
            ASSERT_TRUE(client.sendLine(command));
            EXPECT_EQ(client.readReply(), "= " + nl + nl);
        }
        ASSERT_TRUE(client.sendLine("genmove white\n"));
        EXPECT_EQ(client.readReply(), "= A1" + nl + nl);
        client.stop();
        EXPECT_FALSE(client.isRunning());
    }
}

TEST_F(GtpClientTest, AnEngineThatNeverAnswersTimesOutAndIsEnded) {
    FakeScript script{{"FAKE_GTP_GENMOVE", "hang"}};
    client.setReadTimeout(milliseconds(300));
    int pumped = 0;
    client.setPump([&] { ++pumped; });
    start();
    const qint64 pid = client.processId();
    ASSERT_TRUE(client.sendLine("genmove white\n"));
    EXPECT_FALSE(client.readReply().has_value());
    EXPECT_EQ(client.lastFailure(), GtpClient::Failure::TimedOut);
    EXPECT_GT(pumped, 0);
    // Out of step for good: the engine is gone and nothing more is written to it.
    EXPECT_FALSE(client.isRunning());
    EXPECT_FALSE(test::processExists(pid));
    EXPECT_FALSE(client.sendLine("genmove white\n"));
    EXPECT_EQ(client.lastFailure(), GtpClient::Failure::NotRunning);
}

TEST_F(GtpClientTest, AnEngineThatDiesIsNoticedAndNotWrittenTo) {
    FakeScript script{{"FAKE_GTP_GENMOVE", "die"}};
    start();
    ASSERT_TRUE(client.sendLine("genmove white\n"));
    EXPECT_FALSE(client.readReply().has_value());
    EXPECT_EQ(client.lastFailure(), GtpClient::Failure::NotRunning);
    EXPECT_FALSE(client.isRunning());
    EXPECT_FALSE(client.sendLine("genmove white\n"));
    EXPECT_FALSE(client.readReply().has_value());
    client.stop();   // nothing to wait for
}

TEST_F(GtpClientTest, EndlessOutputWithoutAnEmptyLineIsNoReply) {
    FakeScript script{{"FAKE_GTP_GENMOVE", "flood"}};
    start();
    const qint64 pid = client.processId();
    ASSERT_TRUE(client.sendLine("genmove white\n"));
    EXPECT_FALSE(client.readReply().has_value());
    EXPECT_EQ(client.lastFailure(), GtpClient::Failure::TooLong);
    EXPECT_FALSE(test::processExists(pid));
}

TEST_F(GtpClientTest, StopEndsAnEngineThatIgnoresQuit) {
    FakeScript script{{"FAKE_GTP_QUIT", "linger"}};
    client.setReadTimeout(milliseconds(300));
    start();
    const qint64 pid = client.processId();
    ASSERT_TRUE(test::processExists(pid));
    client.stop();
    EXPECT_FALSE(client.isRunning());
    EXPECT_FALSE(test::processExists(pid));
}

TEST_F(GtpClientTest, AMissingProgramDoesNotStart) {
    EXPECT_FALSE(client.start("/nonexistent/quelda-engine"));
    EXPECT_FALSE(client.isRunning());
    EXPECT_FALSE(client.sendLine("quit\n"));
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

// Whether an engine still holds its output: only descriptors known to be missing mean closed;
// a folder that cannot be read says nothing, and the reads' own end and bounds decide.

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QDir>

#include <fstream>
#include <vector>

#include <unistd.h>

#include "engine/output_probe.h"

namespace quelda {
namespace {

struct ProbeCase {
    const char* name;
    std::vector<const char*> entries;   // descriptor entries in the folder
    bool folderIsAFile;                 // the folder's path names a plain file
    OutputState expected;
};

TEST(OutputProbe, OnlyMissingEntriesMeanClosed) {
    const ProbeCase cases[] = {
        {"output open", {"0", "1", "2"}, false, OutputState::Open},
        {"error open, output closed", {"0", "2"}, false, OutputState::Open},
        {"both closed", {"0"}, false, OutputState::Closed},
        {"folder unreadable", {}, true, OutputState::Unknown},
    };
    for (const ProbeCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const std::string root = dir.path().toStdString() + "/fd";
        if (c.folderIsAFile) {
            std::ofstream(root) << "not a folder";
        } else {
            ASSERT_TRUE(QDir().mkpath(QString::fromStdString(root)));
            for (const char* entry : c.entries) std::ofstream(root + "/" + entry);
        }
        EXPECT_EQ(outputStateIn(root + "/"), c.expected);
    }
    EXPECT_EQ(outputStateIn("/nonexistent/quelda/fd/"), OutputState::Unknown);
}

TEST(OutputProbe, ThisProcessHoldsItsOutput) {
    EXPECT_EQ(outputStateOf(static_cast<long long>(::getpid())), OutputState::Open);
}

} // namespace
} // namespace quelda

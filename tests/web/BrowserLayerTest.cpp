// The browser layer's parts that run anywhere: the folder signature that decides when the
// profile is written out to IndexedDB, and the batching of the log's lines for the console.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/web/BrowserLog.h"
#include "platform/web/FolderSignature.h"
#include "support/RunBinary.h"

namespace unbroken::testing {
namespace {

TEST(FolderSignatureTest, ChangesWithEveryWriteAndOnlyThen) {
    TempDir dir;
    const std::string empty = FolderSignature(dir.path());
    EXPECT_EQ(FolderSignature(dir.path()), empty);

    { std::ofstream(dir.File("user.db")) << "first"; }
    const std::string written = FolderSignature(dir.path());
    EXPECT_NE(written, empty);
    EXPECT_EQ(FolderSignature(dir.path()), written) << "reading changes nothing";

    // Same size, later time: a rewrite of a record in place still counts.
    std::filesystem::last_write_time(
        dir.File("user.db"),
        std::filesystem::last_write_time(dir.File("user.db")) - std::chrono::seconds(5));
    EXPECT_NE(FolderSignature(dir.path()), written);

    const std::string before = FolderSignature(dir.path());
    { std::ofstream(dir.File("purchases.json")) << "{}"; }
    EXPECT_NE(FolderSignature(dir.path()), before) << "a new file";

    const std::string withBoth = FolderSignature(dir.path());
    std::filesystem::remove(dir.File("purchases.json"));
    EXPECT_NE(FolderSignature(dir.path()), withBoth) << "a removed file";
}

TEST(FolderSignatureTest, AFolderThatCannotBeReadHasTheEmptySignature) {
    TempDir dir;
    EXPECT_EQ(FolderSignature(dir.File("missing")), "");
}

// A frame's lines go over as one text, in order, each as the desktop writes it; a line repeated
// at once is counted, one repeated later is written again.
TEST(BrowserLogBatch, KeepsTheOrderAndCountsARepeatedLine) {
    using engine::LogLevel;
    BrowserLog::Batch batch;
    EXPECT_EQ(batch.Take(), "") << "nothing waits";
    batch.Add(LogLevel::Info, "Load level Level0002");
    for (int i = 0; i < 3; ++i) batch.Add(LogLevel::Info, "UpdateDraw simple");
    batch.Add(LogLevel::Info, "Level Complete");
    batch.Add(LogLevel::Info, "UpdateDraw simple");
    EXPECT_EQ(batch.Take(),
              "[info]  Load level Level0002\n[info]  UpdateDraw simple (3 times)\n"
              "[info]  Level Complete\n[info]  UpdateDraw simple");
    EXPECT_EQ(batch.Take(), "") << "taken once";
    batch.Add(LogLevel::Info, "UpdateDraw simple");
    EXPECT_EQ(batch.Take(), "[info]  UpdateDraw simple") << "a new batch counts afresh";
}

}  // namespace
}  // namespace unbroken::testing

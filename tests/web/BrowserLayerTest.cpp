// The browser layer's part that runs anywhere: the batching of the log's lines for the console.
#include <gtest/gtest.h>

#include "platform/web/BrowserLog.h"

namespace unbroken::testing {
namespace {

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

// The analytics event files: one JSON object per line, appended across runs, in the data
// folder the services are installed with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/Platform.h"
#include "engine/Engine.h"
#include "monetisation/AnalyticsService.h"
#include "platform/services/JsonLinesFileTransport.h"
#include "platform/services/LocalServices.h"
#include "support/TestFolder.h"

namespace unbroken::testing {
namespace {

// Each line is parsed on its own, so a record broken over two lines makes the parser throw and the
// test fail.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

class EventFiles : public ::testing::Test {
  protected:
    void SetUp() override { folder = unbroken::testing::FreshTestFolder("event-files"); }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_F(EventFiles, LinesAreAppendedAcrossTransports) {
    // The folder "nested" does not exist yet; the transport has to create it.
    const auto file = folder / "nested" / "events.jsonl";
    {
        // The first transport is gone before the second opens the same file, as between two runs.
        // Opening must append, not truncate.
        JsonLinesFileTransport transport(file.string());
        // The line break inside the text has to be escaped in the file, or the record would take
        // up two lines.
        transport.Append({{"kind", "event"}, {"name", "a"}, {"text", "line\nbreak ü"}});
    }
    JsonLinesFileTransport transport(file.string());
    transport.Append({{"kind", "event"}, {"name", "b"}});
    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["text"], "line\nbreak ü");
    EXPECT_EQ(lines[1]["name"], "b");
}

TEST_F(EventFiles, ServicesWriteOneFileEachUnderTheDataFolder) {
    {
        // The block ends the engine and the services before the files are read.
        engine::Engine engine;
        LocalServiceOptions options;
        options.dataFolder = folder.string();
        auto services = InstallServices(engine.PersistentRoot(), options);
        // Cleared before the first frame, so that the test does not depend on a network.
        services.analytics->connectivityCheckUrl.clear();
        engine.RunFrame(0.02f);
        services.analytics->LevelStart("normal", "level_3", 1, "new_game");
        // A static call, made without the services object; it still reaches the service that was
        // just installed.
        AnalyticsService::LevelCompleteCount(5);
    }
    const auto metrics = ReadLines(folder / LocalServiceOptions::EventMetricsFile);
    const auto attribution = ReadLines(folder / LocalServiceOptions::AttributionFile);
    // The profile line comes from the service itself, ahead of the event. The level count is not
    // here, as it goes to the attribution file, whose own first line is "start".
    ASSERT_EQ(metrics.size(), 2u);
    EXPECT_EQ(metrics[0]["kind"], "profile");
    EXPECT_EQ(metrics[1]["name"], "level_start");
    EXPECT_EQ(metrics[1]["parameters"]["level_number"], 1);
    // The test passes no time; it is added when the event is recorded.
    EXPECT_TRUE(metrics[1]["time"].is_number());
    ASSERT_EQ(attribution.size(), 2u);
    EXPECT_EQ(attribution[0]["kind"], "start");
    EXPECT_EQ(attribution[1]["name"], "5_levels_completed");
}

}  // namespace
}  // namespace unbroken::testing

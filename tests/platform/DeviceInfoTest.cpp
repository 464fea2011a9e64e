// The device-information tool: which facts reach the log, that the device identifier and the
// login in folder names stay out of release logs (also through the binary), and brightness
// requests reaching the port clamped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "common/Platform.h"
#include "engine/Log.h"
#include "platform/services/LoggingBrightness.h"
#include "services/BrightnessPort.h"
#include "services/DeviceInfo.h"
#include "support/RunBinary.h"

using namespace unbroken;

namespace {

constexpr const char* Id = "0f6c2a9e5b7d41c3a8e2f0b9d6c4a1e7";

// The data folder is placed under the real HOME, so that the shortening to "~" has something to
// match. Without HOME a made-up folder is used, and the test skips that check.
Platform Sample() {
    Platform p;
    p.deviceUniqueIdentifier = Id;
    p.deviceModel = "Desktop x86_64";
    p.operatingSystem = "Linux 6.1";
    const char* home = std::getenv("HOME");
    p.persistentDataPath = std::string(home ? home : "/home/player") + "/.local/share/unbroken";
    return p;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    return all;
}

}  // namespace

TEST(DeviceInfo, ReleaseLinesWithholdTheIdentifierAndTheLogin) {
    const std::string text = Joined(DeviceInfo::Lines(Sample(), false));
    EXPECT_EQ(text.find(Id), std::string::npos);
    EXPECT_NE(text.find(DeviceInfo::Withheld), std::string::npos);
    EXPECT_NE(text.find("Device model: Desktop x86_64"), std::string::npos);
    EXPECT_NE(text.find("Operating system: Linux 6.1"), std::string::npos);
    // An empty HOME would be found in every text and "/" in every path, so the search proves
    // something just for a real folder.
    if (const char* home = std::getenv("HOME"); home && *home && std::string(home) != "/") {
        EXPECT_EQ(text.find(home), std::string::npos) << text;
        EXPECT_NE(text.find("Persistent data: ~/.local/share/unbroken"), std::string::npos);
    }
}

TEST(DeviceInfo, DebugLinesShowTheIdentifierAndFullFolders) {
    const Platform sample = Sample();
    const std::string text = Joined(DeviceInfo::Lines(sample, true));
    EXPECT_NE(text.find(std::string("Device identifier: ") + Id), std::string::npos);
    EXPECT_NE(text.find(sample.persistentDataPath), std::string::npos);
}

TEST(DeviceInfo, BrightnessGoesToThePortClampedAndIsOnlyLogged) {
    DeviceInfo info;
    // A request without a port must be harmless, so this comes before one is set.
    info.ChangeBrightness(0.5f);  // no port: nothing happens
    LoggingBrightness port;
    BrightnessPort::SetCurrent(&port);
    engine::LogCapture log;
    // Pairs of the value asked for and the value the port should get: 1.7 is cut to 1 and -3 is
    // raised to 0.
    for (const auto& [asked, set] :
         std::vector<std::pair<float, float>>{{0.25f, 0.25f}, {1.7f, 1.0f}, {-3.0f, 0.0f}}) {
        info.ChangeBrightness(asked);
        // Stops the test here if nothing arrived, as the next line dereferences the value.
        ASSERT_TRUE(port.last());
        EXPECT_FLOAT_EQ(*port.last(), set) << asked;
    }
    // The port is a local object held by pointer, so it has to be taken out before it goes out of
    // scope.
    BrightnessPort::SetCurrent(nullptr);
    EXPECT_TRUE(log.Contains("Screen brightness 0.25"));
    // The log shows the clamped value with two decimals, 1.00 and not the 1.70 asked for.
    EXPECT_TRUE(log.Contains("Screen brightness 1.00"));
    EXPECT_TRUE(log.Contains("Screen brightness 0.00"));
}

#ifdef NDEBUG
// Built with NDEBUG alone, because a debug run is meant to show the identifier.
TEST(DeviceInfo, AReleaseRunOfTheGameNeverLogsTheDeviceIdentifier) {
    unbroken::testing::TempDir dir;
    const auto run =
        unbroken::testing::RunGame({"--headless", "--data-dir", dir.File("data"), "--seconds", "1",
                                    "--dump", dir.File("dump.json")});
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream in(dir.File("dump.json"));
    const auto dump = nlohmann::json::parse(in);
    // The run makes its own id in the new data folder, so the test has to learn it from the dump.
    const std::string id = dump["profile"]["UserDevice"][0]["deviceId"].get<std::string>();
    // An empty id would be found in any output, and the last check would say nothing about the
    // log.
    ASSERT_FALSE(id.empty());
    // Shows that the device lines were logged at all; otherwise the missing id would prove
    // nothing.
    EXPECT_NE(run.output.find("Device model:"), std::string::npos) << "the tool did not run";
    EXPECT_EQ(run.output.find(id), std::string::npos);
}
#endif

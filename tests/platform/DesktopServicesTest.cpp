// The desktop's device id, address opener and folders.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "common/Platform.h"
#include "platform/services/DesktopFolders.h"
#include "platform/services/DeviceIdentifier.h"
#include "platform/services/XdgUrlOpener.h"
#include "support/CaseName.h"
#include "support/TestFolder.h"

namespace unbroken::testing {
namespace {

namespace fs = std::filesystem;

class DesktopServicesTest : public ::testing::Test {
  protected:
    void SetUp() override { folder = unbroken::testing::FreshTestFolder("desktop"); }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(DesktopServicesTest, DeviceIdIsMadeOnceAndKept) {
    const std::string first = DeviceIdentifier::LoadOrCreate(folder.string());
    EXPECT_TRUE(DeviceIdentifier::Valid(first)) << first;
    EXPECT_EQ(DeviceIdentifier::LoadOrCreate(folder.string()), first);
    // The id belongs to the folder and is not worked out from the machine, so another folder gets
    // another id.
    EXPECT_NE(DeviceIdentifier::LoadOrCreate((folder / "other").string()), first);
}

TEST_F(DesktopServicesTest, AnUnreadableIdIsReplaced) {
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the id is loaded.
    std::ofstream(folder / DeviceIdentifier::FileName) << "not-an-id\n";
    const std::string id = DeviceIdentifier::LoadOrCreate(folder.string());
    EXPECT_TRUE(DeviceIdentifier::Valid(id));
    std::ifstream in(folder / DeviceIdentifier::FileName);
    std::string kept;
    std::getline(in, kept);
    // The replacement must be written back, or each start would make a new id.
    EXPECT_EQ(kept, id);
}

TEST_F(DesktopServicesTest, FoldersAndIdFillThePlatformValues) {
    std::string error;
    // Apply creates the data folder and also loads or makes the device id in it, which is why the
    // id file is expected below.
    ASSERT_TRUE(DesktopFolders::Apply((folder / "data").string(), "/assets", error)) << error;
    const auto& p = Platform::Current();
    EXPECT_EQ(p.persistentDataPath, (folder / "data").string());
    EXPECT_TRUE(fs::is_directory(p.persistentDataPath));
    EXPECT_EQ(p.streamingAssetsPath, "/assets/StreamingAssets");
    EXPECT_FALSE(p.temporaryCachePath.empty());
    EXPECT_TRUE(DeviceIdentifier::Valid(p.deviceUniqueIdentifier));
    EXPECT_TRUE(fs::exists(folder / "data" / DeviceIdentifier::FileName));
}

TEST_F(DesktopServicesTest, DataFolderThatCannotBeMadeIsAnError) {
    // A plain file stands where the parent folder should be. Unlike missing permissions, this
    // fails for every user, root included.
    std::ofstream(folder / "file") << "x";
    std::string error;
    EXPECT_FALSE(DesktopFolders::Apply((folder / "file" / "data").string(), "/assets", error));
    EXPECT_NE(error.find("cannot create the data folder"), std::string::npos) << error;
}

struct AddressCase {
    const char* name;
    const char* url;
    bool accepted;
};

class AddressTest : public ::testing::TestWithParam<AddressCase> {};

// The accepted addresses show that a space is allowed, as in the mail subject. "--help" has no
// scheme and could be taken for an option by the opener, and a line break is refused even after a
// known scheme.
TEST_P(AddressTest, OnlyKnownSchemesWithoutControlCharactersAreOpened) {
    EXPECT_EQ(XdgUrlOpener::Acceptable(GetParam().url), GetParam().accepted) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AddressTest,
    ::testing::Values(AddressCase{"Web", "https://unbroken.example/privacy", true},
                      AddressCase{"Mail", "mailto:support@unbroken.example?subject=Hi there", true},
                      AddressCase{"Store", "market://details?id=com.unbroken.game", true},
                      AddressCase{"LocalFile", "file:///etc/passwd", false},
                      AddressCase{"OptionLike", "--help", false},
                      AddressCase{"ControlCharacter", "https://a\nb", false},
                      AddressCase{"Empty", "", false}),
    NamedCase{});

TEST_F(DesktopServicesTest, TheAddressReachesTheOpenerAsOneUntouchedArgument) {
    // A stand-in opener that writes its arguments, one per line.
    const fs::path opener = folder / "opener";
    const fs::path out = folder / "args";
    // The quoted "$@" keeps an argument with spaces in one piece, so one argument gives one line.
    // The stream must be closed before the script is started, as Linux refuses to run a file that
    // is open for writing.
    std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                          << out.string() << "'\n";
    fs::permissions(opener, fs::perms::owner_all);
    // Spaces, quotes, a semicolon and two kinds of command substitution: if a shell read this
    // text, it would be split or changed.
    const std::string url = "https://unbroken.example/a b;$(touch x)'\"&c=`d`";
    ASSERT_TRUE(XdgUrlOpener(opener.string()).Open(url));
    // The opener runs as a process of its own, so the test waits for its output, for up to 200 *
    // 10 ms = 2 s.
    for (int i = 0; i < 200 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The shell creates the file before the loop writes to it, so its existence does not mean that
    // the line is there yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(out);
    std::string line, all;
    int lines = 0;
    while (std::getline(in, line)) all = line, ++lines;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(all, url);
    EXPECT_FALSE(fs::exists(folder / "x"));
}

TEST_F(DesktopServicesTest, AMissingOpenerIsReportedNotThrown) {
    EXPECT_FALSE(
        XdgUrlOpener((folder / "no-such-opener").string()).Open("https://unbroken.example"));
}

}  // namespace
}  // namespace unbroken::testing

// The browser layer's part that runs anywhere: the folder signature that decides when the
// profile is written out to IndexedDB.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

}  // namespace
}  // namespace unbroken::testing

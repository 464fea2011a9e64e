// Per-test temporary folders.
#include "support/TestFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace unbroken::testing {

// Builds a folder path from the area, process id and current test name, then empties and recreates
// it. It must be called while a test is running, as the name comes from GoogleTest's current test.
std::filesystem::path FreshTestFolder(const std::string& area) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterized test names contain slashes, which would otherwise create nested folders.
    for (char& c : name)
        if (c == '/') c = '_';
    const auto folder = std::filesystem::temp_directory_path() /
                        ("unbroken-" + area + "-" + std::to_string(getpid())) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace unbroken::testing

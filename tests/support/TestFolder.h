// A fresh, empty folder for the running test: named after the area, the process and the test,
// so parallel tests and test runs from several build folders never share one.
#pragma once

#include <filesystem>
#include <string>

namespace unbroken::testing {

std::filesystem::path FreshTestFolder(const std::string& area);

}  // namespace unbroken::testing

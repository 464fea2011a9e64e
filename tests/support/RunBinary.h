// Runs the game binary with an argument vector (no shell) and collects its exit status and
// output, for tests of the automation interface.
#pragma once

#include <string>
#include <vector>

namespace unbroken::testing {

struct RunResult {
    int status = -1;
    std::string output;  // stdout and stderr together
};

// Runs the game binary, the level tool, or another program by its path.
RunResult RunGame(const std::vector<std::string>& args);
RunResult RunLevelTool(const std::vector<std::string>& args);
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args);
// The programs run in an English locale, so a developer's own locale changes no result;
// `environment` adds or replaces variables ("LANG=de_DE.UTF-8") for the run.
RunResult RunGame(const std::vector<std::string>& args,
                  const std::vector<std::string>& environment);

// A fresh folder under the system's temporary folder, removed when the object goes.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return _path; }
    std::string File(const std::string& name) const { return _path + "/" + name; }

  private:
    std::string _path;
};

}  // namespace unbroken::testing

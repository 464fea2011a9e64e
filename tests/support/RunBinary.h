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

// What a run adds to the test's own environment and process.
struct RunOptions {
    std::vector<std::string> environment;  // "NAME=value" entries, set over the test's own
    // A plan for the fault-injecting file layer (FaultVfs::Parse), preloaded into the program.
    std::string fault;
    // Run as an unprivileged user when the test runs as root, who ignores file permissions.
    bool withoutPrivileges = false;
};

// Runs the game binary, the level tool, or another program by its path.
RunResult RunGame(const std::vector<std::string>& args, const RunOptions& options = {});
RunResult RunLevelTool(const std::vector<std::string>& args);
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const RunOptions& options = {});

// Starts the game binary without waiting, its output going to `outputFile`; the id of the
// process, or -1 when it could not start.
int StartGame(const std::vector<std::string>& args, const std::string& outputFile,
              const RunOptions& options = {});
// Waits for a process started with StartGame; its exit status, or -1 when a signal ended it.
int WaitGame(int pid);

// The folder where the reliability runs leave their figure lines, build/figures beside the
// build folders, and the name of this build folder (test, asan, ...) to tell their files apart.
std::string FiguresFolder();
std::string BuildName();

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

// Process spawning and temporary folders for tests.
#include "support/RunBinary.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

extern char** environ;

namespace unbroken::testing {

namespace {

// This process's environment without the locale variables, English instead, then `extra`.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text(*entry);
        const auto name = text.substr(0, text.find('='));
        if (name == "LANGUAGE" || name == "LANG" || name.substr(0, 3) == "LC_") continue;
        variables.emplace_back(text);
    }
    variables.emplace_back("LANG=C.UTF-8");
    for (const auto& setting : extra) {
        const auto name = setting.substr(0, setting.find('=') + 1);
        std::erase_if(variables, [&](const std::string& v) { return v.rfind(name, 0) == 0; });
        variables.push_back(setting);
    }
    return variables;
}

RunResult Run(const std::string& program, const std::vector<std::string>& args,
              const std::vector<std::string>& environment) {
    TempDir scratch;
    const std::string outFile = scratch.File("output.txt");
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    auto variables = ChildEnvironment(environment);
    std::vector<char*> env;
    for (auto& v : variables) env.push_back(v.data());
    env.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    RunResult result;
    if (posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), env.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(outFile);
    std::ostringstream text;
    text << in.rdbuf();
    result.output = text.str();
    return result;
}

}  // namespace

RunResult RunGame(const std::vector<std::string>& args) {
    return Run(UNBROKEN_BINARY, args, {});
}

RunResult RunGame(const std::vector<std::string>& args,
                  const std::vector<std::string>& environment) {
    return Run(UNBROKEN_BINARY, args, environment);
}

RunResult RunLevelTool(const std::vector<std::string>& args) {
    return RunProgram(UNBROKEN_LEVEL_TOOL, args);
}

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args) {
    return Run(program, args, {});
}

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "unbroken-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    _path = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

}  // namespace unbroken::testing

// Process spawning and temporary folders for tests.
#include "support/RunBinary.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

// Starts programs with fork and execve and gathers what they leave. StartProgram builds the
// arguments and environment, forks and returns the process id; WaitGame turns that id into an exit
// status. RunProgram joins the two around a temporary output file, which it reads after the wait
// so that the text is complete. TempDir owns such folders and removes them on destruction.
extern char** environ;

namespace unbroken::testing {

namespace {

// The environment of a run: the test's own, with the options' entries set over it.
std::vector<std::string> Environment(const RunOptions& options) {
    std::vector<std::string> extra = options.environment;
    if (!options.fault.empty()) {
        extra.push_back(std::string("LD_PRELOAD=") + UNBROKEN_FAULT_PRELOAD);
        extra.push_back("UNBROKEN_FAULT=" + options.fault);
        // A sanitizer runtime wants to be the first library loaded; the layer comes first here.
        std::string asan = "ASAN_OPTIONS=";
        // Options the test already runs with are kept in front: "a=1" becomes
        // "ASAN_OPTIONS=a=1:verify_asan_link_order=0".
        if (const char* own = std::getenv("ASAN_OPTIONS")) asan.append(own).append(":");
        extra.push_back(asan.append("verify_asan_link_order=0"));
    }
    // The programs run in an English locale unless the test sets one, so a developer's own
    // locale changes no result.
    if (std::none_of(extra.begin(), extra.end(),
                     [](const std::string& x) { return x.rfind("LANG=", 0) == 0; }))
        extra.push_back("LANG=C.UTF-8");
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        // LC_ variables and LANGUAGE would override LANG, so inherited ones are dropped. Those a
        // test sets itself are in `extra` and still reach the program.
        bool replaced = name == "LANGUAGE" || name.rfind("LC_", 0) == 0;
        for (const auto& x : extra) replaced |= x.substr(0, x.find('=')) == name;
        if (!replaced) env.push_back(entry);
    }

    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// The pointers borrow the strings' own buffers, so `texts` must stay alive and unchanged while
// they are used. execve needs the closing null.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> raw;
    for (auto& t : texts) raw.push_back(t.data());
    raw.push_back(nullptr);
    return raw;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

RunResult RunGame(const std::vector<std::string>& args, const RunOptions& options) {
    return RunProgram(UNBROKEN_BINARY, args, options);
}

RunResult RunLevelTool(const std::vector<std::string>& args) {
    return RunProgram(UNBROKEN_LEVEL_TOOL, args);
}

static int StartProgram(const std::string& program, const std::vector<std::string>& args,
                        const std::string& outputFile, const RunOptions& options) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env = Environment(options);
    auto rawArgs = Pointers(argv);
    auto rawEnv = Pointers(env);
    const bool dropPrivileges = options.withoutPrivileges && geteuid() == 0;
    // Everything is prepared before the fork; the child only redirects, drops rights and execs.
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        const int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // _exit skips the exit handlers and stdio buffers inherited from the test process, which
        // would otherwise run or be written twice.
        if (out < 0) _exit(126);
        // Both streams share one open file and its offset, so neither overwrites the other. The
        // file is opened before rights are dropped, since the new user may not be able to write to
        // the folder.
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        if (dropPrivileges) {
            constexpr gid_t nobody = 65534;
            // The user id goes last: once it is given up, the process may no longer change its
            // groups.
            if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)
                _exit(126);
        }
        // Returns only on failure, which then shows as status 127; a failed setup shows as 126.
        execve(rawArgs[0], rawArgs.data(), rawEnv.data());
        _exit(127);
    }
    return pid;
}

int StartGame(const std::vector<std::string>& args, const std::string& outputFile,
              const RunOptions& options) {
    return StartProgram(UNBROKEN_BINARY, args, outputFile, options);
}

int WaitGame(int pid) {
    int status = 0;
    // A failed start arrives here as -1, which waitpid would take as "any child", so it is turned
    // away first.
    if (pid <= 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const RunOptions& options) {
    TempDir scratch;
    const std::string outFile = scratch.File("output.txt");
    RunResult result;
    result.status = WaitGame(StartProgram(program, args, outFile, options));
    result.output = ReadText(outFile);
    return result;
}

std::string FiguresFolder() {
    // A binary in build/asan gives build/figures, shared by the sibling build folders.
    const auto buildFolder = std::filesystem::path(UNBROKEN_BINARY).parent_path();
    const auto folder = buildFolder.parent_path() / "figures";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder.string();
}

std::string BuildName() {
    return std::filesystem::path(UNBROKEN_BINARY).parent_path().filename().string();
}

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "unbroken-test-XXXXXX").string();
    // mkdtemp replaces the X's inside the string itself, so `pattern` holds the real path
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    _path = pattern;
}

TempDir::~TempDir() {
    // With an error code remove_all reports failure without throwing filesystem errors out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

}  // namespace unbroken::testing

// The game as a player meets it, timed: the real game scene (banner, buttons, texts, the level)
// stepped by the real frame loop and drawn by the software renderer at a phone's sizes, with
// sound on (SDL's dummy audio driver) and the analytics events written to their files, while a
// finger traces the largest shipped level at playing speed. Each figure comes with its floor,
// measured in the same run: clearing and presenting the same canvas for a frame, and a minimal
// SDL program for the start and the memory. Start and memory run in a child process each, so
// they count what a fresh process pays; the start is timed from outside, from the spawn to the
// child's report of its first level frame.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "app/Autoplay.h"
#include "app/GameServices.h"
#include "app/Scenes.h"
#include "common/Platform.h"
#include "config/GameSettings.h"
#include "core/BaseLevel.h"
#include "core/ControlPoint.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "flow/GameController.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/MixerAudio.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "screens/GameWindow.h"
#include "services/AudioPort.h"
#include "services/SystemVolumePort.h"
#include "services/Theme.h"

namespace {

using namespace unbroken;
using Clock = std::chrono::steady_clock;

constexpr float FrameTime = 1.0f / 60;
// A frame longer than this misses the display's refresh at 60 Hz.
constexpr double FrameBudgetMs = 1000.0 / 60;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The processor time this process has used so far, every thread's, in milliseconds.
double CpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// What a start-up spends, step by step, in milliseconds of processor time (a loaded machine
// stretches the wall clock, not these): the child of the start run fills it and prints it for
// the parent. `waiting` alone is wall time.
struct StartSteps {
    double main = 0;        // the moment main began, on the shared steady clock
    double beforeMain = 0;  // processor time before main: loading the program and its libraries
    double total = 0;       // processor time when level 1 showed
    double window = 0, audio = 0, services = 0, scenes = 0;
    double firstEngine = 0, firstDraw = 0;  // the first frame: the scene built, its texts drawn
    double menuEngine = 0, menuDraw = 0;    // the later frames up to the menu taking a tap
    double levelEngine = 0, levelDraw = 0;  // the frames from there to level 1 shown
    double waiting = 0;                     // the loop's pacing: sleeping until the next frame
    int menuFrames = 0, levelFrames = 0;
};
StartSteps g_steps;
double g_gameBegun = 0;  // the processor time when the Game's construction began

// A fresh data folder for the profile, removed afterwards.
struct DataFolder {
    std::filesystem::path path;
    DataFolder() {
        path = std::filesystem::temp_directory_path() /
               ("unbroken-bench-" + std::to_string(getpid()) + "-" +
                std::to_string(Clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(path);
    }
    ~DataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// The play-order position of the level with the most lines.
int LargestLevelPosition() {
    const auto& orders = GameSettings::Instance().levelOrders;
    int best = 1;
    size_t most = 0;
    for (size_t p = 0; p < orders.size(); ++p) {
        std::ifstream in(std::filesystem::path(engine::Resources::Root()) / "Levels" /
                         (GameController::LevelName(orders[p]) + ".json"));
        const auto json = nlohmann::json::parse(in, nullptr, false);
        if (json.is_discarded() || !json.contains("lines")) continue;
        if (json["lines"].size() > most)
            most = json["lines"].size(), best = static_cast<int>(p) + 1;
    }
    return best;
}

BaseLevel* ShownLevel(const BaseLevel* other = nullptr) {
    GameController* controller = GameController::instance;
    BaseLevel* level = controller ? controller->currentLevel.Get() : nullptr;
    if (!level || level == other || level->complete || level->controlPoints().empty())
        return nullptr;
    GameWindow* window = GameWindowOf(*controller);
    return window && window->node().activeInHierarchy() && level->node().activeInHierarchy()
               ? level
               : nullptr;
}

// The booted game on a canvas of the given size; the screen's layout follows the canvas.
class Game {
  public:
    Game(int width, int height) : _canvas(width, height) {
        Platform::Current().persistentDataPath = _data.path.string();
        double step = CpuMilliseconds();
        g_steps.window = step - g_gameBegun;  // the canvas, window and renderer
        const auto took = [&step] {
            const double now = CpuMilliseconds();
            return now - std::exchange(step, now);
        };
        // Sound as the desktop game opens it; the boot resets the device to its buffer.
        _audio.Open();
        AudioPort::SetCurrent(&_audio);
        SystemVolumePort::SetCurrent(&_audio);
        g_steps.audio = took();
        LocalServiceOptions options;
        options.dataFolder = _data.path.string();
        _services = InstallGameServices(_engine, options);
        g_steps.services = took();
        RegisterScenes(_engine);
        _engine.LoadScene(0);
        g_steps.scenes = took();
        _backend = std::make_unique<HeadlessBackend>(_engine, FrameTime);
        _engine.camera.SetScreenSize(width, height);
    }

    bool ok() const { return _canvas.ok(); }
    const std::string& error() const { return _canvas.error(); }
    engine::Engine& engine() { return _engine; }
    HeadlessBackend& backend() { return *_backend; }

    // One frame as the desktop loop runs it: the engine frames behind one picture, drawing,
    // presenting.
    void Frame() {
        const auto start = Clock::now();
        const double cpuStart = CpuMilliseconds();
        _engine.RunDisplayedFrame(FrameTime, FrameTime);
        const auto drawn = Clock::now();
        const double cpuDrawn = CpuMilliseconds();
        lastEngineMilliseconds = Milliseconds(drawn - start);
        _canvas.Draw(_engine.drawList, Theme::Current().background);
        SDL_RenderPresent(_canvas.renderer().sdl());
        lastEngineCpu = cpuDrawn - cpuStart;
        lastDrawCpu = CpuMilliseconds() - cpuDrawn;
    }
    // Of the last Frame: the engine's part in wall time; its processor time, and that of drawing
    // and presenting its list.
    double lastEngineMilliseconds = 0, lastEngineCpu = 0, lastDrawCpu = 0;
    // The same canvas cleared and presented with nothing on it.
    void EmptyFrame() {
        _canvas.Draw(_empty, Theme::Current().background);
        SDL_RenderPresent(_canvas.renderer().sdl());
    }
    // The game opens on the menu: the day's reward is collected when offered and play is
    // pressed, as a player does; a button is tapped once a tap would reach it.
    void TapTowardsTheGame() {
        for (const char* path : {"Game/Canvas/Screens/MenuWindow/DailyReward/Card/CollectButton",
                                 "Game/Canvas/Screens/MenuWindow/PlayButton"})
            if (engine::Node* button = _engine.Find(path); _backend->Reachable(button)) {
                _backend->Tap(*button);
                return;
            }
    }
    BaseLevel* WaitForLevel(const BaseLevel* other = nullptr, int frames = 60 * 30) {
        BaseLevel* found = nullptr;
        for (int i = 0; i < frames && !(found = ShownLevel(other)); ++i) {
            if (!other) TapTowardsTheGame();
            Frame();
        }
        return found;
    }
    // The finger's screen positions along a level's solution, one per frame at playing speed.
    std::vector<engine::Vec2> TracePath(BaseLevel& level) const {
        std::vector<engine::Vec2> path;
        const float length = level.hintLength();
        const float step = Autoplay::FingerSpeed * FrameTime;
        for (float at = 0; at < length; at += step)
            path.push_back(_backend->WorldToScreen(level.GetHintWorldPosition(at)));
        path.push_back(_backend->WorldToScreen(level.GetHintWorldPosition(length)));
        return path;
    }

    ~Game() {
        AudioPort::SetCurrent(nullptr);
        SystemVolumePort::SetCurrent(nullptr);
    }

  private:
    DataFolder _data;
    MixerAudio _audio;
    OffscreenCanvas _canvas;
    engine::Engine _engine;
    LocalServices _services;
    std::unique_ptr<HeadlessBackend> _backend;
    engine::DrawList _empty;
};

struct Stats {
    double mean = 0, worst = 0;
};

Stats Summarise(const std::vector<double>& times) {
    Stats s;
    for (double t : times) s.mean += t, s.worst = std::max(s.worst, t);
    if (!times.empty()) s.mean /= static_cast<double>(times.size());
    return s;
}

// Whole frames while the largest level is traced from its start to its last line, and the
// second of its completion after that.
void BM_GameFrameWhileTracing(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    Game game(width, height);
    if (!game.ok()) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    BaseLevel* first = game.WaitForLevel();
    if (!first) {
        state.SkipWithError("the game showed no level");
        return;
    }
    GameController::instance->LoadLevel(LargestLevelPosition());
    BaseLevel* level = game.WaitForLevel(first);
    if (!level) {
        state.SkipWithError("the largest level did not show");
        return;
    }
    // Let the level's entrance finish, as a player waits for it.
    for (int i = 0; i < 90; ++i) game.Frame();
    const auto path = game.TracePath(*level);
    // Every pass's frames are kept: the worst frame is the worst of all passes.
    std::vector<double> frames, floors, engineParts, completion;
    int passes = 0, passesOverBudget = 0;
    // The worst frame of every pass: its place (frames from the pass's first, the completion's
    // frames after the trace's) and the processor time of its engine part and of its drawing.
    struct Worst {
        double ms = 0, engineCpu = 0, drawCpu = 0;
        int at = -1;
    } worst;
    const auto note = [&worst, &game](double ms, int at) {
        if (ms > worst.ms) worst = {ms, game.lastEngineCpu, game.lastDrawCpu, at};
    };
    for (auto _ : state) {
        const size_t passStart = frames.size(), completionStart = completion.size();
        for (size_t i = 0; i < path.size(); ++i) {
            if (i == 0)
                game.backend().Press(path[i]);
            else
                game.backend().Move(path[i]);
            const auto start = Clock::now();
            game.Frame();
            frames.push_back(Milliseconds(Clock::now() - start));
            engineParts.push_back(game.lastEngineMilliseconds);
            note(frames.back(), static_cast<int>(i));
        }
        // The completion that follows: the final picture, the shine fading in, the panel.
        for (int i = 0; i < 60; ++i) {
            const auto start = Clock::now();
            game.Frame();
            completion.push_back(Milliseconds(Clock::now() - start));
            note(completion.back(), static_cast<int>(path.size()) + i);
        }
        state.PauseTiming();
        ++passes;
        const double passWorst =
            std::max(*std::max_element(frames.begin() + static_cast<long>(passStart), frames.end()),
                     *std::max_element(completion.begin() + static_cast<long>(completionStart),
                                       completion.end()));
        if (passWorst > FrameBudgetMs) ++passesOverBudget;
        for (int i = 0; i < 120; ++i) {
            const auto start = Clock::now();
            game.EmptyFrame();
            floors.push_back(Milliseconds(Clock::now() - start));
        }
        // Lift away from the figure's end is not needed: the next pass starts a new level.
        game.backend().Release();
        GameController::instance->LoadLevel(LargestLevelPosition());
        level = game.WaitForLevel(level);
        for (int i = 0; i < 90 && level; ++i) game.Frame();
        state.ResumeTiming();
        if (!level) break;
    }
    const Stats frame = Summarise(frames), floor = Summarise(floors);
    state.counters["frame_ms"] = frame.mean;
    state.counters["worst_ms"] = frame.worst;
    state.counters["completion_worst_ms"] = Summarise(completion).worst;
    state.counters["floor_ms"] = floor.mean;
    state.counters["engine_ms"] = Summarise(engineParts).mean;
    state.counters["ratio"] = floor.mean > 0 ? frame.mean / floor.mean : 0;
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["passes"] = passes;
    state.counters["passes_over_budget"] = passesOverBudget;
    state.counters["worst_of_all_ms"] = worst.ms;
    state.counters["worst_at_frame"] = worst.at;
    state.counters["worst_trace_frames"] = static_cast<double>(path.size());
    state.counters["worst_engine_cpu_ms"] = worst.engineCpu;
    state.counters["worst_draw_cpu_ms"] = worst.drawCpu;
}
BENCHMARK(BM_GameFrameWhileTracing)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

// This process's peak resident memory. The kernel's own high-water mark of the address space
// (not getrusage, which a spawned child inherits from its parent's address space at exec).
double PeakMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

// A run of this program in a child mode: its printed value (milliseconds, or -1), its peak
// memory and, for the start, the milliseconds to the menu. The child is spawned without copying
// this process, so it starts as fresh as the game.
struct ChildResult {
    double milliseconds = -1;
    double peakMegabytes = 0;
    double menuMilliseconds = -1;
    double spawnedAt = 0;  // the parent's steady clock just before the spawn, in milliseconds
    std::map<std::string, double> steps;  // the start's steps, from its "steps" line
};

// The steady clock, which every process of the machine shares, in milliseconds.
double ClockMilliseconds() {
    return Milliseconds(Clock::now().time_since_epoch());
}

std::string SelfPath() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

ChildResult InChild(const std::string& mode, int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const std::string self = SelfPath(), w = std::to_string(width), h = std::to_string(height);
    std::vector<char*> argv{const_cast<char*>(self.c_str()), const_cast<char*>("--child"),
                            const_cast<char*>(mode.c_str()), const_cast<char*>(w.c_str()),
                            const_cast<char*>(h.c_str()),    nullptr};
    pid_t pid = 0;
    const double spawnedAt = ClockMilliseconds();
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    ChildResult result;
    std::string out;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, n);
    close(fds[0]);
    if (spawned != 0) return result;
    int status = 0;
    waitpid(pid, &status, 0);
    // The figures are the last line, the start's steps the one before; the game's log may come
    // before them.
    if (const auto at = out.rfind("\nsteps "); at != std::string::npos) {
        std::istringstream line(out.substr(at + 7, out.find('\n', at + 1) - at - 7));
        for (std::string pair; line >> pair;)
            if (const auto eq = pair.find('='); eq != std::string::npos)
                result.steps[pair.substr(0, eq)] = std::atof(pair.c_str() + eq + 1);
    }
    const auto line = out.find_last_of('\n', out.size() >= 2 ? out.size() - 2 : 0);
    if (std::sscanf(out.c_str() + (line == std::string::npos ? 0 : line + 1), "%lf %lf %lf",
                    &result.milliseconds, &result.peakMegabytes, &result.menuMilliseconds) < 2) {
        const auto steps = std::move(result.steps);
        result = {};
        result.steps = steps;
    }
    result.spawnedAt = spawnedAt;
    return result;
}

// The menu's buttons a new player takes to reach level 1: the day's reward, then play.
constexpr const char* DailyCollectPath =
    "Game/Canvas/Screens/MenuWindow/DailyReward/Card/CollectButton";
constexpr const char* PlayButtonPath = "Game/Canvas/Screens/MenuWindow/PlayButton";

// The moments, on the shared steady clock, of the first frame in which the menu's play button
// takes a tap and of the first frame that shows level 1; the parent subtracts the moment it
// spawned the process, so loading the program and its libraries counts.
struct StartTimes {
    double menu = -1;
    double level = -1;
};

// A fresh process up to the first frame that shows level 1, the loop paced at 60 frames per
// second as the window's loop is. The game opens on the menu; the player's taps (a frame down,
// a frame up) come the moment a button takes them, so only the game's own time is counted.
StartTimes StartToFirstLevelFrame(int width, int height) {
    StartTimes times;
    g_gameBegun = CpuMilliseconds();
    Game game(width, height);
    bool pressed = false;
    for (int i = 0; i < 60 * 30; ++i) {
        const auto frameStart = Clock::now();
        game.Frame();
        if (i == 0) {
            g_steps.firstEngine = game.lastEngineCpu;
            g_steps.firstDraw = game.lastDrawCpu;
        } else if (times.menu < 0) {
            g_steps.menuEngine += game.lastEngineCpu;
            g_steps.menuDraw += game.lastDrawCpu;
            ++g_steps.menuFrames;
        } else {
            g_steps.levelEngine += game.lastEngineCpu;
            g_steps.levelDraw += game.lastDrawCpu;
            ++g_steps.levelFrames;
        }
        if (ShownLevel()) {
            times.level = ClockMilliseconds();
            g_steps.total = CpuMilliseconds();
            return times;
        }
        engine::Node* play = game.engine().Find(PlayButtonPath);
        if (times.menu < 0 && game.backend().Reachable(play)) times.menu = ClockMilliseconds();
        if (pressed) {
            game.backend().Release();
            pressed = false;
        } else {
            for (const char* path : {DailyCollectPath, PlayButtonPath}) {
                engine::Node* button = game.engine().Find(path);
                if (!game.backend().Reachable(button)) continue;
                game.backend().Press(game.backend().CentreOf(*button));
                pressed = true;
                break;
            }
        }
        const auto spent = Clock::now() - frameStart;
        const auto budget = std::chrono::duration<double>(FrameTime);
        if (spent < budget) {
            const auto sleep = Clock::now();
            std::this_thread::sleep_for(budget - spent);
            g_steps.waiting += Milliseconds(Clock::now() - sleep);
        }
    }
    return times;
}

// A minimal SDL program: a canvas and one presented frame; the moment it is presented.
double MinimalFirstFrame(int width, int height) {
    OffscreenCanvas canvas(width, height);
    engine::DrawList empty;
    canvas.Draw(empty, Theme::Current().background);
    SDL_RenderPresent(canvas.renderer().sdl());
    return ClockMilliseconds();
}

void BM_ColdStartToLevelOne(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    std::vector<double> starts, menus, floors, processes;
    std::map<std::string, std::vector<double>> steps;
    bool shown = true;
    for (auto _ : state) {
        const ChildResult child = InChild("start", width, height);
        for (const auto& [name, ms] : child.steps) steps[name].push_back(ms);
        if (child.steps.count("main"))
            steps["process"].push_back(child.steps.at("main") - child.spawnedAt);
        shown = shown && child.milliseconds >= 0 && child.menuMilliseconds >= 0;
        starts.push_back(child.milliseconds - child.spawnedAt);
        menus.push_back(child.menuMilliseconds - child.spawnedAt);
        const ChildResult minimal = InChild("minimal", width, height);
        floors.push_back(minimal.milliseconds - minimal.spawnedAt);
        const ChildResult exits = InChild("exit", width, height);
        processes.push_back(exits.milliseconds - exits.spawnedAt);
    }
    const Stats start = Summarise(starts), menu = Summarise(menus), floor = Summarise(floors),
                process = Summarise(processes);
    if (!shown) state.SkipWithError("level 1 never showed");
    state.counters["start_ms"] = start.mean;
    state.counters["worst_ms"] = start.worst;
    state.counters["menu_ms"] = menu.mean;
    state.counters["floor_ms"] = floor.mean;
    state.counters["process_ms"] = process.mean;
    state.counters["ratio"] = floor.mean > 0 ? start.mean / floor.mean : 0;
    // Where the start goes: the mean of each step, as step_<name>_ms (frame counts as
    // step_<name>).
    for (const auto& [name, values] : steps)
        if (name != "main")
            state.counters["step_" + name + (name.ends_with("frames") ? "" : "_ms")] =
                Summarise(values).mean;
}
BENCHMARK(BM_ColdStartToLevelOne)->Args({540, 960})->Unit(benchmark::kMillisecond)->Iterations(5);

// The peak memory of a process that boots the game and traces the largest level to its end.
double BootAndTrace(int width, int height) {
    Game game(width, height);
    BaseLevel* first = game.WaitForLevel();
    if (!first) return -1;
    GameController::instance->LoadLevel(LargestLevelPosition());
    BaseLevel* level = game.WaitForLevel(first);
    if (!level) return -1;
    for (int i = 0; i < 90; ++i) game.Frame();
    const auto path = game.TracePath(*level);
    for (size_t i = 0; i < path.size(); ++i) {
        if (i == 0)
            game.backend().Press(path[i]);
        else
            game.backend().Move(path[i]);
        game.Frame();
    }
    game.backend().Release();
    for (int i = 0; i < 120; ++i) game.Frame();
    return 0;
}

// Levels played one after another, each traced from its start and completed, every frame
// drawn: what a session of play holds on to.
constexpr int SessionLevels = 12;

double BootAndPlayLevels(int width, int height) {
    Game game(width, height);
    BaseLevel* level = game.WaitForLevel();
    for (int position = 1; level && position <= SessionLevels; ++position) {
        if (position > 1) {
            GameController::instance->LoadLevel(position);
            level = game.WaitForLevel(level);
            if (!level) return -1;
        }
        for (int i = 0; i < 30; ++i) game.Frame();
        const auto path = game.TracePath(*level);
        for (size_t i = 0; i < path.size(); ++i) {
            if (i == 0)
                game.backend().Press(path[i]);
            else
                game.backend().Move(path[i]);
            game.Frame();
        }
        game.backend().Release();
        for (int i = 0; i < 60; ++i) game.Frame();
    }
    return level ? 0 : -1;
}

void BM_PeakMemoryAfterTracing(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    ChildResult game, floor;
    for (auto _ : state) {
        game = InChild("trace", width, height);
        floor = InChild("minimal", width, height);
    }
    if (game.milliseconds < 0) state.SkipWithError("the game showed no level");
    state.counters["peak_MB"] = game.peakMegabytes;
    state.counters["floor_MB"] = floor.peakMegabytes;
    state.counters["ratio"] =
        floor.peakMegabytes > 0 ? game.peakMegabytes / floor.peakMegabytes : 0;
}
BENCHMARK(BM_PeakMemoryAfterTracing)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The same after a session of levels: the line must stay flat, not grow with each level.
void BM_PeakMemoryAfterLevels(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    ChildResult session, one;
    for (auto _ : state) {
        session = InChild("levels", width, height);
        one = InChild("trace", width, height);
    }
    if (session.milliseconds < 0) state.SkipWithError("a level of the session did not show");
    state.counters["peak_MB"] = session.peakMegabytes;
    state.counters["one_level_MB"] = one.peakMegabytes;
    state.counters["levels"] = SessionLevels;
}
BENCHMARK(BM_PeakMemoryAfterLevels)
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

// `--child MODE WIDTH HEIGHT` runs one measured process and prints its value; anything else
// runs the benchmarks.
int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--child") {
        g_steps.main = ClockMilliseconds();
        g_steps.beforeMain = CpuMilliseconds();
        const std::string mode = argv[2];
        const int width = std::atoi(argv[3]), height = std::atoi(argv[4]);
        StartTimes start;
        if (mode == "start") start = StartToFirstLevelFrame(width, height);
        // "exit" reports the moment its main begins: what starting this program costs.
        const double value = mode == "exit"      ? ClockMilliseconds()
                             : mode == "start"   ? start.level
                             : mode == "trace"   ? BootAndTrace(width, height)
                             : mode == "levels"  ? BootAndPlayLevels(width, height)
                             : mode == "minimal" ? MinimalFirstFrame(width, height)
                                                 : -1;
        if (mode == "start") {
            const StartSteps& t = g_steps;
            std::printf(
                "\nsteps main=%.3f before_main=%.3f cpu_total=%.3f window=%.3f audio=%.3f "
                "services=%.3f scenes=%.3f "
                "first_engine=%.3f first_draw=%.3f menu_engine=%.3f menu_draw=%.3f "
                "menu_frames=%d level_engine=%.3f level_draw=%.3f level_frames=%d waiting=%.3f",
                t.main, t.beforeMain, t.total, t.window, t.audio, t.services, t.scenes,
                t.firstEngine, t.firstDraw, t.menuEngine, t.menuDraw, t.menuFrames, t.levelEngine,
                t.levelDraw, t.levelFrames, t.waiting);
        }
        std::printf("\n%.3f %.3f %.3f\n", value, PeakMegabytes(), start.menu);
        std::fflush(stdout);
        // The measured process ends here; tearing the game down is not part of its figure.
        _exit(0);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

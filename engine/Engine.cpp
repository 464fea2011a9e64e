// The frame step: lifecycle calls, tasks, deferred destruction, scene loads, taps, drawing.
#include "engine/Engine.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Runs the game one frame at a time over two node trees, the active scene and the nodes kept
// across loads. RunFrame advances the clock, builds a requested scene, reads input and resolves
// taps, then runs updates, tasks, late updates and pending destruction before it records the draw
// list, so the picture shows the frame's final state. Destruction and scene loads are queued by
// game code and carried out at fixed points. Drawing and hit testing walk the trees in the same
// order, which lets the last target found count as the topmost.
Engine* g_current = nullptr;
// Engines alive now, so one going never hands the current role to one already gone.
std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> live;
    return live;
}

void CollectComponents(Node& node, std::vector<Component*>& out) {
    if (!node.activeSelf()) return;
    for (auto& c : node.components())
        if (c->enabled()) out.push_back(c.get());
    for (auto& child : node.children()) CollectComponents(*child, out);
}

// Gives the upright box around a quad, so a rotated one grows: corners (1,0), (2,1), (1,2), (0,1)
// give x 0, y 0, width 2, height 2. Mask hit tests and PushClip both use it, which keeps touch and
// drawing in agreement.
Rect ScreenBounds(const std::array<Vec2, 4>& quad) {
    float minX = quad[0].x, maxX = quad[0].x, minY = quad[0].y, maxY = quad[0].y;
    for (Vec2 p : quad) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

struct HitQuery {
    Vec2 screen;
    const Camera& camera;
};

// Whether the point lies inside the node's rectangle as drawn on screen.
bool InsideOnScreen(const Node& node, const HitQuery& query) {
    const Rect r = node.LocalRect();
    std::array<Vec2, 4> quad;
    const Vec2 corners[4] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    for (int i = 0; i < 4; ++i)
        quad[i] =
            query.camera.WorldToScreenPoint(node.TransformPoint({corners[i].x, corners[i].y, 0}));
    return ScreenBounds(quad).Contains(query.screen);
}

// Gathers candidates parents first, in drawing order. The nearest GraphicRaycaster at or above a
// node decides whether its graphics count, while a CanvasGroup that does not block raycasts
// removes its whole subtree.
void CollectTargets(Node& node, bool receiverOn, const HitQuery& query,
                    std::vector<Graphic*>& out) {
    if (!node.activeSelf()) return;
    if (auto* receiver = node.GetComponent<GraphicRaycaster>()) receiverOn = receiver->enabled();
    if (auto* group = node.GetComponent<CanvasGroup>();
        group && group->enabled() && !group->blocksRaycasts)
        return;
    // What a mask clips away is not drawn there, so it cannot be touched there either.
    if (node.GetComponent<RectMask>() && !InsideOnScreen(node, query)) return;
    if (receiverOn)
        node.ForEachComponent<Graphic>([&](Graphic& g) {
            if (g.enabled() && g.raycastTarget) out.push_back(&g);
        });
    for (auto& child : node.children()) CollectTargets(*child, receiverOn, query, out);
}

// The context is passed by value, so opacity multiplies down a branch without leaking to siblings:
// alpha 0.5 inside alpha 0.5 draws at 0.25.
void DrawNode(const Node& node, DrawContext context) {
    if (!node.activeSelf()) return;
    if (auto* group = node.GetComponent<CanvasGroup>(); group && group->enabled())
        context.opacity *= group->alpha;
    // Returning before PushClip is appended keeps each push paired with a pop.
    if (context.opacity <= 0) return;
    const bool clips = node.GetComponent<RectMask>() != nullptr;
    if (clips) {
        auto& c = context.list.Append();
        c.kind = DrawCommand::Kind::PushClip;
        c.node = &node;
        c.clip = ScreenBounds(context.ScreenQuad(node));
    }
    node.ForEachComponent<Graphic>([&](const Graphic& g) {
        if (g.enabled()) g.Draw(context);
    });
    for (auto& child : node.children()) DrawNode(*child, context);
    if (clips) {
        auto& c = context.list.Append();
        c.kind = DrawCommand::Kind::PopClip;
        c.node = &node;
    }
}

}  // namespace

Engine::Engine()
    : _scene(std::make_unique<Node>("Scene")),
      _persistent(std::make_unique<Node>("DontDestroyOnLoad")),
      _previous(g_current) {
    g_current = this;
    LiveEngines().push_back(this);
    camera.SetScreenSize(static_cast<int>(Camera::ReferenceResolution.x),
                         static_cast<int>(Camera::ReferenceResolution.y));
    // Sized here as well as in RunFrame, so nodes added before the first frame already have a
    // full-size root.
    for (Node* root : {_scene.get(), _persistent.get()})
        root->rect().sizeDelta = camera.VisibleWorld().Size();
}

Engine::~Engine() {
    onApplicationQuit.Invoke();
    // The scene goes first, then what was kept across loads, each with its destroy callbacks.
    _scene->DestroyNow();
    _persistent->DestroyNow();
    for (auto& t : _tasks) t->DestroyFrames();
    _tasks.clear();
    _scene.reset();
    _persistent.reset();
    // The current role is given up last, so destroy callbacks and coroutine frames torn down above
    // still find this engine if it held the role. The search compares pointers only, so a dead
    // _previous is not dereferenced.
    auto& live = LiveEngines();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (g_current == this)
        g_current =
            std::find(live.begin(), live.end(), _previous) != live.end() ? _previous : nullptr;
}

Engine* Engine::Current() {
    return g_current;
}

void Engine::MakeCurrent(Engine& engine) {
    g_current = &engine;
}

// Scopes must end in the reverse order of their creation, since each restores the engine it found.
Engine::Scope::Scope(Engine& engine) : _previous(g_current) {
    g_current = &engine;
}

Engine::Scope::~Scope() {
    g_current = _previous;
}

Node* Engine::Find(std::string_view path) const {
    for (Node* root : {_scene.get(), _persistent.get()}) {
        if (path == root->name) return root;
        // The slash check stops a root named "Game" from matching "Game2/Panel"; "Game/Panel"
        // searches that root for "Panel". Once a root matches, its result is final, even when
        // null.
        if (path.size() > root->name.size() && path.starts_with(root->name) &&
            path[root->name.size()] == '/')
            return root->Find(path.substr(root->name.size() + 1));
    }
    return nullptr;
}

void Engine::RegisterScene(int index, std::string name, std::function<void(Node&)> build) {
    _scenes[index] = {std::move(name), std::move(build)};
}

void Engine::LoadScene(int index) {
    if (!_scenes.count(index)) {
        Log::Error("Scene " + std::to_string(index) + " is not registered");
        return;
    }
    // Only notes the request; the next RunFrame builds the scene, and a later call before then
    // replaces this one.
    _pendingScene = index;
}

void Engine::RunFrame(float deltaTime) {
    time.frameCount += 1;
    time.deltaTime = deltaTime;
    time.time += deltaTime;
    time.realtimeSinceStartup += deltaTime;
    const Vec2 world = camera.VisibleWorld().Size();
    _scene->rect().sizeDelta = world;
    _persistent->rect().sizeDelta = world;

    if (_pendingScene >= 0) {
        // A scene asked for before the first frame is there when the frame begins.
        const int index = _pendingScene;
        // Reset before the old scene's destroy callbacks and the new build run, so a LoadScene
        // call from either survives until the next frame.
        _pendingScene = -1;
        _scene->DestroyNow();
        _scene = std::make_unique<Node>(_scenes[index].name);
        _scene->rect().sizeDelta = world;
        _activeScene = index;
        _scenes[index].build(*_scene);
    }

    // Has to precede ProcessTaps, which reads the button edges this call works out.
    input.BeginFrame();
    ProcessTaps();
    UpdateComponents(false);
    ResumeTasks();
    UpdateComponents(true);
    DestroyPending();
    BuildDrawList();
}

double Engine::SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int Engine::RunDisplayedFrame(float deltaTime, double budgetSeconds,
                              const std::function<double()>& now) {
    const double start = now();
    double frameStart = start;
    // Takes off the time the extra frames already played: a deltaTime of 0.016 after 0.010 ahead
    // runs as 0.006. The floor of 0 keeps the clock from going backwards.
    RunFrame(std::max(deltaTime - static_cast<float>(_aheadSeconds), 0.0f));
    _aheadSeconds = 0;
    int frames = 1;
    while ((loading || _pendingScene >= 0) && drawList.SamePicture(_shown)) {
        const double at = now();
        if (at - start >= budgetSeconds) break;
        const double step = at - frameStart;
        frameStart = at;
        _aheadSeconds += step;
        RunFrame(static_cast<float>(step));
        ++frames;
    }
    // Outside a load the stored picture is emptied, so a later load's first frame is compared with
    // nothing and, if it draws something, goes to the display at once.
    if (loading || _pendingScene >= 0)
        _shown = drawList;
    else
        _shown.Clear();
    return frames;
}

void Engine::UpdateComponents(bool late) {
    // Plain pointers: components are freed only between frames' updates (DestroyPending, a
    // scene change), and freeing one changes the shape, so every one collected here outlives
    // the loop; one whose destruction was asked for meanwhile reads as not active. What the
    // loop's calls change is collected at the next pass.
    if (_updateListEpoch != Node::ShapeEpoch()) {
        _updateList.clear();
        CollectComponents(*_persistent, _updateList);
        CollectComponents(*_scene, _updateList);
        _updateListEpoch = Node::ShapeEpoch();
    }
    for (Component* c : _updateList) {
        // Checked at each call because an earlier component in the list may have disabled this one
        // or its node.
        if (!c->isActiveAndEnabled()) continue;
        if (!late && !c->_started) {
            c->_started = true;
            c->Start();
            if (!c->isActiveAndEnabled()) continue;
        }
        // A component enabled after the first pass, by a task for instance, has not had Start yet,
        // so its LateUpdate waits for the next frame.
        if (!c->_started) continue;
        if (late)
            c->LateUpdate();
        else
            c->Update();
    }
}

std::shared_ptr<TaskState> Engine::StartTask(Component& host, Task task) {
    // The coroutine handle is owned here from now on, so the refusal below must destroy it.
    auto handle = task.Release();
    if (!handle) return nullptr;
    if (!host.node().activeInHierarchy() || host.IsDestroying()) {
        Log::Error("Task could not start: node '" + host.node().name + "' is inactive");
        handle.destroy();
        return nullptr;
    }
    auto state = std::make_shared<TaskState>();
    handle.promise().state = state;
    state->root = handle;
    state->current = handle;
    state->host = Ref<Component>(&host);
    // Listed before the first resume, so a task that ends at once stays in the list until
    // ResumeTasks sweeps it; runningTaskCount leaves it out meanwhile.
    _tasks.push_back(state);
    host._tasks.push_back(state);
    Resume(*state);
    return state;
}

void Engine::Resume(TaskState& state) {
    state.running = true;
    state.current.resume();
    state.running = false;
    if (state.finished) {
        if (state.failure) {
            try {
                std::rethrow_exception(state.failure);
            } catch (const std::exception& e) {
                Log::Error(std::string("Task failed: ") + e.what());
            } catch (...) {
                Log::Error("Task failed");
            }
        }
        // Frames are destroyed only after resume() has returned, because destroying a coroutine
        // that is not suspended is undefined behaviour. The same holds for a task stopped during
        // its own run.
        state.DestroyFrames();
    } else if (state.stopped) {
        state.DestroyFrames();
    }
}

void Engine::ResumeTasks() {
    // Tasks started while resuming wait for the next frame: only the ones present now run.
    const size_t count = _tasks.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy of the pointer, not a reference: a resumed task may start another, and the push
        // can reallocate _tasks.
        auto state = _tasks[i];
        if (state->finished || state->stopped) continue;
        if (!state->host) {
            TaskHandle(state).Stop();
            continue;
        }
        if (state->Ready(time.frameCount, time.time)) Resume(*state);
    }
    // Erasing waits until the loop is over, so the indexes stay valid while tasks run.
    std::erase_if(_tasks,
                  [](const std::shared_ptr<TaskState>& s) { return s->finished || s->stopped; });
}

size_t Engine::runningTaskCount() const {
    return std::count_if(_tasks.begin(), _tasks.end(),
                         [](const auto& s) { return !s->finished && !s->stopped; });
}

void Engine::ScheduleDestroy(Node& node) {
    _destroyNodes.emplace_back(&node);
}

void Engine::DestroyPending() {
    // Destroy callbacks may ask for more destruction; that waits for the next round here.
    while (!_destroyNodes.empty()) {
        auto nodes = std::move(_destroyNodes);
        _destroyNodes.clear();
        // A reference whose node has gone yields null, and a node without a parent, such as a
        // scene root, is passed over.
        for (auto& ref : nodes)
            if (Node* n = ref.Get(); n && n->parent()) n->DestroyNow();
    }
}

Component* Engine::TargetAt(Vec2 screen) const {
    std::vector<Graphic*> targets;
    const HitQuery query{screen, camera};
    const Node::LayoutFreeze still;
    CollectTargets(*_scene, true, query, targets);
    CollectTargets(*_persistent, true, query, targets);
    // Walked backwards because later graphics are drawn on top; the persistent tree was collected
    // last, so it wins over the scene.
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
        if ((*it)->HitTest(screen, camera)) return *it;
    return nullptr;
}

Component* Engine::ButtonAt(Vec2 screen) const {
    Component* target = TargetAt(screen);
    return target ? target->node().GetComponentInParent<Button>() : nullptr;
}

// A click needs both edges on one button: the press stores it, and the release clicks only if the
// topmost target still leads to the same button and it is interactable.
void Engine::ProcessTaps() {
    const bool down = input.GetMouseButtonDown();
    const bool up = input.GetMouseButtonUp();
    if (!down && !up) return;
    Component* target = TargetAt(input.mousePosition());
    auto* button = target ? target->node().GetComponentInParent<Button>() : nullptr;
    if (down) {
        if (auto* receiver =
                target ? target->node().GetComponentInParent<GraphicRaycaster>() : nullptr;
            receiver && receiver->modal)
            input.ConsumePress();
        _pressedButton = button && button->IsInteractable() && time.time > button->pressableAfter
                             ? button
                             : nullptr;
        return;
    }
    Component* pressed = _pressedButton.Get();
    _pressedButton = nullptr;
    // The null check on button matters: a release over empty space with no stored press would
    // otherwise compare null with null and match.
    if (button && pressed == button && button->IsInteractable()) button->Click();
}

void Engine::PrepareAhead(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture) return;
    for (const auto& known : _prepareAhead)
        if (known.lock() == texture) return;
    _prepareAhead.push_back(texture);
}

void Engine::PrepareAhead(Text& text) {
    if (std::find(_prepareTexts.begin(), _prepareTexts.end(), &text) == _prepareTexts.end())
        _prepareTexts.emplace_back(text);
}

void Engine::BuildDrawList() {
    drawList.Clear();
    const Node::LayoutFreeze still;
    DrawNode(*_scene, DrawContext{drawList, camera});
    DrawNode(*_persistent, DrawContext{drawList, camera});
    std::erase_if(_prepareAhead, [](const auto& texture) { return texture.expired(); });
    // Expired entries were just erased, so lock() yields a texture here; the draw list then shares
    // its ownership until it is next cleared.
    for (const auto& texture : _prepareAhead) drawList.prepare.push_back(texture.lock());
    std::erase_if(_prepareTexts, [](const Ref<Text>& text) { return !text; });
    for (const Ref<Text>& text : _prepareTexts) {
        // A visible text is skipped but stays registered, so it is prepared again if its node is
        // hidden later.
        if (text->node().activeInHierarchy()) continue;
        // Drawn into a list of its own, outside DrawNode, so the opacity and clips that DrawNode
        // gathers from ancestors are not applied.
        DrawList hidden;
        DrawContext context{hidden, camera};
        text->Draw(context);
        for (DrawCommand& c : hidden.commands) drawList.prepareTexts.push_back(std::move(c));
    }
}

}  // namespace engine

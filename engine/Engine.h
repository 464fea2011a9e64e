// The engine: the scene trees, the clock, input, camera, tasks and the frame step. A backend
// calls RunFrame once per frame; nothing here blocks, sleeps or starts a thread.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/Event.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Task.h"
#include "engine/Time.h"

namespace engine {

class Text;

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine the game runs in; set while an Engine exists. An engine made while another
    // runs (a figure checked aside from the game) hands the role back when it goes.
    static Engine* Current();
    static void MakeCurrent(Engine& engine);
    // Makes an engine the current one for a scope, and the previous one again after it.
    class Scope {
      public:
        explicit Scope(Engine& engine);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        Engine* _previous;
    };

    // The active scene's root, and the root of nodes kept across scene loads.
    Node& SceneRoot() { return *_scene; }
    Node& PersistentRoot() { return *_persistent; }
    void DontDestroyOnLoad(Node& node) { node.SetParent(_persistent.get()); }
    // Finds a node by its path from either root ("Game/Canvas/Panel").
    Node* Find(std::string_view path) const;

    // Scenes are built by code registered per index; loading happens at the end of the frame.
    void RegisterScene(int index, std::string name, std::function<void(Node& root)> build);
    void LoadScene(int index);
    int activeSceneIndex() const { return _activeScene; }

    // Steps one frame: input phases, taps, Start, Update, tasks, LateUpdate, destruction,
    // scene loads, and the draw list.
    void RunFrame(float deltaTime);
    // The engine frames behind one picture on the display: a frame of `deltaTime`, then, while
    // `loading` is set or a scene is about to be built and the picture is still the one shown
    // last, the next frames at once, until `budgetSeconds` of `now` (seconds) have passed.
    // Frames that show nothing new need not wait for the display; each is still a frame of its
    // own, so work done one step per frame keeps its steps. The game clock follows `now`: those
    // frames take the time since the frame before, and the next call takes that time off its
    // `deltaTime`. Returns the number of frames run.
    int RunDisplayedFrame(float deltaTime, double budgetSeconds,
                          const std::function<double()>& now = SteadySeconds);
    static double SteadySeconds();

    Time time;
    Input input;
    Camera camera;
    DrawList drawList;
    int targetFrameRate = 60;
    // Set while a load steps through frames whose picture does not change (the boot).
    bool loading = false;
    // Raised once when the engine shuts down, before anything in the scenes is destroyed.
    Event<> onApplicationQuit;

    // Asks the renderer to draw an off-screen texture's content ahead, a little each frame, while
    // nothing shows it yet, so the frame that first shows it need not draw it all at once. The
    // engine holds it weakly: a texture that goes away is dropped.
    void PrepareAhead(const std::shared_ptr<RenderTexture>& texture);
    // Asks the renderer to lay out and rasterise a text ahead while its node is hidden (a panel
    // about to appear), so the frame that shows it does not; held weakly, as long as it lives.
    void PrepareAhead(Text& text);

    // The button a tap at this screen point would reach (the topmost raycast target decides),
    // or null; interactable or not.
    Component* ButtonAt(Vec2 screen) const;
    // The topmost raycast target at this screen point (elements clipped away by a RectMask do
    // not count), or null.
    Component* TargetAt(Vec2 screen) const;
    // Forgets the button the finger went down on, so lifting the finger clicks nothing; a scroll
    // list calls it once a press turns into a drag.
    void CancelPress() { _pressedButton = nullptr; }

    // Internal hooks for nodes, components and tasks.
    std::shared_ptr<TaskState> StartTask(Component& host, Task task);
    void ScheduleDestroy(Node& node);
    void Resume(TaskState& state);
    size_t runningTaskCount() const;

  private:
    void UpdateComponents(bool late);
    void ResumeTasks();
    void DestroyPending();
    void ProcessTaps();
    void BuildDrawList();

    std::unique_ptr<Node> _scene;
    std::unique_ptr<Node> _persistent;
    Engine* _previous = nullptr;  // current when this one was made
    std::vector<std::weak_ptr<RenderTexture>> _prepareAhead;
    std::vector<Ref<Text>> _prepareTexts;
    std::vector<std::shared_ptr<TaskState>> _tasks;
    std::vector<Ref<Node>> _destroyNodes;
    struct SceneEntry {
        std::string name;
        std::function<void(Node&)> build;
    };
    std::map<int, SceneEntry> _scenes;
    int _activeScene = -1;
    int _pendingScene = -1;
    Ref<Component> _pressedButton;
    DrawList _shown;           // the picture last displayed, kept only while loading
    double _aheadSeconds = 0;  // game time the last displayed frame's extra frames took
    // The enabled components of active nodes in update order, kept while the scene's shape
    // stays (Node::ShapeEpoch).
    std::vector<Component*> _updateList;
    uint64_t _updateListEpoch = 0;
};

}  // namespace engine

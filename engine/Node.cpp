// Hierarchy, activation and transforms of scene nodes.
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
namespace {

// A positive angle turns counterclockwise: (1, 0) by 90 degrees becomes about (0, 1). z passes
// through, and a zero angle returns the input exactly, with no trigonometry or rounding.
Vec3 Rotate(Vec3 p, float degrees) {
    if (degrees == 0) return p;
    const float r = degrees * Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

}  // namespace

Node::Node(std::string name_) : name(std::move(name_)) {}

Node::~Node() {
    ShapeChanged();
    // Children first, so a component's destructor never sees a half-destroyed subtree.
    _children.clear();
    _components.clear();
}

Node& Node::AddChild(std::string childName) {
    auto child = std::make_unique<Node>(std::move(childName));
    // Taken before the pointer is moved away. It stays valid when the list grows, because the list
    // holds pointers and the node itself does not move.
    Node& ref = *child;
    child->_parent = this;
    _children.push_back(std::move(child));
    ShapeChanged();
    return ref;
}

// Takes the node out of its parent's list and hands its ownership to the caller; dropping the
// result destroys the subtree. A root yields null. No activation callbacks run here, so callers
// compare the active state themselves.
std::unique_ptr<Node> Node::Detach() {
    if (!_parent) return nullptr;
    auto& siblings = _parent->_children;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const std::unique_ptr<Node>& n) { return n.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    _parent = nullptr;
    ShapeChanged();
    return self;
}

void Node::InsertChild(std::unique_ptr<Node> child, size_t index) {
    child->_parent = this;
    index = std::min(index, _children.size());
    _children.insert(_children.begin() + static_cast<long>(index), std::move(child));
    ShapeChanged();
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
    if (!newParent) newParent = &Engine::Current()->SceneRoot();
    if (newParent == _parent || newParent == this) return;
    for (Node* n = newParent; n; n = n->_parent)
        if (n == this) {
            Log::Error("SetParent: '" + name + "' cannot become a child of its own descendant");
            return;
        }
    // The world values must be read before the move, while the old ancestors still define them.
    const Vec3 worldPos = position();
    const float worldRot = worldRotation();
    const Vec3 worldScale = lossyScale();
    const bool wasActive = activeInHierarchy();

    if (!_parent) {
        Log::Error("SetParent: '" + name + "' is a root and cannot move");
        return;
    }
    // The two arguments may be evaluated in either order: the new parent differs from the old one,
    // so detaching leaves its child count alone.
    newParent->InsertChild(Detach(), newParent->_children.size());

    if (worldPositionStays) {
        const Vec3 parentScale = newParent->lossyScale();
        // Rotations add up and scales multiply along the chain, so the parent's share is
        // subtracted or divided out: world rotation 90 under a parent at 30 leaves 60, world scale
        // 2 under 4 leaves 0.5. An axis the parent scales to zero gets 0 instead of a division by
        // zero.
        localRotation = worldRot - newParent->worldRotation();
        localScale = {parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                      parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                      parentScale.z != 0 ? worldScale.z / parentScale.z : 0};
        SetPosition(worldPos);
    }
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) PropagateActivation(nowActive);
}

size_t Node::GetSiblingIndex() const {
    if (!_parent) return 0;
    const auto& siblings = _parent->_children;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

// The index counts the siblings left once this node is taken out: in A, B, C, moving A to 1 gives
// B, A, C.
void Node::SetSiblingIndex(size_t index) {
    if (!_parent) return;
    Node* parent = _parent;
    parent->InsertChild(Detach(), index);
}

void Node::SetAsLastSibling() {
    // The count still includes this node, so it is one too high after the detach; InsertChild
    // clamps it to the end.
    SetSiblingIndex(_parent ? _parent->_children.size() : 0);
}

// Each segment takes the first child of that name that is not being destroyed, without
// backtracking: if two children are called "a", "a/b" looks only in the first. An empty path
// returns this node.
Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& child : current->_children)
            if (child->name == segment && !child->IsDestroying()) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(current);
}

std::string Node::Path() const {
    return _parent ? _parent->Path() + "/" + name : name;
}

// Starts above the nodes' initial _activeEpoch of 0, so a new node's first query works its state
// out.
uint64_t Node::s_shapeEpoch = 1;

// Asks the parent through its own cached answer, so the climb stops at the first ancestor that is
// up to date, or at once if this node's own flag is off.
bool Node::WorkOutActive() const {
    _activeCached = _activeSelf && (!_parent || _parent->activeInHierarchy());
    _activeEpoch = s_shapeEpoch;
    return _activeCached;
}

void Node::SetActive(bool active) {
    if (_activeSelf == active) return;
    const bool wasActive = activeInHierarchy();
    _activeSelf = active;
    // Must come before the second query, which would otherwise return the cached old answer. Under
    // an inactive parent both answers are false and no callback runs.
    ShapeChanged();
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) PropagateActivation(nowActive);
}

// Awake runs once, at the first activation, even for a disabled component. _enabledCalled pairs
// each OnDisable with an earlier OnEnable. The flags are set before the callbacks, so a nested
// call does not repeat them.
void Node::ComponentLifecycle(Component& c, bool nowActive) {
    if (nowActive) {
        if (!c._awoken) {
            c._awoken = true;
            c.Awake();
        }
        // Awake may have disabled the component or deactivated the node, so both are checked
        // again.
        if (c._enabled && !c._enabledCalled && activeInHierarchy()) {
            c._enabledCalled = true;
            c.OnEnable();
        }
    } else {
        c.StopAllTasks();
        if (c._enabledCalled) {
            c._enabledCalled = false;
            c.OnDisable();
        }
    }
}

void Node::PropagateActivation(bool nowActive) {
    // Indexes, not iterators: a callback may add components or children.
    for (size_t i = 0; i < _components.size(); ++i) {
        if (activeInHierarchy() != nowActive) return;  // a callback flipped it back
        ComponentLifecycle(*_components[i], nowActive);
    }
    // Children whose own flag is off were inactive before and stay so, and their branch is
    // skipped.
    for (size_t i = 0; i < _children.size(); ++i)
        if (_children[i]->_activeSelf) _children[i]->PropagateActivation(nowActive);
}

// Used for destruction, when the active flags are still on: PropagateActivation(false) would see
// the node active and return at its first component.
void Node::DisableSubtree() {
    for (size_t i = 0; i < _components.size(); ++i) ComponentLifecycle(*_components[i], false);
    for (size_t i = 0; i < _children.size(); ++i)
        if (_children[i]->_activeSelf) _children[i]->DisableSubtree();
}

// Also reaches inactive branches, which DisableSubtree passes over.
void Node::StopTasksInSubtree() {
    for (auto& c : _components) c->StopAllTasks();
    for (auto& child : _children) child->StopTasksInSubtree();
}

// The node pointer is set and the typed lists are dropped before the lifecycle runs, so Awake can
// already use its node and find itself there. On an inactive node Awake waits for activation.
void Node::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._node = this;
    _components.push_back(std::move(component));
    ComponentsChanged();
    if (activeInHierarchy()) ComponentLifecycle(c, true);
}

unsigned Node::s_freeze = 0;

namespace {
unsigned g_freezes = 0;  // freezes begun so far, so that each has its own number
int g_freezeDepth = 0;
}  // namespace

Node::LayoutFreeze::LayoutFreeze() {
    // Only the outermost freeze takes a new number; nested ones share it. A new number makes the
    // checks of earlier freezes stale, and 0 is skipped on wrap-around because it means no freeze.
    if (g_freezeDepth++ == 0) s_freeze = ++g_freezes ? g_freezes : ++g_freezes;
}

Node::LayoutFreeze::~LayoutFreeze() {
    if (--g_freezeDepth == 0) s_freeze = 0;
}

namespace {
// Shared by all nodes, so a stamp also tells one parent from another: a node moved elsewhere sees
// a different parent stamp.
uint64_t g_stamps = 0;  // workings out of a world transform so far

bool SameLayout(const RectLayout& a, const RectLayout& b) {
    return a.anchorMin == b.anchorMin && a.anchorMax == b.anchorMax && a.pivot == b.pivot &&
           a.anchoredPosition == b.anchoredPosition && a.sizeDelta == b.sizeDelta;
}
}  // namespace

// Compares this node's own inputs only; Cached compares the parent's stamp.
bool Node::CacheCurrent() const {
    const WorldCache& c = _cache;
    return c.stamp != 0 && c.position == _localPosition && c.rotation == localRotation &&
           c.scale == localScale && c.hasRect == _hasRect &&
           (!_hasRect || SameLayout(c.layout, _rectLayout));
}

// Ancestors are brought up to date first, so a change high up travels down by stamps: if the
// parent goes from 7 to 12, a child worked out against 7 is redone and gets a new stamp itself.
const Node::WorldCache& Node::Cached() const {
    if (s_freeze && _cache.checkedFreeze == s_freeze) return _cache;
    const WorldCache* parent = _parent ? &_parent->Cached() : nullptr;
    if (!CacheCurrent() || _cache.parentStamp != (parent ? parent->stamp : 0)) WorkOutCache(parent);
    if (s_freeze) _cache.checkedFreeze = s_freeze;
    return _cache;
}

void Node::WorkOutCache(const WorldCache* parent) const {
    WorldCache& c = _cache;
    c.position = _localPosition, c.rotation = localRotation, c.scale = localScale;
    c.hasRect = _hasRect, c.layout = _rectLayout;
    if (_hasRect) {
        const Rect p = parent ? parent->rect : Rect{};
        const RectLayout& l = _rectLayout;
        // With a parent 400 wide, anchors 0 and 1 and a sizeDelta of -20, the width is 400 * 1 -
        // 20 = 380. The pivot is the local origin, so at pivot 0.5 the rectangle starts at x =
        // -190.
        const Vec2 size{p.width * (l.anchorMax.x - l.anchorMin.x) + l.sizeDelta.x,
                        p.height * (l.anchorMax.y - l.anchorMin.y) + l.sizeDelta.y};
        c.rect = {-l.pivot.x * size.x, -l.pivot.y * size.y, size.x, size.y};
        // The point between the anchors at the pivot's fraction, from which anchoredPosition is
        // measured.
        const Vec2 anchor{l.anchorMin.x + (l.anchorMax.x - l.anchorMin.x) * l.pivot.x,
                          l.anchorMin.y + (l.anchorMax.y - l.anchorMin.y) * l.pivot.y};
        c.localPosition = {p.x + p.width * anchor.x + l.anchoredPosition.x,
                           p.y + p.height * anchor.y + l.anchoredPosition.y, _localPosition.z};
    } else {
        c.rect = {};
        c.localPosition = _localPosition;
    }
    float cosine = 1, sine = 0;
    if (localRotation != 0) {
        const float r = localRotation * Deg2Rad;
        cosine = std::cos(r), sine = std::sin(r);
    }
    // This node's own step, local frame to the parent's: scale, then rotate, then move.
    const float l00 = cosine * localScale.x, l01 = -sine * localScale.y;
    const float l10 = sine * localScale.x, l11 = cosine * localScale.y;
    const Vec3 t = c.localPosition;
    if (parent) {
        const Affine2D& p = parent->world;
        // The parent's linear part times this node's, with the local position sent through the
        // parent's full transform: under a parent at x = 10 with scale 2, a child at 3 lands at
        // 16.
        c.world = {p.m00 * l00 + p.m01 * l10, p.m00 * l01 + p.m01 * l11, p.m10 * l00 + p.m11 * l10,
                   p.m10 * l01 + p.m11 * l11, p.zScale * localScale.z,   p.Apply(t)};
        c.parentStamp = parent->stamp;
    } else {
        c.world = {l00, l01, l10, l11, localScale.z, t};
        c.parentStamp = 0;
    }
    c.stamp = ++g_stamps;
}

Vec3 Node::localPosition() const {
    return _hasRect ? Cached().localPosition : _localPosition;
}

void Node::SetLocalPosition(Vec3 position) {
    if (_hasRect) {
        const Vec3 current = localPosition();
        // A laid-out position is derived, so the layout's offset is shifted by the difference:
        // from 50 to 80 adds 30. The stored position below still supplies z.
        _rectLayout.anchoredPosition += Vec2{position.x - current.x, position.y - current.y};
    }
    _localPosition = position;
}

void Node::SetPosition(Vec3 world) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(world) : world);
}

float Node::worldRotation() const {
    float r = 0;
    for (const Node* n = this; n; n = n->_parent) r += n->localRotation;
    return r;
}

Vec3 Node::lossyScale() const {
    Vec3 s{1, 1, 1};
    for (const Node* n = this; n; n = n->_parent)
        s = {s.x * n->localScale.x, s.y * n->localScale.y, s.z * n->localScale.z};
    return s;
}

// Goes down from the root, undoing each node's move, rotation and scale in that order, the reverse
// of WorkOutCache. An axis scaled to zero cannot be undone and gives 0.
Vec3 Node::InverseTransformPoint(Vec3 world) const {
    const Vec3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
    const Vec3 p = Rotate(inParent - localPosition(), -localRotation);
    return {localScale.x != 0 ? p.x / localScale.x : 0, localScale.y != 0 ? p.y / localScale.y : 0,
            localScale.z != 0 ? p.z / localScale.z : 0};
}

Vec3 Node::TransformVector(Vec3 local) const {
    return TransformPoint(local) - TransformPoint({0, 0, 0});
}

RectLayout& Node::rect() {
    if (!_hasRect) {
        // Keep the node where it is: the layout starts centred with the current offset.
        const Vec3 current = _localPosition;
        // Must be set before SetLocalPosition, which only then turns the old position into an
        // anchored offset.
        _hasRect = true;
        _rectLayout = RectLayout{};
        _rectLayout.sizeDelta = {0, 0};
        SetLocalPosition(current);
    }
    return _rectLayout;
}

Rect Node::LocalRect() const {
    return _hasRect ? Cached().rect : Rect{};
}

void Node::Stretch() {
    RectLayout& l = rect();
    l.anchorMin = {0, 0};
    l.anchorMax = {1, 1};
    l.pivot = {0.5f, 0.5f};
    l.anchoredPosition = {0, 0};
    l.sizeDelta = {0, 0};
}

void Node::Destroy() {
    if (_destroying) return;
    // Set at once, so Find skips the node before it is freed and a second call schedules nothing.
    _destroying = true;
    Engine::Current()->ScheduleDestroy(*this);
}

void Node::DestroyNow() {
    // Disable and destroy callbacks run while the subtree is still whole.
    if (activeInHierarchy()) DisableSubtree();
    StopTasksInSubtree();
    // Gathers all components, a node's before its children's, before the first OnDestroy runs.
    // Those that never awoke get no OnDestroy.
    std::vector<Node*> stack{this};
    std::vector<Component*> order;
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        n->_destroying = true;
        for (auto& c : n->_components) order.push_back(c.get());
        for (auto& child : n->_children) stack.push_back(child.get());
    }
    for (Component* c : order)
        if (c->_awoken) c->OnDestroy();
    if (_parent) Detach();  // the returned owner goes out of scope here and frees the subtree
}

}  // namespace engine

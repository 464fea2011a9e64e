// A scene node: name, own active flag, ordered owned children, components, a 2D transform and,
// for UI, a rectangle laid out inside the parent's rectangle.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Rectangle layout in the manner of anchored UI: the anchors are fractions of the parent's
// rectangle, the pivot a fraction of this one, and the size grows with the anchors' spread.
struct RectLayout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
};

// A node's frame to the world's: a 2D linear part and a translation, z scaled on its own.
struct Affine2D {
    float m00 = 1, m01 = 0, m10 = 0, m11 = 1, zScale = 1;
    Vec3 origin;

    Vec3 Apply(Vec3 p) const {
        return {m00 * p.x + m01 * p.y + origin.x, m10 * p.x + m11 * p.y + origin.y,
                zScale * p.z + origin.z};
    }
};

class Node : public Object {
  public:
    explicit Node(std::string name = "Node");
    ~Node() override;

    std::string name;

    // Hierarchy.
    Node* parent() const { return _parent; }
    const std::vector<std::unique_ptr<Node>>& children() const { return _children; }
    size_t childCount() const { return _children.size(); }
    Node& child(size_t index) const { return *_children.at(index); }
    Node& AddChild(std::string childName);
    // Moves this node under another parent at once (null: the scene root). With
    // worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Node* newParent, bool worldPositionStays = true);
    void SetAsLastSibling();
    void SetSiblingIndex(size_t index);
    size_t GetSiblingIndex() const;
    // Finds a descendant by a "/"-separated path of names, inactive ones included.
    Node* Find(std::string_view path) const;
    // The "/"-separated path from the topmost ancestor, used by scripts and dumps.
    std::string Path() const;

    // Active state.
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const {
        return _activeEpoch == s_shapeEpoch ? _activeCached : WorkOutActive();
    }
    void SetActive(bool active);

    // Components.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& [component, typed] : Typed<T>())
            if (!component->IsDestroying()) return static_cast<T*>(typed);
        return nullptr;
    }
    // Calls f with every component of type T, those being destroyed too, in order.
    template <typename T, typename F>
    void ForEachComponent(F&& f) const {
        for (const auto& [component, typed] : Typed<T>()) f(*static_cast<T*>(typed));
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* own = GetComponent<T>()) return own;
        for (auto& child : _children)
            if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& [component, typed] : Typed<T>())
            if (!component->IsDestroying()) out.push_back(static_cast<T*>(typed));
        for (auto& child : _children) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->_parent)
            if (auto* found = n->GetComponent<T>()) return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    // Changes whenever any node's active flag, parent, sibling order or components, or any
    // component's enabled flag, change: what was worked out from the scene's shape under one
    // value holds while it stays.
    static uint64_t ShapeEpoch() { return s_shapeEpoch; }
    static void ShapeChanged() { ++s_shapeEpoch; }

    // Transform. Rotation is about z in degrees; a node with a rectangle derives its local
    // position from its layout and the parent's rectangle.
    Vec3 localPosition() const;
    void SetLocalPosition(Vec3 position);
    float localRotation = 0;
    Vec3 localScale{1, 1, 1};

    Vec3 position() const { return TransformPoint({0, 0, 0}); }
    void SetPosition(Vec3 world);
    float worldRotation() const;
    Vec3 lossyScale() const;
    Vec3 TransformPoint(Vec3 local) const { return localToWorld().Apply(local); }
    // The whole conversion at once, for converting many points.
    const Affine2D& localToWorld() const { return Cached().world; }
    Vec3 InverseTransformPoint(Vec3 world) const;
    // Direction and vector conversions ignore translation.
    Vec3 TransformVector(Vec3 local) const;

    // Rectangle layout.
    bool hasRect() const { return _hasRect; }
    RectLayout& rect();  // gives the node a rectangle when it has none
    const RectLayout& rect() const { return _rectLayout; }
    // The node's rectangle in its own local frame (a point-sized one for nodes without layout).
    Rect LocalRect() const;
    void SetSize(Vec2 size) { rect().sizeDelta = size; }
    // Stretches the rectangle over the whole parent rectangle.
    void Stretch();

    // While a freeze is held (the draw list or a hit test being worked out: nothing moves), a
    // node checks its kept world transform once and trusts it until the freeze ends, instead
    // of comparing its inputs and its parents' again for every point drawn.
    class LayoutFreeze {
      public:
        LayoutFreeze();
        ~LayoutFreeze();
        LayoutFreeze(const LayoutFreeze&) = delete;
        LayoutFreeze& operator=(const LayoutFreeze&) = delete;
    };

    // Requests destruction of this node and its subtree at the end of the frame.
    void Destroy();

  private:
    friend class Engine;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    void PropagateActivation(bool nowActive);
    void StopTasksInSubtree();
    void DisableSubtree();
    std::unique_ptr<Node> Detach();
    void InsertChild(std::unique_ptr<Node> child, size_t index);
    void DestroyNow();
    void ComponentLifecycle(Component& c, bool nowActive);

    // The components of one type asked for, found once for each state of the list: the draw
    // walk asks every node for the same few types every frame. The keys sit side by side so the
    // search reads one block; each list has its own allocation, so it stays put while another
    // type is added.
    using Found = std::vector<std::pair<Component*, void*>>;  // each component and its T*
    struct TypedComponents {
        const void* type;
        std::unique_ptr<Found> found;
    };
    template <typename T>
    static const void* TypeKey() {
        static const char key = 0;
        return &key;
    }
    template <typename T>
    const Found& Typed() const {
        static const Found none;
        if (_components.empty()) return none;
        const void* key = TypeKey<T>();
        for (const auto& known : _typed)
            if (known.type == key) return *known.found;
        Found& found = *_typed.emplace_back(TypedComponents{key, std::make_unique<Found>()}).found;
        for (auto& c : _components)
            if (auto* typed = dynamic_cast<T*>(c.get())) found.emplace_back(c.get(), typed);
        return found;
    }
    void ComponentsChanged() {
        _typed.clear();
        ShapeChanged();
    }

    // The node's rectangle, local position and world transform, worked out again only when
    // one of the inputs they were worked out from, or the parent's kept transform, has changed.
    // The inputs are compared rather than flagged by setters: localRotation, localScale and
    // rect() are written directly all over the game.
    struct WorldCache {
        uint64_t stamp = 0;        // unique to each working out; 0 before the first
        uint64_t parentStamp = 0;  // the parent's stamp this was worked out against
        unsigned checkedFreeze = 0;
        Vec3 position, scale;
        float rotation = 0;
        bool hasRect = false;
        RectLayout layout;
        Rect rect;
        Vec3 localPosition;
        Affine2D world;
    };
    const WorldCache& Cached() const;
    bool CacheCurrent() const;
    void WorkOutCache(const WorldCache* parent) const;
    static unsigned s_freeze;  // the freeze in force, 0 when none
    static uint64_t s_shapeEpoch;
    bool WorkOutActive() const;

    mutable std::vector<TypedComponents> _typed;
    mutable WorldCache _cache;
    mutable uint64_t _activeEpoch = 0;
    mutable bool _activeCached = false;
    Node* _parent = nullptr;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    Vec3 _localPosition;
    bool _hasRect = false;
    RectLayout _rectLayout;
};

}  // namespace engine

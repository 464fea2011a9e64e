// Base of scene objects (nodes and components) and the weak handle Ref<T>, which reads as null
// once its object has been destroyed, so "does the level still exist" is a plain `if (level)`.
#pragma once

#include <memory>

namespace engine {

struct ObjectLife {
    bool alive = true;
};

class Object {
  public:
    Object() : _life(std::make_shared<ObjectLife>()) {}
    virtual ~Object() { _life->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<ObjectLife>& Life() const { return _life; }
    // Destruction was requested and happens at the end of the frame.
    bool IsDestroying() const { return _destroying; }

  protected:
    bool _destroying = false;

  private:
    std::shared_ptr<ObjectLife> _life;
};

template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: a null reference reads like a null pointer
    Ref(T* object) : _object(object), _life(object ? object->Life() : nullptr) {}  // NOLINT
    Ref(T& object) : Ref(&object) {}                                               // NOLINT
    template <typename U>
    Ref(const Ref<U>& other)
        : _object(other.Get()), _life(_object ? _object->Life() : nullptr) {}  // NOLINT

    T* Get() const { return _life && _life->alive ? _object : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

  private:
    T* _object = nullptr;
    std::shared_ptr<ObjectLife> _life;
};

}  // namespace engine

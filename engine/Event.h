// A multicast event. Handlers may subscribe or unsubscribe while it is raised: a handler removed
// during a raise is not called afterwards, one added is called from the next raise.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using EventToken = uint64_t;

template <typename... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    EventToken Subscribe(Handler handler) {
        const EventToken token = ++_nextToken;
        _entries.push_back(std::make_shared<Entry>(Entry{token, std::move(handler), true}));
        return token;
    }
    void Unsubscribe(EventToken token) {
        std::erase_if(_entries, [&](const std::shared_ptr<Entry>& e) {
            if (e->token != token) return false;
            e->live = false;
            return true;
        });
    }
    void Clear() {
        for (auto& e : _entries) e->live = false;
        _entries.clear();
    }
    void Invoke(Args... args) const {
        auto snapshot = _entries;
        for (auto& e : snapshot)
            if (e->live) e->handler(args...);
    }
    size_t Count() const { return _entries.size(); }

  private:
    struct Entry {
        EventToken token;
        Handler handler;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> _entries;
    EventToken _nextToken = 0;
};

// Unsubscribes when it goes out of scope; for listeners that live shorter than the publisher.
template <typename... Args>
class Subscription {
  public:
    Subscription() = default;
    Subscription(Event<Args...>& event, typename Event<Args...>::Handler handler)
        : _event(&event), _token(event.Subscribe(std::move(handler))) {}
    Subscription(Subscription&& o) noexcept : _event(o._event), _token(o._token) {
        o._event = nullptr;
    }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            _event = o._event;
            _token = o._token;
            o._event = nullptr;
        }
        return *this;
    }
    ~Subscription() { Reset(); }
    void Reset() {
        if (_event) _event->Unsubscribe(_token);
        _event = nullptr;
    }

  private:
    Event<Args...>* _event = nullptr;
    EventToken _token = 0;
};

}  // namespace engine

// A multicast event. Handlers may subscribe or unsubscribe while it is raised: a handler removed
// during a raise is not called afterwards, one added is called from the next raise. A listener
// keeps a Subscription, which unsubscribes when the listener goes and does nothing when the
// event went first.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using EventToken = uint64_t;

template <typename... Args>
class Subscription;

template <typename... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // A copy has the handlers but a lifetime of its own: subscriptions stay with the original.
    Event(const Event& o) : _entries(o._entries), _nextToken(o._nextToken) {}
    Event& operator=(const Event& o) {
        _entries = o._entries;
        _nextToken = o._nextToken;
        return *this;
    }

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
    friend class Subscription<Args...>;
    struct Entry {
        EventToken token;
        Handler handler;
        bool live;
    };
    // Lives exactly as long as this event; a subscription watches it.
    struct Anchor {
        Event* event;
    };
    std::vector<std::shared_ptr<Entry>> _entries;
    EventToken _nextToken = 0;
    std::shared_ptr<Anchor> _anchor = std::make_shared<Anchor>(Anchor{this});
};

// A handler on an event for as long as this object lives (or until Reset): the one way a
// listener subscribes, so a destroyed listener is never called. When the event goes first, the
// subscription is left with nothing to undo.
template <typename... Args>
class Subscription {
  public:
    Subscription() = default;
    Subscription(Event<Args...>& event, typename Event<Args...>::Handler handler)
        : _anchor(event._anchor), _token(event.Subscribe(std::move(handler))) {}
    Subscription(Subscription&& o) noexcept : _anchor(std::move(o._anchor)), _token(o._token) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            _anchor = std::move(o._anchor);
            _token = o._token;
        }
        return *this;
    }
    ~Subscription() { Reset(); }
    void Reset() {
        if (auto anchor = _anchor.lock()) anchor->event->Unsubscribe(_token);
        _anchor.reset();
    }
    // Whether the handler is still subscribed to a live event.
    bool Active() const { return !_anchor.expired(); }

  private:
    std::weak_ptr<typename Event<Args...>::Anchor> _anchor;
    EventToken _token = 0;
};

}  // namespace engine

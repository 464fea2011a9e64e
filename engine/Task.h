// Waiting tasks as C++20 coroutines. A function returning engine::Task may co_await
// NextFrame(), Frames(n), Seconds(s), Until(pred) or another Task. Tasks are started on a host
// component (Component::StartTask) and resumed by the engine after each frame's updates.
#pragma once

#include <exception>
#include <functional>
#include <memory>

#include "engine/Coroutine.h"
#include "engine/Object.h"

namespace engine {

class Component;

struct TaskWait {
    enum class Kind { None, Frame, Time, Predicate } kind = Kind::None;
    long frame = 0;   // resume once the frame count reaches this
    double time = 0;  // resume once the game clock reaches this
    std::function<bool()> predicate;
};

struct TaskState {
    coro::coroutine_handle<> root;
    coro::coroutine_handle<> current;  // the innermost running coroutine of the chain
    TaskWait wait;
    Ref<Component> host;
    bool finished = false;
    bool stopped = false;
    bool running = false;
    std::exception_ptr failure;

    bool Ready(long frameCount, double time) const;
    void DestroyFrames();
};

class Task {
  public:
    struct promise_type {
        std::shared_ptr<TaskState> state;
        coro::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Task get_return_object() {
            return Task(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            coro::coroutine_handle<> await_suspend(
                coro::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.continuation) {
                    p.state->current = p.continuation;
                    return p.continuation;
                }
                p.state->finished = true;
                p.state->failure = p.exception;
                return coro::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : _handle(h) {}
    Task(Task&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = other._handle;
            other._handle = {};
        }
        return *this;
    }
    ~Task() {
        if (_handle) _handle.destroy();
    }

    // Awaiting a task runs it inside the awaiting one and continues when it ends.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    template <typename P>
    coro::coroutine_handle<> await_suspend(coro::coroutine_handle<P> parent) {
        auto& p = _handle.promise();
        p.state = parent.promise().state;
        p.continuation = parent;
        p.state->current = _handle;
        return _handle;
    }
    void await_resume() {
        if (_handle && _handle.promise().exception)
            std::rethrow_exception(_handle.promise().exception);
    }

    // Hands the coroutine frame over to a scheduler.
    Handle Release() {
        Handle h = _handle;
        _handle = {};
        return h;
    }

  private:
    Handle _handle;
};

// Stops a started task or asks whether it still runs; harmless after the task ended.
class TaskHandle {
  public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<TaskState> state) : _state(std::move(state)) {}
    bool IsRunning() const;
    void Stop();
    explicit operator bool() const { return IsRunning(); }

  private:
    std::weak_ptr<TaskState> _state;
};

namespace detail {
template <typename Fill>
struct WaitAwaiter {
    Fill fill;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<Task::promise_type> h) {
        auto& state = *h.promise().state;
        state.current = h;
        state.wait = {};
        fill(state.wait);
    }
    void await_resume() const noexcept {}
};
// Spelled out for compilers without deduction for aggregates.
template <typename Fill>
WaitAwaiter(Fill) -> WaitAwaiter<Fill>;
long CurrentFrame();
double CurrentTime();
}  // namespace detail

// Resumes in the next frame, after that frame's updates.
inline auto NextFrame() {
    return detail::WaitAwaiter{[](TaskWait& w) {
        w.kind = TaskWait::Kind::Frame;
        w.frame = detail::CurrentFrame() + 1;
    }};
}
inline auto Frames(int count) {
    return detail::WaitAwaiter{[count](TaskWait& w) {
        w.kind = TaskWait::Kind::Frame;
        w.frame = detail::CurrentFrame() + (count < 1 ? 1 : count);
    }};
}
// Resumes in the first frame whose game clock is at least `seconds` later.
inline auto Seconds(double seconds) {
    return detail::WaitAwaiter{[seconds](TaskWait& w) {
        w.kind = TaskWait::Kind::Time;
        w.time = detail::CurrentTime() + seconds;
        w.frame = detail::CurrentFrame() + 1;
    }};
}
// Resumes in the first later frame in which the predicate holds.
inline auto Until(std::function<bool()> predicate) {
    return detail::WaitAwaiter{[p = std::move(predicate)](TaskWait& w) mutable {
        w.kind = TaskWait::Kind::Predicate;
        w.predicate = std::move(p);
        w.frame = detail::CurrentFrame() + 1;
    }};
}

}  // namespace engine

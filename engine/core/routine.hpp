#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, Until, EndOfFrame };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;
    std::function<bool()> predicate;
};

inline RoutineWait nextFrame() {
    return {};
}
// Resumes at the first frame whose game clock reached start + seconds; never at time scale 0.
inline RoutineWait waitSeconds(double s) {
    return {RoutineWait::Kind::GameSeconds, s, {}};
}
// Same in real (unscaled) time.
inline RoutineWait waitRealSeconds(double s) {
    return {RoutineWait::Kind::RealSeconds, s, {}};
}
// Tested once per frame, from the next frame on.
inline RoutineWait waitUntil(std::function<bool()> p) {
    return {RoutineWait::Kind::Until, 0.0, std::move(p)};
}
inline RoutineWait waitWhile(std::function<bool()> p) {
    return waitUntil([p = std::move(p)] { return !p(); });
}
// Resumes at the end of the current frame, after drawing.
inline RoutineWait endOfFrame() {
    return {RoutineWait::Kind::EndOfFrame, 0.0, {}};
}

// A timed routine: a C++20 coroutine hosted by a component. Inside one, `co_await` a wait
// above, or another Routine to run it to its end before going on.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineWait wait;
        double waitStartGame = 0.0;
        double waitStartReal = 0.0;
        std::uint64_t waitFrame = 0;
        bool waitInEndOfFrame = false;
        std::coroutine_handle<promise_type> child;  // awaited, not yet started
        std::exception_ptr error;

        promise_type() = default;
        promise_type(const promise_type&) = delete;
        promise_type& operator=(const promise_type&) = delete;
        ~promise_type() {
            if (child)
                child.destroy();
        }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(RoutineWait w);
        // Awaiting an empty routine goes straight on.
        struct ChildAwait {
            bool empty;
            bool await_ready() const noexcept { return empty; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        ChildAwait await_transform(Routine r);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

inline Routine::promise_type::ChildAwait Routine::promise_type::await_transform(Routine r) {
    if (child)
        child.destroy();
    child = r.release();
    return {!child};
}

// Names a running routine so it can be stopped. Empty when the start was refused.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    // True while the routine has not finished or been stopped.
    bool running() const;

private:
    std::uint64_t id_ = 0;
};

}  // namespace engine

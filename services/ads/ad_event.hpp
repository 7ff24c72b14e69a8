#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace services {

// Handlers of one ad event. Attached on the main thread, raised on the network's thread; a
// handler removed by clear() is never called after clear() returns.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    void add(Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_.push_back(std::move(handler));
    }
    AdEvent& operator+=(Handler handler) {
        add(std::move(handler));
        return *this;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        handlers_.clear();
    }
    bool empty() const {
        std::lock_guard lock(mutex_);
        return handlers_.empty();
    }
    // Held while the handlers run, so clear() waits for a raise under way. Handlers must not
    // touch this event.
    void raise(Args... args) const {
        std::lock_guard lock(mutex_);
        for (const auto& h : handlers_)
            h(args...);
    }

private:
    mutable std::mutex mutex_;
    std::vector<Handler> handlers_;
};

}  // namespace services

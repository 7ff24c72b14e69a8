#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/lifeline.hpp"
#include "engine/core/routine.hpp"

namespace engine {

class Component;

// Runs the timed routines of every component. A routine is a stack: awaiting a child routine
// pushes it, and the parent resumes as soon as the child ends.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the first step at once. Returns an empty handle when the host's object is off.
    RoutineHandle start(Component& host, Routine routine);
    void stop(std::uint64_t id);
    void stopAll(const Component& host);
    bool running(std::uint64_t id) const;
    std::size_t count() const;

    // Resumes every routine whose wait is over (end-of-frame waits excluded).
    void resumeReady();
    // Resumes the routines waiting for the end of the frame.
    void resumeEndOfFrame();
    void clear();
    bool inEndOfFramePass() const { return inEndOfFrame_; }

private:
    struct Entry {
        std::uint64_t id = 0;
        Component* host = nullptr;
        std::shared_ptr<Lifeline> hostLine;
        std::uint64_t hostDeactivations = 0;
        std::vector<Routine::Handle> stack;
        bool running = false;
        bool cancelled = false;
    };

    bool hostGone(const Entry& e) const;
    bool ready(const Entry& e, bool endOfFramePass) const;
    // Resumes the top of the stack, descending into children and returning to parents, until
    // the routine waits on something or ends. Returns false when it has ended.
    bool step(Entry& e);
    void destroyEntry(Entry& e);
    void resumePass(bool endOfFrame);
    void sweep();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;  // > 0 while resuming; removal waits until the outermost pass ends
    bool inEndOfFrame_ = false;
};

}  // namespace engine

/*
 * Carries one answer from a service to its callers. A Source and the Task copies taken from it
 * share one State, so finishing the Source shows in all of them. The first complete, fault or
 * cancel decides the answer and later ones are ignored. Continuations added before that wait in
 * the State, later ones go straight to the queue. The State holds the queue by plain pointer, so
 * the queue must outlive any task that may still post to it.
 */
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/main_thread_queue.hpp"

namespace services {

enum class TaskStatus { Pending, Completed, Faulted, Cancelled };

// The answer of an asynchronous service call. Continuations always run on the main loop, at
// the next drain after the task finishes (never inside the call that adds or finishes it).
template <class T = std::monostate>
class Task {
public:
    using Continuation = std::function<void(const Task&)>;

    TaskStatus status() const {
        std::lock_guard lock(state_->mutex);
        return state_->status;
    }
    bool isPending() const { return status() == TaskStatus::Pending; }
    bool isCompleted() const { return status() == TaskStatus::Completed; }
    bool isFaulted() const { return status() == TaskStatus::Faulted; }
    bool isCancelled() const { return status() == TaskStatus::Cancelled; }
    // Throws std::logic_error unless completed.
    T result() const {
        std::lock_guard lock(state_->mutex);
        if (state_->status != TaskStatus::Completed || !state_->result)
            throw std::logic_error("the task has no result");
        return *state_->result;
    }
    // Empty while pending and after success; a cancelled task reads "cancelled".
    std::string error() const {
        std::lock_guard lock(state_->mutex);
        return state_->error;
    }

    void thenOnMain(Continuation fn) {
        std::unique_lock lock(state_->mutex);
        if (state_->status == TaskStatus::Pending) {
            state_->continuations.push_back(std::move(fn));
            return;
        }
        // A finished task does not change again, so the lock can go before posting. The posted
        // copy of the task keeps the State alive until the continuation has run.
        lock.unlock();
        state_->queue->post([task = *this, fn = std::move(fn)] { fn(task); });
    }

    // The service's side.
    class Source {
    public:
        explicit Source(engine::MainThreadQueue& queue) : task_(queue) {}
        Task task() const { return task_; }
        void complete(T value) { finish(TaskStatus::Completed, std::move(value), {}); }
        void fault(std::string error) {
            finish(TaskStatus::Faulted, std::nullopt, std::move(error));
        }
        void cancel() { finish(TaskStatus::Cancelled, std::nullopt, "cancelled"); }

    private:
        void finish(TaskStatus status, std::optional<T> value, std::string error) {
            std::vector<Continuation> run;
            {
                std::lock_guard lock(task_.state_->mutex);
                if (task_.state_->status != TaskStatus::Pending)
                    return;
                task_.state_->status = status;
                task_.state_->result = std::move(value);
                task_.state_->error = std::move(error);
                // Taking the list under the same lock that sets the status means a concurrent
                // thenOnMain either got its continuation into this list or sees the task finished
                // and posts it itself, so none is lost or run twice.
                run.swap(task_.state_->continuations);
            }
            for (auto& fn : run)
                task_.state_->queue->post([task = task_, fn = std::move(fn)] { fn(task); });
        }
        Task task_;
    };

private:
    struct State {
        explicit State(engine::MainThreadQueue& q) : queue(&q) {}
        mutable std::mutex mutex;
        TaskStatus status = TaskStatus::Pending;
        std::optional<T> result;
        std::string error;
        std::vector<Continuation> continuations;
        engine::MainThreadQueue* queue;
    };
    // Private, so outside code gets a new task only through a Source.
    explicit Task(engine::MainThreadQueue& queue) : state_(std::make_shared<State>(queue)) {}

    std::shared_ptr<State> state_;
};

}  // namespace services

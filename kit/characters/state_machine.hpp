#pragma once

namespace kit {

// A current state with the one before it; setting the state it is already in changes nothing,
// so previousState() stays meaningful.
template <class State>
class StateMachine {
public:
    explicit StateMachine(State initial = State{}) : current_(initial), previous_(initial) {}

    State currentState() const { return current_; }
    State previousState() const { return previous_; }
    bool is(State s) const { return current_ == s; }

    // True when the state changed.
    bool changeState(State s) {
        if (s == current_)
            return false;
        previous_ = current_;
        current_ = s;
        return true;
    }
    void restorePreviousState() { changeState(previous_); }

private:
    State current_;
    State previous_;
};

}  // namespace kit

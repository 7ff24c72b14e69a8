#pragma once

#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <string>

#include "engine/math/vector2.hpp"

namespace engine {

class Input;

// Writes what the player does as an input script: controls of play going down and up, and
// pointer presses as taps where they started or, when the pointer went farther than
// kDragPixels, as drags in a straight line from there to where it lifted. A press is written
// when it lifts (with the time it began). Each line is flushed as it is written, so a run that
// ends abruptly still leaves a usable file, short of a press still held.
class InputRecorder {
public:
    // Throws std::runtime_error naming the file when it cannot be created.
    explicit InputRecorder(const std::filesystem::path& path);
    // Writes to a stream the caller keeps alive.
    explicit InputRecorder(std::ostream& out);

    // Called after the states of a frame have advanced.
    void capture(const Input& input, double unscaledNow);
    // Event lines written so far (the header line not counted).
    int linesWritten() const { return lines_; }
    // A write failed (disk full, say); nothing more is written.
    bool failed() const { return failed_; }

    // As far as the pointer may stray before a press counts as a drag: the event system's
    // own drag threshold.
    static constexpr float kDragPixels = 10.0f;

private:
    void write(const std::string& line);
    void capturePointer(const Input& input, double unscaledNow);

    std::ofstream file_;
    std::ostream* out_;
    std::string name_;
    int lines_ = 0;
    bool failed_ = false;
    bool pressing_ = false;
    double pressAt_ = 0.0;
    Vector2 pressPoint_;
    float farthest_ = 0.0f;
};

}  // namespace engine

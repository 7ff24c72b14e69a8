#pragma once

#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <string>

namespace engine {

class Input;

// Writes what the player does as an input script: controls of play going down and up, and
// pointer presses as taps where they started. Each line is flushed as it is written, so a run
// that ends abruptly still leaves a usable file.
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

private:
    void write(const std::string& line);

    std::ofstream file_;
    std::ostream* out_;
    std::string name_;
    int lines_ = 0;
    bool failed_ = false;
};

}  // namespace engine

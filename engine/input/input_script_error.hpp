#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A line of an input script could not be read. what() is "<file>:<line>: <problem>: <text>",
// or "<file>: <problem>" when the file itself cannot be read (line 0).
class InputScriptError : public std::runtime_error {
public:
    InputScriptError(std::string file, int line, std::string text, const std::string& problem);

    const std::string& file() const { return file_; }
    int line() const { return line_; }
    // The offending line as written.
    const std::string& text() const { return text_; }

private:
    std::string file_;
    int line_;
    std::string text_;
};

}  // namespace engine

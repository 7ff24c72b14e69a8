#include "engine/input/input_script_error.hpp"

#include <fmt/format.h>

#include <utility>

namespace engine {

namespace {

// Line 0 is the file as a whole (it cannot be read), which has no line to name.
std::string place(const std::string& file, int line) {
    return line > 0 ? fmt::format("{}:{}", file, line) : file;
}

}  // namespace

InputScriptError::InputScriptError(std::string file, int line, std::string text,
                                   const std::string& problem)
    : std::runtime_error(text.empty()
                             ? fmt::format("{}: {}", place(file, line), problem)
                             : fmt::format("{}: {}: {}", place(file, line), problem, text)),
      file_(std::move(file)),
      line_(line),
      text_(std::move(text)) {}

}  // namespace engine

/*
 * Builds the message of a script error and keeps its parts for callers.
 */
#include "engine/input/input_script_error.hpp"

#include <fmt/format.h>

#include <utility>

namespace engine {

// The base is initialised before the members, so the message is formatted while file and text
// still hold their values; only then are they moved.
InputScriptError::InputScriptError(std::string file, int line, std::string text,
                                   const std::string& problem)
    : std::runtime_error(text.empty() ? fmt::format("{}:{}: {}", file, line, problem)
                                      : fmt::format("{}:{}: {}: {}", file, line, problem, text)),
      file_(std::move(file)),
      line_(line),
      text_(std::move(text)) {}

}  // namespace engine

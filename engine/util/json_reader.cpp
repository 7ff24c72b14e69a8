#include "engine/util/json_reader.hpp"

#include <fmt/format.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace engine::json {
namespace {

// nlohmann's text reads "[json.exception.parse_error.101] parse error at line 1, column 5: <what>";
// the position is given our way, so only <what> is kept.
std::string_view reasonOf(std::string_view what) {
    if (const auto bracket = what.find("] "); bracket != std::string_view::npos)
        what.remove_prefix(bracket + 2);
    if (what.starts_with("parse error")) {
        if (const auto colon = what.find(": "); colon != std::string_view::npos)
            what.remove_prefix(colon + 2);
    }
    return what;
}

// byte counts the characters read up to and including the offending one (end of input
// counts as one more), so the offending character sits at byte - 1.
std::string located(std::string_view text, std::string_view sourceName, std::size_t byte,
                    std::string_view reason) {
    const std::size_t at = std::min(byte > 0 ? byte - 1 : 0, text.size());
    const std::string_view before = text.substr(0, at);
    const auto line = 1 + std::count(before.begin(), before.end(), '\n');
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column = lineStart == std::string_view::npos ? at + 1 : at - lineStart;
    return fmt::format("{}:{}:{}: {}", sourceName, line, column, reason);
}

// Where an array or object first opens past kMaxDepth, as an offset into text. Counts brackets
// outside strings only; anything else wrong is the parser's to find.
std::optional<std::size_t> tooDeepAt(std::string_view text) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth)
                return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

}  // namespace

nlohmann::json parseText(std::string_view text, std::string_view sourceName) {
    if (const auto at = tooDeepAt(text))
        throw JsonError(located(text, sourceName, *at + 1,
                                fmt::format("nested deeper than {} levels", kMaxDepth)));
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        throw JsonError(located(text, sourceName, e.byte, reasonOf(e.what())));
    } catch (const nlohmann::json::exception& e) {
        throw JsonError(fmt::format("{}: {}", sourceName, reasonOf(e.what())));
    }
}

nlohmann::json parseFile(const std::filesystem::path& path) {
    const std::string name = path.string();
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    if (!file)
        throw JsonError(fmt::format("{}: cannot open: {}", name, std::strerror(errno)));
    std::string text;
    char buffer[16 * 1024];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        text.append(buffer, n);
    if (std::ferror(file.get()))
        throw JsonError(fmt::format("{}: cannot read: {}", name, std::strerror(errno)));
    return parseText(text, name);
}

}  // namespace engine::json

#pragma once

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace app::test {

// The shipped replays, by file name, sorted: level_NN.input plays Level NN.
inline std::vector<std::string> shippedReplays() {
    std::vector<std::string> files;
    const std::regex name(R"(level_\d\d\.input)");
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(INK_SOURCE_CONTENT_DIR) / "replays")) {
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, name))
            files.push_back(file);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The level a shipped replay plays.
inline int replayLevel(const std::string& file) {
    return std::stoi(file.substr(6, 2));
}

}  // namespace app::test

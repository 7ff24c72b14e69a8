/*
 * Checks a content name by its parts alone, then probes the disk for each candidate path in order
 * of preference.
 */
#include "engine/assets/content_files.hpp"

namespace engine {

std::vector<std::filesystem::path> contentFiles(const std::filesystem::path& root,
                                                std::string_view name,
                                                std::initializer_list<const char*> extensions) {
    std::vector<std::filesystem::path> found;
    std::filesystem::path rel(name);
    if (rel.is_absolute() || rel.empty())
        return found;
    // Refuses any ".." part, even in "a/../b", which would stay inside root.
    for (const auto& part : rel) {
        if (part == "..")
            return found;
    }
    // With an error code, a failed probe counts as "not a file" and doesn't throw.
    std::error_code ec;
    if (std::filesystem::is_regular_file(root / rel, ec))
        found.push_back(root / rel);
    if (rel.has_extension())
        return found;
    for (const char* ext : extensions) {
        std::filesystem::path p = root / rel;
        // Appends without a separator: "ui/hero" becomes "ui/hero.json".
        p += ext;
        if (std::filesystem::is_regular_file(p, ec))
            found.push_back(std::move(p));
    }
    return found;
}

}  // namespace engine

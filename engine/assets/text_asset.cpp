#include "engine/assets/text_asset.hpp"

#include <fstream>
#include <sstream>

namespace engine {

std::unique_ptr<TextAsset> TextAsset::loadFrom(const std::filesystem::path& root,
                                               std::string_view name) {
    // Names stay inside the content folder.
    std::filesystem::path rel(name);
    if (rel.is_absolute() || rel.empty())
        return nullptr;
    for (const auto& part : rel) {
        if (part == "..")
            return nullptr;
    }
    std::error_code ec;
    for (const char* ext : {"", ".json", ".txt"}) {
        std::filesystem::path p = root / rel;
        if (*ext) {
            if (rel.has_extension())
                break;
            p += ext;
        }
        if (!std::filesystem::is_regular_file(p, ec))
            continue;
        std::ifstream in(p, std::ios::binary);
        if (!in)
            continue;
        std::ostringstream text;
        text << in.rdbuf();
        return std::make_unique<TextAsset>(std::string(name), text.str(), p);
    }
    return nullptr;
}

}  // namespace engine

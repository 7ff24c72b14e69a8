/*
 * Reads the first candidate that opens, in the order contentFiles() gives, whole and in binary
 * mode so line endings arrive unchanged; null means that no candidate could be opened.
 */
#include "engine/assets/text_asset.hpp"

#include <fstream>
#include <sstream>

#include "engine/assets/content_files.hpp"

namespace engine {

std::unique_ptr<TextAsset> TextAsset::loadFrom(const std::filesystem::path& root,
                                               std::string_view name) {
    for (const auto& p : contentFiles(root, name, {".json", ".txt"})) {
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

#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The text of a content file, loaded through Resources::load<TextAsset>("tables/skins.json").
// A name without an extension also finds NAME.json and NAME.txt.
class TextAsset {
public:
    TextAsset(std::string name, std::string text, std::filesystem::path path)
        : name_(std::move(name)), text_(std::move(text)), path_(std::move(path)) {}

    const std::string& name() const { return name_; }
    const std::string& text() const { return text_; }
    const std::filesystem::path& path() const { return path_; }

    static std::unique_ptr<TextAsset> loadFrom(const std::filesystem::path& root,
                                               std::string_view name);

private:
    std::string name_;
    std::string text_;
    std::filesystem::path path_;
};

}  // namespace engine

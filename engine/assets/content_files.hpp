#pragma once

#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace engine {

// The regular files below root that a content name can stand for, best first: the name as
// given, then, when it has no extension, the name with each of the extensions added. Empty
// when the name is absolute or climbs out of root, so content never reads outside its folder.
std::vector<std::filesystem::path> contentFiles(const std::filesystem::path& root,
                                                std::string_view name,
                                                std::initializer_list<const char*> extensions);

}  // namespace engine

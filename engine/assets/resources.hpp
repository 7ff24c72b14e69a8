#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

namespace engine {

// Assets loaded by type and name: path-like names relative to the content folder. A load returns
// the same object every time for the rest of the process; a missing asset gives null and one
// logged error.
class Resources {
public:
    template <class T>
    using Loader =
        std::function<std::unique_ptr<T>(const std::filesystem::path& root, std::string_view name)>;

    // Where assets are read from until setRoot is called.
    static constexpr const char* kDefaultRoot = "content";
    static void setRoot(std::filesystem::path root);
    static const std::filesystem::path& root();

    template <class T>
    static void setLoader(Loader<T> loader) {
        loaders()[std::type_index(typeid(T))] = [l = std::move(loader)](
                                                    const std::filesystem::path& r,
                                                    std::string_view n) -> std::shared_ptr<void> {
            return std::shared_ptr<T>(l(r, n));
        };
    }

    template <class T>
    static T* load(std::string_view name) {
        return static_cast<T*>(loadErased(std::type_index(typeid(T)), name));
    }

    // Forgets every cached asset and loader but the built-in ones (tests).
    static void reset();

private:
    using ErasedLoader =
        std::function<std::shared_ptr<void>(const std::filesystem::path&, std::string_view)>;
    static std::map<std::type_index, ErasedLoader>& loaders();
    static void* loadErased(std::type_index type, std::string_view name);
};

}  // namespace engine

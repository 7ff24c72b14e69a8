/*
 * Loads an asset on its first request and afterwards hands out raw pointers to the object the
 * cache owns. Resources::load<T> reaches loadErased with the type_index of T, which looks among
 * the loaded assets, then among the keys that failed, and only then runs the type's loader. The
 * cache and the loader table are process-wide statics without a lock, so calls must not overlap
 * across threads.
 */
#include "engine/assets/resources.hpp"

#include <set>

#include "engine/assets/text_asset.hpp"
#include "engine/util/log.hpp"

namespace engine {
namespace {

struct Cache {
    std::filesystem::path root = Resources::kDefaultRoot;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets;
    // Keys that failed stay here until reset(), so a loader must be set before the first request
    // for its type.
    std::set<std::pair<std::type_index, std::string>> missing;
};

Cache& cache() {
    static Cache c;
    return c;
}

void installBuiltins(
    std::map<std::type_index,
             std::function<std::shared_ptr<void>(const std::filesystem::path&, std::string_view)>>&
        l) {
    l[std::type_index(typeid(TextAsset))] = [](const std::filesystem::path& r,
                                               std::string_view n) -> std::shared_ptr<void> {
        // The shared_ptr is made as TextAsset first, so its deleter still destroys a TextAsset
        // once the type is erased to void.
        return std::shared_ptr<TextAsset>(TextAsset::loadFrom(r, n));
    };
}

}  // namespace

void Resources::setRoot(std::filesystem::path root) {
    cache().root = std::move(root);
}

const std::filesystem::path& Resources::root() {
    return cache().root;
}

std::map<std::type_index, Resources::ErasedLoader>& Resources::loaders() {
    static std::map<std::type_index, ErasedLoader> l = [] {
        std::map<std::type_index, ErasedLoader> m;
        installBuiltins(m);
        return m;
    }();
    return l;
}

void* Resources::loadErased(std::type_index type, std::string_view name) {
    Cache& c = cache();
    auto key = std::make_pair(type, std::string(name));
    if (auto it = c.assets.find(key); it != c.assets.end())
        return it->second.get();
    if (c.missing.count(key))
        return nullptr;
    auto& l = loaders();
    auto loader = l.find(type);
    std::shared_ptr<void> asset;
    if (loader == l.end()) {
        Log::error("no loader for assets like '{}'", name);
    } else {
        try {
            // A loader may throw or return null; both leave asset null and end in the missing set.
            asset = loader->second(c.root, name);
        } catch (const std::exception& e) {
            Log::error("loading '{}' from {} failed: {}", name, c.root.string(), e.what());
        }
        if (!asset)
            Log::error("asset '{}' not found under {}", name, c.root.string());
    }
    if (!asset) {
        c.missing.insert(key);
        return nullptr;
    }
    return c.assets.emplace(key, std::move(asset)).first->second.get();
}

void Resources::reset() {
    Cache& c = cache();
    c.assets.clear();
    c.missing.clear();
    auto& l = loaders();
    l.clear();
    installBuiltins(l);
}

}  // namespace engine

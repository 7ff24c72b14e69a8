#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// Named builders for the object classes of maps that stand for more than one component (a
// player, a checkpoint). A builder gets the object already named and placed, and adds what
// makes it one of its kind; the map's properties are set on those components afterwards.
class MapPrefabs {
public:
    using Builder = std::function<void(GameObject&)>;

    // A second builder under the same name is a mistake of the registering code: logic_error.
    void add(std::string name, Builder builder);
    // Null when no builder has that name.
    const Builder* find(std::string_view name) const;
    // In alphabetical order.
    std::vector<std::string> names() const;

private:
    std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace engine

// The content tables (content/tables/*.json), read into every row type and keyed as the
// AssetsManager does; each input is tried as each table. A repeated key is refused with
// std::invalid_argument.
#include <stdexcept>

#include "fuzz/fuzz_support.hpp"
#include "game/data/assets_manager.hpp"
#include "game/utilities/common/json_helper.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    using Utilities::Common::JsonHelper;
    const auto text = fuzz::text(data, size);
    try {
        if (auto rows = JsonHelper::GetJsonList<game::SkinData>(text, "skins.json"))
            (void)game::AssetsManager::BuildSkinTable(*rows, "skins.json");
    } catch (const std::invalid_argument& e) {
        fuzz::refused(e);
    }
    try {
        if (auto rows = JsonHelper::GetJsonList<game::LevelData>(text, "levels.json"))
            (void)game::AssetsManager::BuildLevelTable(*rows, "levels.json");
    } catch (const std::invalid_argument& e) {
        fuzz::refused(e);
    }
    (void)JsonHelper::GetJsonList<game::SpinItem>(text, "spin_items.json");
    (void)JsonHelper::GetJsonList<game::SpinMileStone>(text, "spin_milestones.json");
    return 0;
}

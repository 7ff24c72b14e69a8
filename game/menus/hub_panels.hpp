#pragma once

namespace engine {
class GameObject;
}

namespace game {

class CoinByAdsPanel;
class LockScreen;
class MapPanel;
class SettingsPanel;
class ShopPanel;
class UpcomingPanel;

// Builders of the hub's child panels, each inactive under `parent` (a full-screen rectangle of
// the panels' canvas): a dim that swallows touches, a card in the levels' palette, and the
// panel's own buttons wired to its fields.
namespace hub_panels {

MapPanel* Map(engine::GameObject* parent);
ShopPanel* Shop(engine::GameObject* parent);
CoinByAdsPanel* CoinByAds(engine::GameObject* parent);
SettingsPanel* Settings(engine::GameObject* parent);
// A panel for content that comes later: its title and what it will hold.
UpcomingPanel* Upcoming(engine::GameObject* parent, const char* name, const char* title,
                        const char* note, bool fades, bool followsProtocol);
LockScreen* Lock(engine::GameObject* parent);

}  // namespace hub_panels
}  // namespace game

#include "game/level/stickman_manager.hpp"

namespace game {

void StickmanManager::LevelStart() {
    levelStarted = true;
}
void StickmanManager::LevelEndWin() {
    levelFinished = true;
}
void StickmanManager::AddLives(int n) {
    lives += n;
}
void StickmanManager::SetLives(int n) {
    lives = n;
}
void StickmanManager::AddCoins(int n) {
    coins += n;
}
void StickmanManager::SetPoints(int n) {
    coins = n;
}
void StickmanManager::PickedMagnet(float seconds) {
    magnetTime = seconds;
}
void StickmanManager::CloseMagnet() {}
void StickmanManager::ShowRevivePanel() {
    isWaitToRevive = true;
}

}  // namespace game

#pragma once

#include "game/utilities/common/singleton.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

// Sets the frame rate of a level and keeps a pair of life counters of its own (the lives that
// count in play are the session's).
class StickmanGameManager : public Utilities::Common::Singleton<StickmanGameManager> {
public:
    static void describe(engine::TypeBuilder<StickmanGameManager>& t);

    void LoseLife();
    void GainLives(int lives);
    void AddLives(int lives, bool increaseCurrent);
    void ResetLives();

    void onFirstFrame() override;

    int TargetFrameRate = 300;
    int MaximumLives = 0;
    int CurrentLives = 0;

protected:
    int _initialMaximumLives = 0;
    int _initialCurrentLives = 0;
};

}  // namespace game

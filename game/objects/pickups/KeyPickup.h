#pragma once

#include "engine/core/Reset.h"
#include "engine/scene/Component.h"
#include "game/common/IRandomable.h"
#include "game/common/IResetable.h"

namespace engine {
template <typename T> class TypeBuilder;
class Collider2D;
} // namespace engine

namespace game {

// A chest-room key lying on the track of a middle chunk. Rolling over it
// plays the key pickup effect and adds a key. Keys come at most once per
// level, from level 3 on, on every third level, and only while the player
// has room for one: of the chunks of a level that carry a key, the first one
// laid shows it and the others stay empty. A key taken stays taken when the
// level is replayed in place; it comes back only when its chunk is laid for
// another level. Lives on its chunk, in the pool, with it.
class KeyPickup : public engine::Component, public IRandomable, public IResetable {
public:
    static constexpr int FIRST_KEY_LEVEL = 3;
    static constexpr int KEY_LEVEL_STEP = 3;

    // Whether the level of this number carries a key.
    static bool IsKeyLevel(int level);

    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<KeyPickup>& type);
    // Laid objects are activated after the pool hands them out, so the key
    // also makes itself ready here; preparing twice for one level is harmless.
    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // The chunk was laid for a new level: this key shows if the level carries one and no other chunk took it.
    void RandomView() override;
    // The level restarts in place: a key not taken yet shows again.
    void ResetState() override;

    bool IsShown() const { return _shown; }

    // Scene data: the key's model, hidden once taken.
    engine::GameObject* _visual = nullptr;

private:
    void PrepareForLevel();
    void SetShown(bool shown);

    int _preparedLevel = 0;
    bool _hasKey = false;
    bool _taken = false;
    bool _shown = false;
    // The level whose key a chunk has claimed, so that a level shows one key at most.
    static inline int _claimedLevel = 0;
    static inline engine::ResetHook _reset{[] { _claimedLevel = 0; }};
};

} // namespace game

#pragma once

#include "engine/core/Event.h"
#include "engine/core/Reset.h"
#include "engine/scene/Component.h"
#include "game/common/ChunkType.h"
#include "game/level/Dots.h"
#include "game/level/LevelConfigData.h"

#include <cstdint>
#include <vector>

namespace engine {
template <typename T> class TypeBuilder;
}

namespace game {

class BaseChunk;
class WayBuilder;

// Decides what the next level consists of and has the way builder lay it.
// The level number picks a hand-made recipe (tutorial recipes first, then the
// default recipes in a cycle); each ordinary slot takes an unlocked object
// kind, biased towards the newest, each obstacle slot an obstacle kind, and a
// kind unlocked just now is forced into the first middle slot. One scene
// component in the game scene.
//
// Every `_bonusLevelStep`-th level is a bonus level instead: no hazards, its
// own chunk templates with long runs of crystals, laid from a bonus recipe;
// its environment takes the bonus colour set and the game page hides its
// ordinary top panel while it stands.
class LevelGenerator : public engine::Component {
public:
    // Middle chunks of the debug level.
    std::vector<ChunkType> _debug;
    // When set, every level is the debug level.
    bool _isDebug = false;
    // The recipes played after the tutorial, cycled by level number.
    std::vector<LevelConfigData> _default;
    // The tutorial recipes, indexed by level number.
    std::vector<LevelConfigData> _turorial;
    // The kinds that fill obstacle slots.
    std::vector<ChunkType> _obsticles;
    // Chance in percent that an ordinary slot takes the newest unlocked kind.
    int _randomValue = 0;
    // Every level whose number is a multiple of this is a bonus level; 0 for none.
    int _bonusLevelStep = 0;
    // The bonus recipes, taken in turn by bonus level: each slot is one bonus chunk.
    std::vector<LevelConfigData> _bonus;
    // Template ids of the bonus chunks; each slot of a bonus recipe draws one.
    std::vector<std::int32_t> _bonusChunks;
    // The builders; the scene has one.
    std::vector<WayBuilder*> wayBuilders;
    // Whether a level is currently laid.
    bool isBuild = false;
    // The chunks each builder laid for the current level.
    std::vector<std::vector<BaseChunk*>> _Chunks;
    // The description made last by GenerateNewLevel.
    std::vector<Dots> _description;
    // The middle chunk template ids of the level laid last.
    std::vector<std::int32_t> _ids;

    // The generator recorded by Init.
    static LevelGenerator* Instance();

    // Raised whenever a level has been laid or restarted: true for a bonus level.
    static inline engine::Event<bool> IsBonusLevelSpawned;
    // Whether the level laid now is a bonus level.
    static bool IsBonusLevel() { return _isBonusLevel; }
    // Whether level number `level` is a bonus level with this generator's data.
    bool IsBonusLevelNumber(int level) const;

    // Builds the level for the current level number; false (logged) when it
    // could not be laid whole.
    bool GenerateLeve();
    // The description of the level for the current level number: Start, the
    // middle kinds, Finish, made in `_description` (valid until the next
    // call). Null (logged) when the data cannot fill it.
    const std::vector<Dots>* GenerateNewLevel();
    // The middle chunk template ids of the bonus level for the current level
    // number, made in `_ids`. Null (logged) when the bonus data cannot fill it.
    const std::vector<std::int32_t>* GenerateBonusLevel();
    // Tears the old level down and lays the description with the first
    // `wayCount` builders. Every middle kind is looked up first, so a kind
    // without a template (logged) leaves the current level standing. False
    // when that lookup failed or a builder's run was cut short (no finish or
    // no wheel).
    bool GenerateLevel(const std::vector<Dots>& description, int wayCount);
    // Returns the current level to the pool.
    void DestroyLevel();
    // Restarts the current level in place.
    void RestartLevel();
    // Records this generator as Instance and builds a level.
    void Init();

    static void Describe(engine::TypeBuilder<LevelGenerator>& type);

    void OnDestroy() override;

private:
    // The level number used to pick a recipe; a negative stored number is
    // mended to 0.
    int RecipeLevel() const;
    // Fill `_description`; false (logged) when the data cannot.
    void GenerateDebugLevel();
    bool GenerateTutorialLevel();
    bool GenerateDefaultLevel();
    bool FromRecipe(const LevelConfigData& recipe);
    // Chunks in the longest level the recipes describe, start and finish included.
    std::size_t LongestLevel() const;
    // Levels are made in the same lists (these and the builders') over and
    // over: with room for the longest level the recipes describe, laying
    // one takes no memory for them.
    void ReserveCapacity();
    // Tears the old level down and lays these middle chunks with the first
    // `wayCount` builders; false when a builder's run was cut short.
    bool Lay(const std::vector<std::int32_t>& ids, int wayCount);
    // Records what kind of level stands now and announces it.
    void Spawned(bool isBonusLevel);

    static inline bool _isBonusLevel = false;
    static inline engine::ResetHook _reset{[] {
        _isBonusLevel = false;
        IsBonusLevelSpawned.Clear();
    }};
};

} // namespace game

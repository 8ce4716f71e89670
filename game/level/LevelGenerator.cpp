/*
 * Chooses what the current level consists of and has the way builders lay it. An ordinary level
 * goes from a recipe to a description of kinds, then to template ids; a bonus level draws its ids
 * directly. Both end in Lay, which first releases the level that stands, and then in Spawned,
 * which switches colours and notifies listeners. The description and id lists are members reused
 * by each build, so pointers to them hold the current result only until the next generation.
 */
#include "game/level/LevelGenerator.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reset.h"
#include "game/level/BonusColorScheme.h"
#include "game/level/LevelConfigManager.h"
#include "game/level/WayBuilder.h"
#include "game/progress/PlayerData.h"
#include "game/progress/RewardManager.h"
#include "game/progress/UnlockChunkTypeController.h"

#include <algorithm>

namespace game {
namespace {

LevelGenerator*& InstanceSlot() {
    static LevelGenerator* instance = nullptr;
    return instance;
}

// The slot only points at the generator and does not own it, so a reset clears the pointer and
// deletes nothing.
const engine::ResetHook RESET{[] { InstanceSlot() = nullptr; }};

} // namespace

LevelGenerator* LevelGenerator::Instance() {
    return InstanceSlot();
}

void LevelGenerator::Describe(engine::TypeBuilder<LevelGenerator>& type) {
    type.Field("_debug", &LevelGenerator::_debug)
        .Field("_isDebug", &LevelGenerator::_isDebug)
        .Field("_default", &LevelGenerator::_default)
        .Field("_turorial", &LevelGenerator::_turorial)
        .Field("_obsticles", &LevelGenerator::_obsticles)
        .Field("_randomValue", &LevelGenerator::_randomValue)
        .Field("_bonusLevelStep", &LevelGenerator::_bonusLevelStep)
        .Field("_bonus", &LevelGenerator::_bonus)
        .Field("_bonusChunks", &LevelGenerator::_bonusChunks)
        .Field("wayBuilders", &LevelGenerator::wayBuilders);
}

void LevelGenerator::Init() {
    InstanceSlot() = this;
    GenerateLeve();
}

// Makes room for the longest recipe up front so that filling the lists during a build need not
// reallocate. It runs before each generation, and a reserve that is already met changes nothing.
void LevelGenerator::ReserveCapacity() {
    const std::size_t longest = LongestLevel();
    _description.reserve(longest);
    _ids.reserve(longest);
    for (WayBuilder* builder : wayBuilders)
        if (builder)
            builder->Chunks.reserve(longest);
}

std::size_t LevelGenerator::LongestLevel() const {
    std::size_t longest = _debug.size();
    for (const auto* recipes : {&_turorial, &_default, &_bonus})
        for (const LevelConfigData& recipe : *recipes)
            longest = std::max(longest, recipe.LevelConfig.size());
    // The two extra places are for the Start and Finish entries, which recipes leave out: a recipe
    // of 8 slots needs 10.
    return longest + 2;
}

void LevelGenerator::OnDestroy() {
    // Another generator may have taken the slot in the meantime; its registration must survive the
    // destruction of this one.
    if (InstanceSlot() == this)
        InstanceSlot() = nullptr;
}

bool LevelGenerator::IsBonusLevelNumber(int level) const {
    // The step is tested first because a remainder by zero is undefined. Level 0 is excluded
    // explicitly, since 0 is divisible by any step. With a step of 5, levels 5, 10 and 15 qualify.
    return _bonusLevelStep > 0 && level > 0 && level % _bonusLevelStep == 0;
}

bool LevelGenerator::GenerateLeve() {
    ReserveCapacity();
    const int level = PlayerData::CurrentLevel();
    // Debug mode bypasses the bonus branch, so the debug list is laid even on a bonus level
    // number. When no bonus ids can be made, control falls through to the ordinary recipe.
    if (!_isDebug && IsBonusLevelNumber(level)) {
        if (const std::vector<std::int32_t>* ids = GenerateBonusLevel()) {
            const bool whole = Lay(*ids, 1);
            // Counts the bonus levels reached, each once, however often one is laid again.
            const int index = level / _bonusLevelStep;
            // With a step of 5, level 10 gives index 2. A stored 1 is raised to 2, and laying the
            // level again compares 2 with 2 and writes nothing.
            if (index > PlayerData::BonusLevelIndexGenerated())
                PlayerData::SetBonusLevelIndexGenerated(index);
            Spawned(true);
            return whole;
        }
        engine::Log::ErrorF("Level {} is played as an ordinary level", level);
    }
    const std::vector<Dots>* description = GenerateNewLevel();
    if (!description) {
        engine::Log::ErrorF("Level {} could not be generated", PlayerData::CurrentLevel());
        return false;
    }
    return GenerateLevel(*description, 1);
}

int LevelGenerator::RecipeLevel() const {
    return std::max(PlayerData::CurrentLevel(), 0);
}

// Returns the member description, or null when a recipe could not be filled. With a freshly
// unlocked kind to show, the first middle slot is overwritten: Start, A, B, Finish becomes Start,
// newest, B, Finish.
const std::vector<Dots>* LevelGenerator::GenerateNewLevel() {
    bool made = true;
    // Only a damaged store holds a negative level; its recipe is that of level
    // 0 (the gentlest) rather than an index outside the recipe lists.
    if (!_isDebug && PlayerData::CurrentLevel() < 0)
        engine::Log::ErrorF("Level {} is outside the recipes' range; playing the recipe of level 0",
                            PlayerData::CurrentLevel());
    if (_isDebug)
        GenerateDebugLevel();
    else if (RecipeLevel() < static_cast<int>(_turorial.size()))
        made = GenerateTutorialLevel();
    else
        made = GenerateDefaultLevel();
    if (!made)
        return nullptr;
    if (RewardManager::IsNeedGenerateTypeChunk()) {
        // A description always holds Start and Finish, so entry 1 exists; with
        // no middle slot it is the Finish entry, which the builder never reads.
        if (auto newest = RewardManager::GetLastUnlockedReward())
            _description[1] = Dots::Get({0, 0}, *newest);
    }
    return &_description;
}

void LevelGenerator::GenerateDebugLevel() {
    _description.clear();
    _description.push_back(Dots::Get({0, 0}, ChunkType::Start));
    for (ChunkType type : _debug)
        _description.push_back(Dots::Get({0, 0}, type));
    _description.push_back(Dots::Get({0, 0}, ChunkType::Finish));
}

bool LevelGenerator::GenerateTutorialLevel() {
    const int index = RecipeLevel();
    if (index >= static_cast<int>(_turorial.size())) {
        engine::Log::ErrorF("Tutorial recipe {} is out of range ({} recipes)", index, _turorial.size());
        return false;
    }
    return FromRecipe(_turorial[static_cast<std::size_t>(index)]);
}

bool LevelGenerator::GenerateDefaultLevel() {
    if (_default.empty()) {
        engine::Log::Error("There are no default recipes to build the level from");
        return false;
    }
    // The level number itself is wrapped, without subtracting the tutorial levels. With 3 tutorial
    // and 10 default recipes, level 3 takes default recipe 3 and level 12 takes recipe 2.
    const std::size_t index = static_cast<std::size_t>(RecipeLevel()) % _default.size();
    return FromRecipe(_default[index]);
}

const std::vector<std::int32_t>* LevelGenerator::GenerateBonusLevel() {
    if (_bonus.empty() || _bonusChunks.empty()) {
        engine::Log::Error("There are no bonus recipes or bonus chunks to build a bonus level from");
        return nullptr;
    }
    // Bonus levels are counted from 1 and the recipes from 0. With a step of 5 and 3 recipes,
    // level 20 is bonus number 4 and takes recipe (4 - 1) % 3 = 0. The inner maximum prevents a
    // division by zero, and the outer one keeps the subtraction below from going negative.
    const int bonusNumber = std::max(RecipeLevel() / std::max(_bonusLevelStep, 1), 1);
    const LevelConfigData& recipe = _bonus[static_cast<std::size_t>(bonusNumber - 1) % _bonus.size()];
    _ids.clear();
    for (ChunkTypeConfig slot : recipe.LevelConfig) {
        // A bonus level carries no hazards: an obstacle slot is a data slip, laid as a bonus chunk.
        if (slot == ChunkTypeConfig::Obsticle)
            engine::Log::Error("A bonus recipe has an obstacle slot; it is laid as a bonus chunk");
        // Only the number of slots in the recipe matters here: whatever kind a slot names, it is
        // filled from the bonus chunk list.
        const int pick = engine::Random::Range(0, static_cast<int>(_bonusChunks.size()));
        _ids.push_back(_bonusChunks[static_cast<std::size_t>(pick)]);
    }
    // A kind unlocked just before leads this level too, right after the
    // start, as on every other level: the reward page's "next level" is this one.
    if (!_ids.empty() && RewardManager::IsNeedGenerateTypeChunk())
        if (const std::optional<ChunkType> newest = RewardManager::GetLastUnlockedReward())
            if (const std::optional<std::int32_t> id = LevelConfigManager::GetChunk(*newest))
                _ids[0] = *id;
    return &_ids;
}

// Turns each slot into one concrete kind: obstacle slots draw from the obstacle list, all others
// from the unlocked kinds. A failure leaves the description half filled, so the caller must
// discard it on false.
bool LevelGenerator::FromRecipe(const LevelConfigData& recipe) {
    _description.clear();
    _description.push_back(Dots::Get({0, 0}, ChunkType::Start));
    for (ChunkTypeConfig slot : recipe.LevelConfig) {
        if (slot == ChunkTypeConfig::Obsticle) {
            if (_obsticles.empty()) {
                engine::Log::Error("The obstacle list is empty: an obstacle slot cannot be filled");
                return false;
            }
            const int pick = engine::Random::Range(0, static_cast<int>(_obsticles.size()));
            _description.push_back(Dots::Get({0, 0}, _obsticles[static_cast<std::size_t>(pick)]));
        } else {
            auto type = UnlockChunkTypeController::GetRandomType(_randomValue);
            if (!type)
                return false;
            _description.push_back(Dots::Get({0, 0}, *type));
        }
    }
    _description.push_back(Dots::Get({0, 0}, ChunkType::Finish));
    return true;
}

bool LevelGenerator::GenerateLevel(const std::vector<Dots>& description, int wayCount) {
    _ids.clear();
    // Start and Finish are skipped, as the ids cover only the middle chunks. Writing the bound as
    // i + 1 < size avoids the unsigned wrap that size - 1 would give for an empty description.
    for (std::size_t i = 1; i + 1 < description.size(); ++i) {
        auto id = LevelConfigManager::GetChunk(description[i].Type);
        // All ids are looked up before Lay is called, so a missing template leaves the level that
        // already stands in place.
        if (!id) {
            engine::Log::ErrorF("The level is not built: no template for its chunk {} ({})", i,
                                ChunkTypeName(description[i].Type));
            return false;
        }
        _ids.push_back(*id);
    }
    // Spawned runs even when the run came out incomplete; only the return value tells the caller
    // about it.
    const bool whole = Lay(_ids, wayCount);
    Spawned(false);
    return whole;
}

bool LevelGenerator::Lay(const std::vector<std::int32_t>& ids, int wayCount) {
    DestroyLevel();
    // Each builder's list is refilled in place, keeping its room.
    for (std::vector<BaseChunk*>& chunks : _Chunks)
        chunks.clear();
    std::size_t laid = 0;
    if (wayCount > static_cast<int>(wayBuilders.size()))
        engine::Log::ErrorF("{} way builders asked for, {} present", wayCount, wayBuilders.size());
    const int count = std::min(wayCount, static_cast<int>(wayBuilders.size()));
    bool whole = true;
    for (int i = 0; i < count; ++i) {
        WayBuilder* builder = wayBuilders[static_cast<std::size_t>(i)];
        if (!builder) {
            engine::Log::ErrorF("Way builder {} is not set", i);
            continue;
        }
        const std::vector<BaseChunk*>& chunks = builder->GenerateChunk(ids);
        // A new list is added only when this build has more runs than any list kept so far;
        // otherwise an existing one is refilled. Since laid advances only for builders that are
        // set, skipped builders leave no gaps.
        if (laid == _Chunks.size())
            _Chunks.emplace_back().reserve(LongestLevel());
        _Chunks[laid++].assign(chunks.begin(), chunks.end());
        // A run cut short (its cause logged by the builder) has no finish or no wheel.
        whole = whole && builder->FinishChunk && builder->GetWheel();
    }
    // Drops lists left from a build with more runs: after three runs, a build with one keeps only
    // the first.
    _Chunks.resize(laid);
    // Whatever was taken from the pool goes back with the next build.
    isBuild = true;
    return whole;
}

void LevelGenerator::Spawned(bool isBonusLevel) {
    // The flag is remembered for RestartLevel, which announces the same kind of level again.
    // Colours change before the event is raised, so listeners already find the new scheme in
    // place.
    _isBonusLevel = isBonusLevel;
    BonusColorScheme::Apply(isBonusLevel);
    IsBonusLevelSpawned.Raise(isBonusLevel);
}

void LevelGenerator::DestroyLevel() {
    if (!isBuild)
        return;
    for (WayBuilder* builder : wayBuilders)
        if (builder)
            builder->Release();
    // Clearing the flag makes a second call do nothing until Lay has built again, so the builders
    // are not released twice for one level.
    isBuild = false;
}

void LevelGenerator::RestartLevel() {
    // The laid level is kept: each builder restarts its own run, and no recipe or template is
    // drawn anew.
    for (WayBuilder* builder : wayBuilders)
        if (builder)
            builder->RestartLevel();
    // The game page shows its ordinary panel again whenever it closes; a
    // bonus level played again hides it again.
    IsBonusLevelSpawned.Raise(_isBonusLevel);
}

} // namespace game

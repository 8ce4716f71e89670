#pragma once

#include "engine/core/EnumTable.h"

#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game {

// The kinds of track chunk. A kind names the template family the level
// builder draws a chunk from, and the object kinds double as the identity of
// a reward: their enumerator names are the storage keys of the reward unlock
// states, so both the names and the values are fixed.
enum class ChunkType : std::int32_t {
    Toothpaste = 0,
    Coke = 1,
    RubikCube = 2,
    ChristmasTreeToy = 3,
    Watermelon = 4,
    Apple = 5,
    RubberChicken = 6,
    Cup = 7,
    Washcloth = 8,
    Soap = 9,
    TrafficLights = 20,
    TramlinWithSpikes = 21,
    Finish = 1000,
    Start = 2000,
    Tutor = 3000,
};

// What a recipe slot is filled with: an unlocked object kind or an obstacle kind.
enum class ChunkTypeConfig : std::int32_t {
    Base = 0,
    Obsticle = 1,
};

// Every chunk kind in ascending numeric order.
const std::array<ChunkType, 15>& AllChunkTypes();

// The enumerator name of a kind; a value without an enumerator (a negative
// chest prize key, say) is written as its decimal digits.
std::string ChunkTypeName(ChunkType type);
// True when the value is one of the enumerators.
bool IsDefinedChunkType(ChunkType type);

// Configuration assets write a kind either by name ("Coke") or by value (1).
void from_json(const nlohmann::json& json, ChunkType& type);
void to_json(nlohmann::json& json, ChunkType type);
void from_json(const nlohmann::json& json, ChunkTypeConfig& slot);
void to_json(nlohmann::json& json, ChunkTypeConfig slot);

} // namespace game

template <> struct engine::EnumTable<game::ChunkType> {
    static constexpr engine::EnumEntry<game::ChunkType> entries[] = {
        {game::ChunkType::Toothpaste, "Toothpaste"},
        {game::ChunkType::Coke, "Coke"},
        {game::ChunkType::RubikCube, "RubikCube"},
        {game::ChunkType::ChristmasTreeToy, "ChristmasTreeToy"},
        {game::ChunkType::Watermelon, "Watermelon"},
        {game::ChunkType::Apple, "Apple"},
        {game::ChunkType::RubberChicken, "RubberChicken"},
        {game::ChunkType::Cup, "Cup"},
        {game::ChunkType::Washcloth, "Washcloth"},
        {game::ChunkType::Soap, "Soap"},
        {game::ChunkType::TrafficLights, "TrafficLights"},
        {game::ChunkType::TramlinWithSpikes, "TramlinWithSpikes"},
        {game::ChunkType::Finish, "Finish"},
        {game::ChunkType::Start, "Start"},
        {game::ChunkType::Tutor, "Tutor"},
    };
};

template <> struct engine::EnumTable<game::ChunkTypeConfig> {
    static constexpr engine::EnumEntry<game::ChunkTypeConfig> entries[] = {
        {game::ChunkTypeConfig::Base, "Base"},
        {game::ChunkTypeConfig::Obsticle, "Obsticle"},
    };
};

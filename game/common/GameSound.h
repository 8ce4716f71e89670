#pragma once

#include "engine/core/EnumTable.h"

#include <cstddef>

namespace game {

// The game's sounds, one per kind of moment. Each is the file
// assets/sounds/<name>.wav (tools/sounds/make_sounds.py makes them); the
// names are also how templates choose a sound ("_crushSound": "Shatter").
enum class GameSound {
    // A crush, by the family of the object: soft, metal, brittle, juicy.
    Squish,
    CanCrunch,
    Shatter,
    Splat,
    PraisePop,
    Death,
    WinJingle,
    BoxOpen,
    RewardReveal,
    Tap,
    LightChange,
    Crystal,
    Key,
    Music,
};

inline constexpr std::size_t GAME_SOUND_COUNT = 14;

} // namespace game

template <> struct engine::EnumTable<game::GameSound> {
    static constexpr engine::EnumEntry<game::GameSound> entries[] = {
        {game::GameSound::Squish, "Squish"},
        {game::GameSound::CanCrunch, "CanCrunch"},
        {game::GameSound::Shatter, "Shatter"},
        {game::GameSound::Splat, "Splat"},
        {game::GameSound::PraisePop, "PraisePop"},
        {game::GameSound::Death, "Death"},
        {game::GameSound::WinJingle, "WinJingle"},
        {game::GameSound::BoxOpen, "BoxOpen"},
        {game::GameSound::RewardReveal, "RewardReveal"},
        {game::GameSound::Tap, "Tap"},
        {game::GameSound::LightChange, "LightChange"},
        {game::GameSound::Crystal, "Crystal"},
        {game::GameSound::Key, "Key"},
        {game::GameSound::Music, "Music"},
    };
};

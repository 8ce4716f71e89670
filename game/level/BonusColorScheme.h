#pragma once

#include "engine/core/Math.h"
#include "engine/core/Reset.h"

#include <optional>

namespace game {

// Dresses the environment for a bonus level and undresses it afterwards:
// while a bonus level stands, the main camera's fog (and the sky behind it)
// and the shared material of the colour settings take the bonus colour set
// of ColorSettings; an ordinary level gets back the colours the scene and the
// material had before the first bonus level. A static holder used by the
// level generator each time a level is laid.
class BonusColorScheme {
public:
    // The bonus colours for a bonus level, the scene's own colours otherwise.
    static void Apply(bool isBonusLevel);
    // Whether the bonus colours are on now.
    static bool IsApplied() { return _applied; }

private:
    struct Original {
        engine::Color fog;
        engine::Color background;
        engine::Color material;
    };
    static inline std::optional<Original> _original;
    static inline bool _applied = false;
    static inline engine::ResetHook _reset{[] {
        _original.reset();
        _applied = false;
    }};
};

} // namespace game

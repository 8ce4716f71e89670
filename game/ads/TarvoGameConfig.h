#pragma once

namespace game {

// The game's own part of the kit's remote configuration. The game reads no
// remote settings, so it has no fields; it is kept so that remote settings
// have one obvious place to go.
class TarvoGameConfig {};

} // namespace game

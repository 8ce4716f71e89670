#pragma once

namespace assetcheck {

class AssetChecker;

// The checks of the level and reward data: the chunk registry and the pool
// list against the templates, the kinds the level generator can ask for, the
// reward catalogue with its pictures and models, the box and chest lists and
// the colour assets.
void CheckLevelData(AssetChecker& checker);

} // namespace assetcheck

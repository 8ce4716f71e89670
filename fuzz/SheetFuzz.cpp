// Fuzz target of the data-sheet readers: the input is read as every one of
// the game's configuration sheets in turn (chunk registry with its scheme
// layouts, rewards, pool list, colour storages, complements, button table,
// level and material colours), and the chunk registry resolves its templates
// and builds its kind map as the level builder would ask it to.
#include "engine/assets/Resources.h"
#include "fuzz/FuzzAssetFolder.h"
#include "game/level/ColorSettings.h"
#include "game/level/LevelConfigManager.h"
#include "game/level/LevelTypeColor.h"
#include "game/objects/colors/BallToyStorage.h"
#include "game/objects/colors/PasteConfigStorage.h"
#include "game/objects/pickups/ComplementStorage.h"
#include "game/pool/PoolObjectsStorage.h"
#include "game/progress/RewardsConfig.h"
#include "game/widgets/buttons/ButtonsData.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::FuzzAssetFolder folder;
    folder.Prepare(data, size);
    using engine::Resources;
    const char* input = fuzz::FuzzAssetFolder::INPUT;
    if (auto manager = Resources::Load<game::LevelConfigManager>(input)) {
        game::LevelConfigManager copy = *manager;
        copy.ResolveTemplates();
        copy.TypeValue();
        for (game::LevelConfig& scheme : copy.LevelsConfigs)
            scheme.CountDots();
    }
    Resources::Load<game::RewardsConfig>(input);
    Resources::Load<game::PoolObjectsStorage>(input);
    Resources::Load<game::PasteConfigStorage>(input);
    Resources::Load<game::BallToyStorage>(input);
    Resources::Load<game::ComplementStorage>(input);
    Resources::Load<game::ButtonsData>(input);
    Resources::Load<game::LevelTypeColor>(input);
    Resources::Load<game::ColorSettings>(input);
    return 0;
}

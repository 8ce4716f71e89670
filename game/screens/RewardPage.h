#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/common/ChunkType.h"
#include "game/screens/BasePage.h"

#include <optional>

namespace engine {
template <typename T> class TypeBuilder;
class CanvasGroup;
class Image;
class Text;
} // namespace engine

namespace game {

class ButtonScript;

// Presents the reward just claimed from the full box: the 3D preview of the
// reward comes on, its picture bounces in over a changing background, its
// name is shown under it, and the next control starts the next level.
class RewardPage : public BasePage {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<RewardPage>& type);
    void Awake() override;
    void OnDestroy() override;
    void Open() override;
    // Bound to the next control: moves on to the next level, once per opening.
    void NextButtonCLick();

    // Scene data.
    engine::CanvasGroup* _uiParent = nullptr;
    engine::Image* _back = nullptr;
    engine::CanvasGroup* _boots = nullptr;
    engine::Color _startColor{1, 1, 1, 1};
    engine::Color _endColor{1, 1, 1, 1};
    // The next control: hidden while the intro plays, so the taps that
    // claimed the box cannot skip the page.
    ButtonScript* _nextButton = nullptr;
    // The label that names the new item (the reward unlocked last).
    engine::Text* _itemName = nullptr;

protected:
    void CloseAnimation() override;
    void Close() override;

private:
    bool _nextButtonCLicked = false;
    std::optional<ChunkType> _unlocked;
    engine::ScopedConnection _rewardUnlocked;
};

} // namespace game

#pragma once

#include "engine/scene/Object.h"
#include "game/common/IRandomable.h"
#include "game/objects/colors/BallToyStorage.h"
#include "game/objects/crush/CrushRubik.h"
#include "game/pool/BaseEffect.h"

#include <array>
#include <vector>

namespace engine {
class MeshFilter;
}

namespace game {

// The toy ball: breaks like a puzzle cube, takes a random colour and turn
// each time its chunk leaves the pool, and bursts into a colour-matched
// pooled effect when it breaks.
class BallToyCrush : public CrushRubik, public IRandomable {
public:
    static constexpr std::array<BallToyColor, 5> BallToyStated{BallToyColor::Red, BallToyColor::Blue,
                                                               BallToyColor::Orange, BallToyColor::Yellow,
                                                               BallToyColor::Green};

    static void Describe(engine::TypeBuilder<BallToyCrush>& type);

    void RandomView() override;
    void CrushObject() override;
    void ResetState() override;
    // A colour drawn uniformly from BallToyStated.
    static BallToyColor RandomState();

    BallToyColor CurrentState() const { return _currentState; }
    void SetParts(engine::MeshFilter* solo, std::vector<engine::MeshFilter*> pieces);

    // Id of the animator bool "Boom".
    static int Boom1() { return Boom(); }

protected:
    void Awake() override;

private:
    void SpawnBurst();

    engine::MeshFilter* _soloObject = nullptr;
    std::vector<engine::MeshFilter*> _crushablObjects;
    float _maxRotationY = 180;
    BallToyColor _currentState = BallToyColor::Red;
    BallToyConfig _currentConfig;
    // The burst still playing under the ball, if any.
    engine::Ref<BaseEffect> _burst;
};

} // namespace game

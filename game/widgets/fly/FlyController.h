#pragma once

#include "engine/core/Math.h"
#include "engine/core/Reset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
template <typename T> class TypeBuilder;
}

namespace game {

// Flies crystal pictures into a counter: they pop up at a start point,
// scatter a little and fly one by one to the finish point; each arrival calls
// back, and each request calls back once more when its last picture has
// arrived. One per scene, on an interface canvas; the pictures are children
// of the controller and are destroyed as they arrive.
class FlyController : public engine::Component {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<FlyController>& type);
    // What flies; only crystals spawn anything.
    enum class Kind : std::int32_t {
        None = 0,
        Gem = 1,
    };
    // Called once per arriving picture.
    using OnFlyFinishedDelegate = std::function<void()>;

    // Spawns `count` pictures at `start`'s world position and flies them to
    // `finish`'s, drawn at canvas sorting order `sortingOrder`; `flyTimedMult`
    // scales the move times. `onFlyFinished` runs at each arrival and
    // `onAnimationFinished` once this request has no picture left in flight.
    void SpawnFly(int sortingOrder, int count, engine::Transform& start, engine::Transform& finish, Kind kind,
                  OnFlyFinishedDelegate onFlyFinished, float flyTimedMult,
                  std::function<void()> onAnimationFinished);
    // The same through the controller of the scene; settles at once when there is none.
    static void SpawnFlyS(int sortingOrder, int count, engine::Transform& start, engine::Transform& finish,
                          Kind kind, OnFlyFinishedDelegate onFlyFinished, float flyTimedMult,
                          std::function<void()> onAnimationFinished);
    // The arrival look: fades the picture out, grows it to twice its size, then destroys it.
    void FlyDestroy(engine::GameObject& obj);
    // Stops every flight at once: the pictures play their arrival look and each
    // request still in flight completes now, so no payout is left unsettled.
    void FlyAllDestroy(Kind kind);

    void Awake() override;
    void OnDestroy() override;

    static FlyController* Instance() { return instance.Get(); }
    // Pictures of kind Gem in flight.
    int FlyGemCount() const { return flyGemCount; }
    // Pictures in flight, in spawn order.
    std::size_t GemsInFlight() const { return gems.size(); }

    // Scene data.
    float _flyCrystalRandomStrenght = 200;
    // Template of one flying picture: an image and a canvas of its own.
    std::string gemTemplate;

private:
    struct Request;
    struct Flight {
        engine::Ref<engine::GameObject> gem;
        std::shared_ptr<Request> request;
        float flyTimedMult = 1;
    };

    void Scatter(Flight& flight);
    void FlyToFinish(Flight& flight);
    void Arrive(Flight& flight);

    int flyGemCount = 0;
    float rand = 0;
    std::vector<std::shared_ptr<Flight>> gems;
    std::vector<engine::Tween> moveTween;
    std::vector<engine::Tween> scaleTween;

    static inline engine::Ref<FlyController> instance;
    static inline engine::ResetHook _reset{[] { instance = {}; }};
};

} // namespace game

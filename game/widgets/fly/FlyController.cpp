#include "game/widgets/fly/FlyController.h"

#include "engine/assets/Templates.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>

namespace game {
namespace {

// With a time multiplier of 1 a flight lasts 0.05 s of pop-in, 0.2 to 0.35 s of scatter and 4
// steps of 0.075 to 0.1 s, so 0.55 to 0.75 s in all.
constexpr float POP_IN_SECONDS = 0.05f;
constexpr float SCATTER_SCALE = 1.5f;
constexpr float SCATTER_MIN_SECONDS = 0.2f;
constexpr float SCATTER_MAX_SECONDS = 0.35f;
constexpr float FLIGHT_MIN_STEP = 0.075f;
constexpr float FLIGHT_MAX_STEP = 0.1f;
constexpr float FLIGHT_STEPS = 4;
constexpr float ARRIVAL_FADE_SECONDS = 0.24f;
constexpr float ARRIVAL_GROW_SECONDS = 0.25f;
constexpr float ARRIVAL_SCALE = 2;

} // namespace

// One call of SpawnFly: its callbacks, the pictures it still has in flight and
// where they go.
struct FlyController::Request {
    int inFlight = 0;
    bool finished = false;
    OnFlyFinishedDelegate onFlyFinished;
    std::function<void()> onAnimationFinished;
    engine::Ref<engine::GameObject> finishObject;
    engine::Vec3 finishPosition{0};

    // Follows a finish object that moves: the position is refreshed while the object lives, and
    // the last one read serves once it is gone.
    engine::Vec3 FinishPosition() {
        if (engine::GameObject* object = finishObject.Get())
            finishPosition = object->transform().position();
        return finishPosition;
    }
    // Each request completes once, when its own last picture is in.
    void Complete(bool force) {
        if (finished || (!force && inFlight > 0))
            return;
        // Set before the callback runs, so a call that comes back here from inside it returns at
        // once.
        finished = true;
        if (auto callback = std::move(onAnimationFinished))
            callback();
    }
};

void FlyController::Awake() {
    instance = this;
}

// The tween callbacks hold a plain pointer to this controller, so they are stopped before it goes
// away.
void FlyController::OnDestroy() {
    for (engine::Tween& tween : moveTween)
        tween.Kill();
    for (engine::Tween& tween : scaleTween)
        tween.Kill();
    // A controller that woke later has taken the slot over and must keep it.
    if (instance.Get() == this)
        instance = {};
}

void FlyController::SpawnFlyS(int sortingOrder, int count, engine::Transform& start,
                              engine::Transform& finish, Kind kind, OnFlyFinishedDelegate onFlyFinished,
                              float flyTimedMult, std::function<void()> onAnimationFinished) {
    if (FlyController* controller = instance.Get()) {
        controller->SpawnFly(sortingOrder, count, start, finish, kind, std::move(onFlyFinished), flyTimedMult,
                             std::move(onAnimationFinished));
        return;
    }
    // Without a controller nothing can fly, but what the flight stood for still happens.
    engine::Log::Error("No crystal fly controller in the scene; the flight completes at once");
    // The same early return as in SpawnFly: neither callback runs for an empty request.
    if (kind == Kind::None || count < 1)
        return;
    for (int i = 0; i < count; ++i)
        if (onFlyFinished)
            onFlyFinished();
    if (onAnimationFinished)
        onAnimationFinished();
}

void FlyController::SpawnFly(int sortingOrder, int count, engine::Transform& start, engine::Transform& finish,
                             Kind kind, OnFlyFinishedDelegate onFlyFinished, float flyTimedMult,
                             std::function<void()> onAnimationFinished) {
    if (kind == Kind::None || count < 1)
        return;
    // Room for every tween of these flights (a pop, a scatter's scale and
    // move, the last leg), taken now, while the pictures are made, rather
    // than in the frames they fly in.
    scaleTween.reserve(scaleTween.size() + 2 * static_cast<std::size_t>(count));
    moveTween.reserve(moveTween.size() + 2 * static_cast<std::size_t>(count));
    gems.reserve(gems.size() + static_cast<std::size_t>(count));
    auto request = std::make_shared<Request>();
    request->onFlyFinished = std::move(onFlyFinished);
    request->onAnimationFinished = std::move(onAnimationFinished);
    request->finishObject = &finish.GetGameObject();
    request->finishPosition = finish.position();
    const engine::Vec3 from = start.position();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* gem = engine::Templates::Instantiate(gemTemplate, &GetTransform());
        if (!gem) {
            // A missing picture must not hold the payout back: it "arrives" at once.
            if (request->onFlyFinished)
                request->onFlyFinished();
            continue;
        }
        ++request->inFlight;
        ++flyGemCount;
        auto flight = std::make_shared<Flight>(Flight{gem, request, flyTimedMult});
        Flight* flying = flight.get();
        gems.push_back(std::move(flight));
        gem->transform().SetLocalScale(engine::Vec3(0));
        gem->transform().SetPosition(from);
        if (auto* canvas = gem->GetComponent<engine::Canvas>()) {
            canvas->overrideSorting = true;
            canvas->sortingOrder = sortingOrder;
        }
        engine::Transform& gemTransform = gem->transform();
        scaleTween.push_back(
            engine::Tweens::Scale(gemTransform, 1.0f, POP_IN_SECONDS).OnComplete([this, flying] {
                Scatter(*flying);
            }));
    }
    request->Complete(false);
}

// The flight callbacks capture the flight by address, which fits in a
// callback's own storage: a flight lives in `gems` until it arrives, and
// every tween that calls back for it is killed before it could outlive it.
void FlyController::Scatter(Flight& flight) {
    engine::GameObject* gem = flight.gem.Get();
    if (!gem) {
        Arrive(flight);
        return;
    }
    rand = engine::Random::Range(SCATTER_MIN_SECONDS, SCATTER_MAX_SECONDS);
    engine::Transform& t = gem->transform();
    scaleTween.push_back(engine::Tweens::Scale(t, SCATTER_SCALE, rand));
    const engine::Vec3 offset(engine::Random::Range(-_flyCrystalRandomStrenght, _flyCrystalRandomStrenght),
                              engine::Random::Range(-_flyCrystalRandomStrenght, _flyCrystalRandomStrenght),
                              0);
    Flight* flying = &flight;
    moveTween.push_back(engine::Tweens::LocalMove(t, t.localPosition() + offset, rand * flight.flyTimedMult)
                            .SetEase(engine::Ease::Linear)
                            .OnComplete([this, flying] { FlyToFinish(*flying); }));
}

void FlyController::FlyToFinish(Flight& flight) {
    engine::GameObject* gem = flight.gem.Get();
    if (!gem) {
        Arrive(flight);
        return;
    }
    const engine::Vec3 finish = flight.request->FinishPosition();
    rand = engine::Random::Range(FLIGHT_MIN_STEP, FLIGHT_MAX_STEP) * FLIGHT_STEPS;
    Flight* flying = &flight;
    moveTween.push_back(engine::Tweens::Move(gem->transform(), finish, rand * flight.flyTimedMult)
                            .SetEase(engine::Ease::Linear)
                            .OnComplete([this, flying] { Arrive(*flying); }));
}

void FlyController::Arrive(Flight& flight) {
    if (--flyGemCount <= 0) {
        flyGemCount = 0;
        moveTween.clear();
        scaleTween.clear();
    }
    if (engine::GameObject* gem = flight.gem.Get())
        FlyDestroy(*gem);
    // The flight goes with its entry; what is left to do needs only its request.
    const std::shared_ptr<Request> request = flight.request;
    std::erase_if(gems, [&flight](const std::shared_ptr<Flight>& f) { return f.get() == &flight; });
    --request->inFlight;
    if (request->onFlyFinished)
        request->onFlyFinished();
    request->Complete(false);
}

void FlyController::FlyDestroy(engine::GameObject& obj) {
    if (auto* image = obj.GetComponent<engine::Image>())
        engine::Tweens::Fade(*image, 0, ARRIVAL_FADE_SECONDS);
    // The tween targets the picture, so it is killed, without completing, if
    // the picture goes first: the address it holds is live whenever it completes.
    engine::GameObject* gem = &obj;
    engine::Tweens::Scale(obj.transform(), ARRIVAL_SCALE, ARRIVAL_GROW_SECONDS).OnComplete([gem] {
        engine::GameObject::Destroy(gem);
    });
}

void FlyController::FlyAllDestroy(Kind) {
    // Killed first, so no flight goes on to scatter or arrive after it has been stopped.
    for (engine::Tween& tween : moveTween)
        tween.Kill();
    for (engine::Tween& tween : scaleTween)
        tween.Kill();
    moveTween.clear();
    scaleTween.clear();
    flyGemCount = 0;
    // Only crystals ever fly, so every picture listed is one whatever the kind.
    std::vector<std::shared_ptr<Flight>> stopped;
    // Emptied before the callbacks below, which may spawn new flights into the list.
    stopped.swap(gems);
    for (const std::shared_ptr<Flight>& flight : stopped)
        if (engine::GameObject* gem = flight->gem.Get())
            FlyDestroy(*gem);
    // Pictures of one request each ask for completion, but only the first gets through. The
    // per-arrival callback is not run for stopped pictures, so a caller that counts arrivals has
    // to settle the rest in its final callback.
    for (const std::shared_ptr<Flight>& flight : stopped)
        flight->request->Complete(true);
}

void FlyController::Describe(engine::TypeBuilder<FlyController>& type) {
    type.Field("_flyCrystalRandomStrenght", &FlyController::_flyCrystalRandomStrenght)
        .Field("gemTemplate", &FlyController::gemTemplate);
}

} // namespace game

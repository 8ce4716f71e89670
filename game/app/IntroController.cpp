/*
 * Plays the start-up screen as one routine that Start launches after creating the persistent
 * loader object. Loading runs strictly in sequence: each fade ends before the next step begins, so
 * the cover stays up until the game scene is loaded, active and has had its hook run. Successive
 * fades share the anim field. A missing image skips its own fade without stopping the sequence,
 * while a failed scene load ends it early.
 */
#include "game/app/IntroController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Routines.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/ads/TarvoConfigLoader.h"
#include "game/app/GameController.h"

namespace game {
namespace {
constexpr int TARGET_FRAME_RATE = 60;

// Waits until the tween has completed (or was killed).
engine::WaitUntil Finished(engine::Tween tween) {
    // The tween is captured by value, so the wait stays tied to this fade even after anim is given
    // the next one.
    return engine::WaitUntil{[tween] { return !tween.IsActive(); }};
}
} // namespace

void IntroController::Describe(engine::TypeBuilder<IntroController>& type) {
    type.Field("m_FadeImg", &IntroController::m_FadeImg)
        .Field("m_LogoImg", &IntroController::m_LogoImg)
        .Field("m_LogoArt", &IntroController::m_LogoArt);
}

void RegisterIntroComponents() {
    engine::ComponentRegistry::Register<IntroController>("IntroController");
}

void IntroController::Awake() {
    // Awake overwrites the hook, so a replacement has to be set after Awake and before Loading
    // reaches the call.
    onGameSceneActive = &GameController::SetColorScheme;
}

void IntroController::Start() {
    engine::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
    engine::GameObject* loader = engine::GameObject::Create(TarvoConfigLoader::OBJECT_NAME);
    // Without this the loader would be destroyed together with the start-up scene at the end of
    // Loading.
    engine::SceneManager::DontDestroyOnLoad(loader);
    loader->AddComponent<TarvoConfigLoader>();
    if (!m_FadeImg || !m_LogoImg)
        engine::Log::Error(
            "IntroController: the cover or the logo image is not set; the start-up runs without it");
    engine::Routines::Start(*this, Loading());
}

engine::Tween IntroController::FadeLogo(float alpha, float duration) {
    if (!m_LogoImg)
        return {};
    // The callback uses this controller on each tween update, so the controller has to outlive the
    // fade; Loading waits for both logo fades before it unloads the scene.
    return engine::Tweens::Fade(*m_LogoImg, alpha, duration).OnUpdate([this] { SyncLogoArt(); });
}

void IntroController::SyncLogoArt() {
    if (m_LogoArt && m_LogoImg)
        m_LogoArt->SetAlpha(m_LogoImg->color.a);
}

engine::Routine IntroController::Loading() {
    engine::Scene* startup = GetGameObject().scene();

    // The logo always starts fully transparent, whatever its authored colour.
    if (m_LogoImg)
        m_LogoImg->color = engine::Color(1, 1, 1, 0);
    SyncLogoArt();
    anim = FadeLogo(1, LOGO_FADE_IN_SECONDS);
    co_await Finished(anim);

    const auto load = engine::SceneManager::LoadSceneAsync(GAME_SCENE, engine::LoadSceneMode::Additive);
    // Leaving here keeps the logo and the cover visible, and the start-up scene is not unloaded.
    if (!load) {
        engine::Log::Error(
            "IntroController: the game scene cannot be loaded; staying on the start-up screen");
        co_return;
    }
    while (!load->isDone())
        co_await engine::NextFrame{};

    // The scene can become active only once loaded, and it must be active before the hook below
    // runs.
    engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByBuildIndex(GAME_SCENE));
    if (onGameSceneActive)
        onGameSceneActive();

    anim = FadeLogo(0, LOGO_FADE_OUT_SECONDS);
    co_await Finished(anim);
    if (m_FadeImg) {
        anim = engine::Tweens::Fade(*m_FadeImg, 0, COVER_FADE_OUT_SECONDS);
        co_await Finished(anim);
    }
    co_await engine::WaitForSeconds{REST_SECONDS};

    // Removes this controller with its scene; the game scene and the loader stay.
    engine::SceneManager::UnloadSceneAsync(startup);
}

} // namespace game

#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace engine {
class CanvasGroup;
class Image;
template <typename T> class TypeBuilder;
} // namespace engine

namespace game {

// The controller of the start-up scene (build index 0). It shows the logo
// over a full-screen cover, loads the game scene (build index 1) beside the
// start-up scene, makes it the active scene, fades the logo and then the cover
// away to reveal the game, and finally unloads the start-up scene, itself
// included. It also creates the persistent object that waits for the service
// kit to finish starting. Lives for about 1.5 s plus the loading time.
class IntroController : public engine::Component {
public:
    static constexpr int GAME_SCENE = 1;
    static constexpr float LOGO_FADE_IN_SECONDS = 0.5f;
    static constexpr float LOGO_FADE_OUT_SECONDS = 0.25f;
    static constexpr float COVER_FADE_OUT_SECONDS = 0.25f;
    static constexpr float REST_SECONDS = 0.5f;

    // Scene data: the full-screen cover in front of the game scene.
    engine::Image* m_FadeImg = nullptr;
    // Scene data: the logo shown while the game loads.
    engine::Image* m_LogoImg = nullptr;
    // Scene data: the rest of the logo picture drawn on the logo image, kept
    // at the logo's opacity (optional).
    engine::CanvasGroup* m_LogoArt = nullptr;
    // The colour animation currently running.
    engine::Tween anim;

    // Runs once, when the game scene has just become the active scene: the
    // game's colour-scheme hook (tests put a probe in its place).
    std::function<void()> onGameSceneActive;

    static void Describe(engine::TypeBuilder<IntroController>& type);
    void Awake() override;
    void Start() override;

private:
    engine::Routine Loading();
    // Fades the logo to `alpha`, keeping the rest of the picture in step.
    engine::Tween FadeLogo(float alpha, float duration);
    void SyncLogoArt();
};

// Registers the start-up scene's component types so that its scene file can name them.
void RegisterIntroComponents();

} // namespace game

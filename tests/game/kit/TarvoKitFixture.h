#pragma once

// A freshly launched kit on a stepped clock, with quick timings, and taps
// through the real input path (scripted pointer, sampled input, event system).
#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/kit/Tarvo.h"
#include "game/kit/TarvoConfig.h"
#include "game/kit/TarvoOverlay.h"
#include "game/kit/TarvoUi.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SettledTap.h"

namespace kit_tests {

class KitTest : public testing_support::EngineTest {
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetSize(540, 960);
        game::TarvoSettings settings;
        settings.initSeconds = 0.5f;
        settings.rewardedLoadSeconds = 0.2f;
        settings.interstitialCountdownSeconds = 1.0f;
        settings.interstitialCooldownSeconds = 10.0f;
        settings.rewardedSeconds = 2.0f;
        settings.rateThanksSeconds = 0.5f;
        game::Tarvo::SetSettings(settings);
    }

    // Starts the kit and runs frames until it is ready and its rewarded video has loaded.
    static void StartReady() {
        game::Tarvo::init(game::TarvoConfig{});
        StepSeconds(0.8);
    }

    // A press and release at a screen point, one frame each.
    static void Tap(const engine::Vec2& at) {
        testing_support::WaitUntilTapsAreTaken(at, [] { StepFrames(1); });
        engine::ScriptedInput::Press(at);
        StepFrames(1);
        engine::ScriptedInput::Release();
        StepFrames(1);
    }

    static void Tap(const engine::RectTransform& control) { Tap(game::TarvoUi::ScreenCentre(control)); }

    // Closes the overlay on screen through its close control, once the
    // control has come in and takes taps.
    static void CloseOverlay() {
        game::TarvoOverlay* overlay = game::Tarvo::CurrentOverlay();
        ASSERT_NE(overlay, nullptr);
        for (int frame = 0; frame < 30 && !overlay->closeControl(); ++frame)
            StepFrames(1);
        ASSERT_NE(overlay->closeControl(), nullptr) << "the overlay offers no close control yet";
        Tap(*overlay->closeControl());
    }
};

} // namespace kit_tests

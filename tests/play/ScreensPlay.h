#pragma once

// The fixture of the headless play-throughs of the pages: the game scene as
// shipped on a 1080x1920 phone screen, its controls tapped where they are
// drawn, the wheel swiped by the bot through real touches, ads answering at
// once unless a test asks for the simulated ones.
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerStorage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/app/GameController.h"
#include "game/boot/GameBoot.h"
#include "game/kit/Tarvo.h"
#include "game/kit/TarvoConfig.h"
#include "game/kit/TarvoOverlay.h"
#include "game/kit/TarvoRewarded.h"
#include "game/level/BaseChunk.h"
#include "game/level/ColorSettings.h"
#include "game/level/LevelGenerator.h"
#include "game/level/WayBuilder.h"
#include "game/objects/obstacles/TrafficLift.h"
#include "game/objects/pickups/CrystalPickaper.h"
#include "game/objects/pickups/CrystalPickup.h"
#include "game/progress/BoxRewardController.h"
#include "game/progress/ChestRoomController.h"
#include "game/progress/PlayerData.h"
#include "game/progress/RewardManager.h"
#include "game/progress/WonLevel.h"
#include "game/screens/FinishPage.h"
#include "game/screens/GamePage.h"
#include "game/screens/LoosePage.h"
#include "game/screens/PageManager.h"
#include "game/screens/chestroom/ChestRoomItem.h"
#include "game/screens/chestroom/ChestRoomListItems.h"
#include "game/screens/chestroom/ChestRoomPage.h"
#include "game/screens/shop/ShopPage.h"
#include "game/wheel/Wheel.h"
#include "game/widgets/buttons/ButtonScript.h"
#include "tests/play/PlayBot.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SettledTap.h"
#include "tests/support/TempFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace play_tests {

using namespace engine;
using namespace game;

class ScreensPlayTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DataFolder::SetPath(_data.String());
        GameBoot::RegisterComponents();
        // Ads answer at once, as they do for the bot: no overlay waits for a player.
        Tarvo::SetMode(TarvoMode::Instant);
        // The phone the bot's fingers are placed for.
        Screen::SetSize(1080, 1920);
        // Drawing is for people who want to look at the run (ROLLCRUSH_PLAY_SCREENSHOTS set);
        // the checks need none of it.
        if (std::getenv("ROLLCRUSH_PLAY_SCREENSHOTS")) {
            RendererOptions options;
            options.headless = true;
            options.width = 540;
            options.height = 960;
            _drawn = Renderer::Init(options);
            Screen::SetSize(1080, 1920);
        }
        _connections.push_back(engine::Connect(GameController::OnGameFinished, [this] { ++_wins; }));
    }

    // Opens the game scene; `beforeFirstLevel` runs before its first frame.
    void StartScene(const std::function<void()>& beforeFirstLevel = {}) {
        ASSERT_TRUE(Templates::PopulateScene("scenes/Game"));
        if (beforeFirstLevel)
            beforeFirstLevel();
        StepSeconds(0.2);
        // The interface root is the object of the page manager.
        PageManager* manager = World::FindObjectOfType<PageManager>(true);
        ASSERT_NE(manager, nullptr);
        _ui = &manager->GetGameObject();
    }

    GameObject* Find(const std::string& path) const {
        Transform* found = _ui->transform().Find(path);
        return found ? &found->GetGameObject() : nullptr;
    }
    bool Shown(const std::string& page) const {
        GameObject* object = Find(page);
        return object && object->GetComponent<Canvas>()->enabled();
    }
    // Runs frames until the condition holds (or `seconds` pass); true when it held.
    bool WaitFor(const std::function<bool()>& condition, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (condition())
                return true;
            StepFrames(1);
        }
        return condition();
    }
    // Taps the middle of a control where the interface draws it.
    void TapOn(const std::string& path) {
        GameObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        UiSystem::Refresh();
        Vec3 corners[4];
        object->GetComponent<RectTransform>()->GetWorldCorners(corners);
        const Vec2 middle((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
        testing_support::WaitUntilTapsAreTaken(middle, [] { StepFrames(1); });
        ScriptedInput::Press(middle);
        StepFrames(1);
        ScriptedInput::Release();
        StepFrames(1);
    }
    // Waits for a page's control to accept taps, then taps it.
    void TapWhenReady(const std::string& button) {
        ASSERT_TRUE(WaitFor(
            [&] {
                return Find(button)->activeInHierarchy() &&
                       Find(button)->GetComponent<ButtonScript>()->IsEnabled();
            },
            10))
            << button;
        TapOn(button + "/Visual");
    }
    // Waits for the title's start control to come in (after the camera has
    // settled on the level), then taps it: play starts.
    void StartLevel() {
        ASSERT_TRUE(WaitFor(
            [&] {
                GameObject* start = Find("GamePage/Logo/StartArea");
                return start && start->activeInHierarchy() &&
                       start->GetComponent<ButtonScript>()->IsEnabled();
            },
            5));
        TapOn("GamePage/Logo/StartArea");
        ASSERT_TRUE(GameController::IsGameStarted());
    }
    // Waits for the light to turn red again after a green phase, then rushes
    // the wheel into its raised plate.
    void RushIntoTheRedLight() {
        TrafficLift* light = World::FindObjectOfType<TrafficLift>();
        ASSERT_NE(light, nullptr);
        ASSERT_TRUE(WaitFor([&] { return !light->IsRedSignal(); }, 3));
        ASSERT_TRUE(WaitFor([&] { return light->IsRedSignal(); }, 3));
        DriveUntilDead();
    }
    // Drives the wheel on, hazards or not, at full speed or holding
    // `steadySpeed`, until it is dead (with a revive on offer play stays
    // started, so the wheel is watched, not the flow).
    void DriveUntilDead(float steadySpeed = 0) {
        Wheel* wheel = Way()->GetWheel();
        PlayBot bot(*wheel);
        bot.SetReckless(true);
        bot.SetSteadySpeed(steadySpeed);
        for (int frame = 0; frame < 30 * 60 && !wheel->IsDead(); ++frame) {
            bot.Act();
            StepFrames(1);
        }
        ScriptedInput::Release();
        StepFrames(1);
        ASSERT_TRUE(wheel->IsDead());
    }
    WayBuilder* Way() const { return World::FindObjectOfType<WayBuilder>(true); }
    LevelGenerator* Generator() const { return World::FindObjectOfType<LevelGenerator>(true); }
    // Plays with the bot until the level is won or lost.
    void Play(bool reckless) {
        Wheel* wheel = Way()->GetWheel();
        ASSERT_NE(wheel, nullptr);
        PlayBot bot(*wheel);
        bot.SetReckless(reckless);
        for (int frame = 0; frame < 90 * 60 && GameController::IsGameStarted(); ++frame) {
            bot.Act();
            StepFrames(1);
        }
        ScriptedInput::Release();
        StepFrames(1);
    }
    // Sits through the kit's overlay (a rewarded video to its end) and taps its close control.
    void CloseOverlay() {
        ASSERT_TRUE(WaitFor([] { return Tarvo::CurrentOverlay() != nullptr; }, 3)) << "no advert came up";
        ASSERT_TRUE(WaitFor(
            [] {
                TarvoOverlay* overlay = Tarvo::CurrentOverlay();
                auto* video = dynamic_cast<TarvoRewarded*>(overlay);
                return overlay && overlay->closeControl() && overlay->closeControl()->isActiveAndEnabled() &&
                       (!video || video->isWatched());
            },
            10));
        Vec3 corners[4];
        Tarvo::CurrentOverlay()->closeControl()->GetWorldCorners(corners);
        ScriptedInput::Press(
            Vec2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f));
        StepFrames(1);
        ScriptedInput::Release();
        StepFrames(2);
        ASSERT_EQ(Tarvo::CurrentOverlay(), nullptr);
    }
    void Shot(const std::string& name) {
        if (!_drawn)
            return;
        const std::filesystem::path dir(SCREENSHOT_DIR);
        std::filesystem::create_directories(dir);
        Renderer::Screenshot((dir / ("play_" + name + ".png")).string());
    }

    testing_support::TempFolder _data;
    GameObject* _ui = nullptr;
    bool _drawn = false;
    int _wins = 0;
    std::vector<engine::ScopedConnection> _connections;
};

} // namespace play_tests

// Every moment of play that has a sound, met in real play: the game scene as
// shipped on SDL's dummy sound device, the pages' controls tapped where they
// are drawn, the wheel swiped by the bot through real touches. Each row of
// the table is a kind of moment, recognised from the game's own state (an
// object crushed, a crystal or key picked up, a light switching near the
// wheel, the wheel dying, a page opening, a control's click); it passes when
// the moment happened and its sound was asked for in the same frame.
#include "engine/assets/Templates.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/EnumTable.h"
#include "engine/core/Reset.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerStorage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/app/GameController.h"
#include "game/boot/GameBoot.h"
#include "game/common/GameSounds.h"
#include "game/kit/Tarvo.h"
#include "game/level/BaseChunk.h"
#include "game/level/LevelGenerator.h"
#include "game/level/WayBuilder.h"
#include "game/objects/crush/Crush.h"
#include "game/objects/obstacles/TrafficLift.h"
#include "game/objects/pickups/ComplementItems.h"
#include "game/objects/pickups/CrystalPickup.h"
#include "game/progress/ChestRoomController.h"
#include "game/progress/PlayerData.h"
#include "game/screens/PageManager.h"
#include "game/wheel/Wheel.h"
#include "game/widgets/buttons/ButtonScript.h"
#include "tests/play/PlayBot.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SettledTap.h"
#include "tests/support/TempFolder.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace engine;
using namespace game;
using play_tests::PlayBot;

namespace {
// The sound each kind of object makes as it gives way.
const std::map<ChunkType, GameSound> CRUSH_SOUNDS = {
    {ChunkType::Toothpaste, GameSound::Squish},    {ChunkType::Coke, GameSound::CanCrunch},
    {ChunkType::RubikCube, GameSound::Shatter},    {ChunkType::ChristmasTreeToy, GameSound::Shatter},
    {ChunkType::Watermelon, GameSound::Splat},     {ChunkType::Apple, GameSound::Splat},
    {ChunkType::RubberChicken, GameSound::Squish}, {ChunkType::Cup, GameSound::Shatter},
    {ChunkType::Washcloth, GameSound::Squish},     {ChunkType::Soap, GameSound::Squish},
};
// A light this near the wheel is in plain view; it is heard while play runs.
constexpr float NEAR_LIGHT = 8.0f;

// One kind of moment: how often it happened, and how often its sound came with it.
struct Row {
    std::string moment;
    GameSound sound;
    int seen = 0;
    int heard = 0;
};

class SoundPlayTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DataFolder::SetPath(_data.String());
        GameBoot::RegisterComponents();
        Tarvo::SetMode(TarvoMode::Instant);
        Screen::SetSize(1080, 1920);
        ASSERT_TRUE(Audio::Open(true));
        _played = Connect(Audio::Played(), [this](const AudioClip& clip) { _thisFrame.insert(clip.name()); });
    }
    void TearDown() override {
        _connections.clear();
        _played.Disconnect();
        EngineTest::TearDown();
    }

    Row& RowOf(const std::string& moment, GameSound sound) {
        for (Row& row : _rows)
            if (row.moment == moment)
                return row;
        return _rows.emplace_back(Row{moment, sound});
    }
    // A moment of this frame, to be matched with the frame's sounds.
    void Saw(const std::string& moment, GameSound sound) { _moments.emplace_back(moment, sound); }

    void Watch() {
        _connections.push_back(Connect(Crush::AnyCrushed, [this](Crush& crush) {
            const BaseChunk* chunk = crush.GetComponentInParent<BaseChunk>();
            ASSERT_NE(chunk, nullptr);
            const auto sound = CRUSH_SOUNDS.find(chunk->ChunkType);
            ASSERT_NE(sound, CRUSH_SOUNDS.end()) << ChunkTypeName(chunk->ChunkType);
            Saw("crushed: " + ChunkTypeName(chunk->ChunkType), sound->second);
        }));
        _connections.push_back(Connect(CrystalPickup::AnyPicked, [this](CrystalPickup&) {
            Saw("crystal picked up", GameSound::Crystal);
        }));
        _connections.push_back(Connect(ChestRoomController::CountKeysChanged, [this](int count) {
            if (count > _keys)
                Saw("key picked up", GameSound::Key);
            _keys = count;
        }));
        _connections.push_back(
            Connect(GameController::OnGameFinished, [this] { Saw("level won", GameSound::WinJingle); }));
        _connections.push_back(Connect(Wheel::Died, [this](Wheel&) { Saw("wheel died", GameSound::Death); }));
        for (ButtonScript* button : World::FindObjectsOfType<ButtonScript>(true)) {
            const std::string name = button->GetGameObject().name();
            _connections.push_back(
                Connect(button->onClick, [this, name] { Saw("tap on " + name, GameSound::Tap); }));
        }
    }

    // The moments only the frame's end shows: pages opened, words popped, lights switched.
    void LookAtTheFrame() {
        const bool reward = Shown("RewardPage");
        if (reward && !_rewardShown)
            Saw("reward page opened", GameSound::RewardReveal);
        _rewardShown = reward;
        bool praise = false;
        for (ComplementItems* label : World::FindObjectsOfType<ComplementItems>())
            praise = praise || label->GetTransform().localScale().x > 0;
        if (praise && !_praiseShown)
            Saw("praise word popped", GameSound::PraisePop);
        _praiseShown = praise;
        WayBuilder* way = World::FindObjectOfType<WayBuilder>(true);
        const Wheel* wheel = way ? way->GetWheel() : nullptr;
        for (TrafficLift* light : World::FindObjectsOfType<TrafficLift>()) {
            const auto [it, first] = _red.try_emplace(light, light->IsRedSignal());
            if (!first && it->second != light->IsRedSignal() && wheel && GameController::IsGameStarted() &&
                std::abs(light->GetTransform().position().x - wheel->GetTransform().position().x) <
                    NEAR_LIGHT)
                Saw("traffic light switched near the wheel in play", GameSound::LightChange);
            it->second = light->IsRedSignal();
        }
    }

    void Step() {
        _thisFrame.clear();
        StepFrames(1);
        LookAtTheFrame();
        // A page's moment shows at the end of its frame, one frame after its sound at the most.
        std::set<std::string> heard = _thisFrame;
        heard.insert(_lastFrame.begin(), _lastFrame.end());
        for (const auto& [moment, sound] : _moments) {
            Row& row = RowOf(moment, sound);
            ++row.seen;
            row.heard += heard.count(GameSounds::Path(sound)) ? 1 : 0;
        }
        _moments.clear();
        _lastFrame = _thisFrame;
    }
    bool WaitFor(const std::function<bool()>& condition, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (condition())
                return true;
            Step();
        }
        return condition();
    }

    GameObject* Find(const std::string& path) const {
        PageManager* manager = World::FindObjectOfType<PageManager>(true);
        Transform* found = manager ? manager->GetTransform().Find(path) : nullptr;
        return found ? &found->GetGameObject() : nullptr;
    }
    bool Shown(const std::string& page) const {
        GameObject* object = Find(page);
        return object && object->GetComponent<Canvas>()->enabled();
    }
    void TapOn(const std::string& path) {
        GameObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        UiSystem::Refresh();
        Vec3 corners[4];
        object->GetComponent<RectTransform>()->GetWorldCorners(corners);
        const Vec2 middle((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
        testing_support::WaitUntilTapsAreTaken(middle, [this] { Step(); });
        ScriptedInput::Press(middle);
        Step();
        ScriptedInput::Release();
        Step();
    }
    // Waits for a control to accept taps, then taps it (its visual, or the control itself without one).
    void TapWhenReady(const std::string& button) {
        ASSERT_TRUE(WaitFor(
            [&] {
                GameObject* object = Find(button);
                return object && object->activeInHierarchy() &&
                       object->GetComponent<ButtonScript>()->IsEnabled();
            },
            10))
            << button;
        TapOn(Find(button + "/Visual") ? button + "/Visual" : button);
    }
    // Rolls with the careful bot up to the red light and waits there; as the
    // light turns red again after its green phase, rushes into its raised plate.
    void DieAtTheRedLight() {
        TrafficLift* light = World::FindObjectOfType<TrafficLift>();
        ASSERT_NE(light, nullptr);
        Wheel* wheel = World::FindObjectOfType<WayBuilder>(true)->GetWheel();
        const float lightX = light->GetTransform().position().x;
        PlayBot careful(*wheel);
        ASSERT_TRUE(WaitFor(
            [&] {
                careful.Act();
                return light->IsRedSignal() && lightX - wheel->GetTransform().position().x < NEAR_LIGHT;
            },
            30));
        ScriptedInput::Release();
        ASSERT_TRUE(WaitFor([&] { return !light->IsRedSignal(); }, 10));
        ASSERT_TRUE(WaitFor([&] { return light->IsRedSignal(); }, 10));
        PlayBot reckless(*wheel);
        reckless.SetReckless(true);
        ASSERT_TRUE(WaitFor(
            [&] {
                reckless.Act();
                return wheel->IsDead();
            },
            10));
        ScriptedInput::Release();
        Step();
    }
    LevelGenerator* Generator() const { return World::FindObjectOfType<LevelGenerator>(true); }
    // Plays the level with the bot until play stops.
    void Play() {
        Wheel* wheel = World::FindObjectOfType<WayBuilder>(true)->GetWheel();
        ASSERT_NE(wheel, nullptr);
        PlayBot bot(*wheel);
        for (int frame = 0; frame < 90 * 60 && GameController::IsGameStarted(); ++frame) {
            bot.Act();
            Step();
        }
        ScriptedInput::Release();
        Step();
    }

    testing_support::TempFolder _data;
    std::vector<Row> _rows;
    std::vector<std::pair<std::string, GameSound>> _moments;
    std::set<std::string> _thisFrame;
    std::set<std::string> _lastFrame;
    std::vector<ScopedConnection> _connections;
    ScopedConnection _played;
    std::map<TrafficLift*, bool> _red;
    bool _rewardShown = false;
    bool _praiseShown = false;
    int _keys = 0;
};
} // namespace

TEST_F(SoundPlayTest, EveryMomentOfPlayIsHeardInItsFrame) {
    // Level 2 with a box one level from full: every kind of object on the
    // road, then the claim and the reward. Level 3 carries keys and a traffic
    // light: a loss at the red light, then the level played again with care.
    PlayerStorage::SetInt(PlayerData::LEVEL_KEY, 2);
    PlayerStorage::SetInt("BoxRewardProgress", 20);
    ASSERT_TRUE(Templates::PopulateScene(GameBoot::GAME_SCENE_FILE));
    Generator()->_isDebug = true;
    Generator()->_debug = {
        ChunkType::Toothpaste, ChunkType::Coke,  ChunkType::RubikCube,     ChunkType::ChristmasTreeToy,
        ChunkType::Watermelon, ChunkType::Apple, ChunkType::RubberChicken, ChunkType::Cup,
        ChunkType::Washcloth,  ChunkType::Soap};
    Watch();
    WaitFor([] { return false; }, 0.8f);
    EXPECT_EQ(Audio::Music(), GameSounds::Clip(GameSound::Music)) << "the game scene plays its music";
    ASSERT_NE(Audio::Music(), nullptr);

    TapWhenReady("GamePage/Logo/StartArea");
    ASSERT_TRUE(GameController::IsGameStarted());
    Play();
    ASSERT_TRUE(WaitFor([&] { return Shown("FinishPage"); }, 2));
    // The first slot goes to the kind the claim unlocks.
    Generator()->_debug = {ChunkType::Soap, ChunkType::TrafficLights, ChunkType::Apple};
    TapWhenReady("FinishPage/Content/ClaimButton");
    RowOf("box opened by the claim", GameSound::BoxOpen).seen++;
    RowOf("box opened by the claim", GameSound::BoxOpen).heard += _lastFrame.count("sounds/BoxOpen") ? 1 : 0;
    ASSERT_TRUE(WaitFor([&] { return Shown("RewardPage"); }, 3));
    TapWhenReady("RewardPage/Content/NextButton");
    ASSERT_EQ(PlayerData::CurrentLevel(), 3);
    ASSERT_TRUE(WaitFor([&] { return Shown("GamePage") && !Shown("RewardPage"); }, 2));
    WaitFor([] { return false; }, 0.5f);

    TapWhenReady("GamePage/Logo/StartArea");
    ASSERT_TRUE(GameController::IsGameStarted());
    DieAtTheRedLight();
    ASSERT_TRUE(WaitFor([&] { return Shown("LoosePage"); }, 3));
    // The lose page plays its intro before its control comes in.
    WaitFor([] { return false; }, 1.6f);
    TapWhenReady("LoosePage/Content/Continue/TryAgain");
    ASSERT_TRUE(WaitFor([&] { return Shown("GamePage") && !Shown("LoosePage"); }, 2));
    WaitFor([] { return false; }, 0.5f);
    TapWhenReady("GamePage/Logo/StartArea");
    Play();
    ASSERT_TRUE(WaitFor([&] { return Shown("FinishPage"); }, 2));

    std::set<std::string> met;
    for (const Row& row : _rows) {
        EXPECT_EQ(row.heard, row.seen) << row.moment << ": " << row.seen << " times, its sound "
                                       << engine::EnumNameView(row.sound) << " " << row.heard << " times";
        met.insert(row.moment);
    }
    // Every kind of moment was met at least once.
    std::vector<std::string> expected = {"crystal picked up",
                                         "key picked up",
                                         "level won",
                                         "wheel died",
                                         "reward page opened",
                                         "praise word popped",
                                         "traffic light switched near the wheel in play",
                                         "box opened by the claim",
                                         "tap on StartArea",
                                         "tap on ClaimButton",
                                         "tap on NextButton",
                                         "tap on TryAgain"};
    for (const auto& [kind, sound] : CRUSH_SOUNDS)
        expected.push_back("crushed: " + ChunkTypeName(kind));
    for (const std::string& moment : expected)
        EXPECT_TRUE(met.count(moment)) << "the run never met: " << moment;
}

// The sound switch on the title face: a tap turns sound off (the crossed-out
// speaker shows, the device is muted, the save holds it), a second tap turns
// it back on, and a new launch on that save starts the way it was left.
TEST_F(SoundPlayTest, TheTitleFacesSwitchTurnsSoundOffAndOnAndTheSaveKeepsIt) {
    const std::string db = (_data / "player.db").string();
    ASSERT_TRUE(PlayerStorage::Open(db));
    PlayerData::Init();
    ASSERT_TRUE(Templates::PopulateScene(GameBoot::GAME_SCENE_FILE));
    WaitFor([] { return false; }, 0.8f);
    const std::string button = "GamePage/Logo/SoundButton";
    ASSERT_NE(Find(button), nullptr);
    EXPECT_TRUE(Find(button + "/Visual/On")->activeInHierarchy());
    EXPECT_FALSE(Find(button + "/Visual/Off")->activeInHierarchy());

    TapWhenReady(button);
    EXPECT_FALSE(PlayerData::SoundEnabled());
    EXPECT_TRUE(Audio::IsMuted());
    EXPECT_EQ(PlayerStorage::GetInt(PlayerData::SOUND_KEY, -1), 0);
    EXPECT_FALSE(PlayerStorage::HasUnsavedChanges());
    EXPECT_FALSE(Find(button + "/Visual/On")->activeInHierarchy());
    EXPECT_TRUE(Find(button + "/Visual/Off")->activeInHierarchy());
    EXPECT_FALSE(GameController::IsGameStarted()) << "the tap did not reach the start area beneath";

    TapWhenReady(button);
    EXPECT_TRUE(PlayerData::SoundEnabled());
    EXPECT_FALSE(Audio::IsMuted());
    EXPECT_TRUE(_thisFrame.count("sounds/Tap") || _lastFrame.count("sounds/Tap"))
        << "sound coming back is heard";
    EXPECT_TRUE(Find(button + "/Visual/On")->activeInHierarchy());

    TapWhenReady(button);
    PlayerStorage::Close();
    Reset::All(); // a new launch on the same save
    ASSERT_TRUE(PlayerStorage::Open(db));
    PlayerData::Init();
    EXPECT_FALSE(PlayerData::SoundEnabled());
    EXPECT_FALSE(Audio::IsEnabled());
    PlayerStorage::Close();
}

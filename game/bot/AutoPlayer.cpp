#include "game/bot/AutoPlayer.h"

#include "engine/app/Application.h"
#include "engine/core/EnumTable.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameController.h"
#include "game/bot/PageControls.h"
#include "game/common/ChunkType.h"
#include "game/kit/Tarvo.h"
#include "game/kit/TarvoOverlay.h"
#include "game/kit/TarvoRewarded.h"
#include "game/level/LevelGenerator.h"
#include "game/objects/crush/Crush.h"
#include "game/objects/pickups/CrystalPickup.h"
#include "game/progress/BoxRewardController.h"
#include "game/progress/ChestRoomController.h"
#include "game/progress/PlayerData.h"
#include "game/progress/RewardManager.h"
#include "game/progress/WheelGarage.h"
#include "game/progress/WonLevel.h"
#include "game/wheel/Wheel.h"

#include <chrono>
#include <cstdio>

namespace game {
namespace {
// A tap that did not take is tried again after this long (game seconds).
constexpr float RETAP_SECONDS = 1.0f;
// A page that offers nothing to tap for this long means the game is stuck.
constexpr float PAGE_TIMEOUT = 60.0f;
// An attempt this long, or a wheel going nowhere for this long, is given up.
constexpr float ATTEMPT_TIMEOUT = 300.0f;
constexpr float STALL_TIMEOUT = 20.0f;
// Frames a tap keeps the finger down.
constexpr int TAP_HOLD_FRAMES = 2;
// When the moments are taken: the crush that is shown, and delays in game
// seconds after what starts each moment.
constexpr int CRUSH_MOMENT = 3;
constexpr float CRUSH_MOMENT_DELAY = 0.05f;
constexpr float FIRST_LEVEL_MOMENT_DELAY = 1.2f;
constexpr float DEATH_MOMENT_DELAY = 0.3f;
constexpr float FINISH_MOMENT_DELAY = 4.0f;
constexpr float REWARD_MOMENT_DELAY = 0.9f;
constexpr float REVIVE_MOMENT_DELAY = 1.5f;
// A rewarded video that has not begun this long after the tap did not play.
constexpr float VIDEO_ANSWER_SECONDS = 2.0f;
constexpr float BONUS_MOMENT_DELAY = 1.5f;
// The title face once its intro has played, before the tap that leaves it.
constexpr float TITLE_MOMENT_DELAY = 0.3f;
// A shop tab or the chest room once it has come in, before the next tap.
constexpr float SHOP_MOMENT_DELAY = 0.9f;
// The garage once its cells have popped in, and again once the bought look's crystals have flown.
constexpr float GARAGE_MOMENT_DELAY = 0.8f;
constexpr float CHEST_MOMENT_DELAY = 0.9f;
// Chests opened before the chest room's second picture (the keys held run
// out at three, and the key offer's video would cover the room).
constexpr int CHESTS_BEFORE_MOMENT = 2;
// An advert once it has faded in.
constexpr float ADVERT_MOMENT_DELAY = 0.8f;
// A player takes a moment to see a control before tapping it, and longer
// to enjoy a new reward.
constexpr float REACTION_SECONDS = 0.35f;
constexpr float ADMIRE_SECONDS = 1.2f;

int& ExitCodeSlot() {
    static int code = 1;
    return code;
}
const engine::ResetHook RESET{[] { ExitCodeSlot() = 1; }};

ProgressSnapshot Progress(int crystalsAtStart) {
    ProgressSnapshot p;
    p.crystalsAtStart = std::max(crystalsAtStart, 0);
    p.level = PlayerData::CurrentLevel();
    p.crystals = PlayerData::CountСrystals();
    p.boxProgress = BoxRewardController::CurrentProgress();
    for (ChunkType kind : RewardManager::GetAllUnlockRewards())
        p.unlocked.push_back(engine::EnumName(kind));
    return p;
}
} // namespace

AutoPlayer::AutoPlayer(AutoPlayerSettings settings)
    : _settings(std::move(settings)), _report(_settings.reportPath), _driver(_settings.seed),
      _moments(_settings.momentsPrefix) {}

AutoPlayer::~AutoPlayer() = default;

AutoPlayer* AutoPlayer::Launch(const AutoPlayerSettings& settings) {
    ExitCodeSlot() = 1;
    engine::GameObject* object = engine::GameObject::Create("#AutoPlayer");
    engine::SceneManager::DontDestroyOnLoad(object);
    return object->AddComponent<AutoPlayer>(settings);
}

int AutoPlayer::ExitCode() {
    return ExitCodeSlot();
}

void AutoPlayer::Awake() {
    _wallStart = std::chrono::steady_clock::now();
    _gameStart = engine::Time::time();
    _onFinished = engine::Connect(GameController::OnGameFinished, [this] { _finishReached = true; });
    _onCrushed = engine::Connect(Crush::AnyCrushed, [this](Crush& crush) {
        if (_step != Step::Playing)
            return;
        ++_crushed;
        _sights.Crushed(crush, engine::Time::time(), _moments);
        // A few crushes into the run the squash is on screen at its best.
        if (++_crushesSeen == CRUSH_MOMENT)
            _moments.Ask("crush", engine::Time::time(), CRUSH_MOMENT_DELAY);
    });
    _onPicked = engine::Connect(CrystalPickup::AnyPicked, [this](CrystalPickup&) {
        if (_step == Step::Playing)
            ++_crystals;
    });
    _keysHeld = ChestRoomController::CountKeys();
    _onKeys = engine::Connect(ChestRoomController::CountKeysChanged, [this](int count) {
        // Keys that appear while the wheel rolls were picked up on the road.
        if (_step == Step::Playing && count > _keysHeld)
            _report.KeyEarned(PlayerData::CurrentLevel(), count);
        _keysHeld = count;
    });
    std::printf("autoplay: playing %d level%s\n", _settings.levels, _settings.levels == 1 ? "" : "s");
    std::fflush(stdout);
}

void AutoPlayer::OnDestroy() {
    _finger.Lift();
    _onFinished.Disconnect();
    _onCrushed.Disconnect();
    _onKeys.Disconnect();
    _onPicked.Disconnect();
}

void AutoPlayer::Update() {
    const float now = engine::Time::time();
    _moments.Prepare(now);
    // A tap is still being played out.
    if (_step == Step::Done || engine::ScriptedInput::queuedFrames() > 0)
        return;
    if (_step != Step::Playing && HandleOverlay(now))
        return;
    switch (_step) {
    case Step::WaitForStart:
        WaitForStart(now);
        break;
    case Step::Playing:
        Play(now);
        break;
    case Step::Dead:
        OnDeath(now);
        break;
    case Step::Reviving:
        WhileReviving(now);
        break;
    case Step::Finished:
        OnFinishPage(now);
        break;
    case Step::BonusFinished:
        OnBonusFinishPage(now);
        break;
    case Step::Claimed:
        OnRewardPage(now);
        break;
    case Step::Lost:
        OnLosePage(now);
        break;
    case Step::ChestRoom:
        InChestRoom(now);
        break;
    case Step::Shop:
        InShop(now);
        break;
    case Step::Garage:
        InGarage(now);
        break;
    case Step::Done:
        break;
    }
    _moments.Update(now);
    if (_step != Step::Done && _step != Step::Playing && now - _stepSince > PAGE_TIMEOUT) {
        engine::Log::Error("autoplay: nothing to tap for a minute; the bot gives up");
        Stop(1);
    }
}

void AutoPlayer::ChangeStep(Step step, float now) {
    _step = step;
    _stepSince = now;
}

void AutoPlayer::WaitForStart(float now) {
    if (GameController::IsGameStarted()) {
        _level = PlayerData::CurrentLevel();
        ++_attempt;
        _attemptStart = now;
        _crushed = 0;
        _crystals = 0;
        _revived = false;
        _reviveDeclined = false;
        _crushables = _track.Read().crushables;
        _finishReached = false;
        _driver.BeginAttempt(_attempt);
        ChangeStep(Step::Playing, now);
        _moments.Ask("first-level", now, FIRST_LEVEL_MOMENT_DELAY);
        return;
    }
    if (BotChestRoom::OpenedRoom()) {
        _chestRoom.Enter();
        ChangeStep(Step::ChestRoom, now);
        return;
    }
    // A kind won in the chest room is shown on the reward page before the level.
    if (_controls.TapPoint(PageControls::REWARD_NEXT)) {
        TapControl(PageControls::REWARD_NEXT, now, ADMIRE_SECONDS);
        return;
    }
    const std::optional<engine::Vec2> start = _controls.TapPoint(PageControls::START);
    if (!start)
        return;
    if (_crystalsAtStart < 0)
        _crystalsAtStart = PlayerData::CountСrystals();
    // The title face, saved before the bot's first tap on it.
    _moments.Ask("title", now, TITLE_MOMENT_DELAY);
    // Once a run, the bot looks round the shop before it plays on.
    if (!_shopVisited && _controls.TapPoint(PageControls::SHOP)) {
        if (TapControl(PageControls::SHOP, now, ADMIRE_SECONDS)) {
            _shopVisited = true;
            _shopTaps = 0;
            ChangeStep(Step::Shop, now);
        }
        return;
    }
    // The game stands ready at the level after the last one asked for: done.
    if (_report.levelsWon() >= _settings.levels) {
        Stop(0);
        return;
    }
    // Whenever the balance pays for a look it does not own, the bot buys it before it plays on.
    if (const std::optional<int> look = BotGarage::LookToBuy();
        look && *look != _lookTried && _controls.TapPoint(PageControls::GARAGE)) {
        if (TapControl(PageControls::GARAGE, now, ADMIRE_SECONDS)) {
            _lookTried = *look;
            _garage.Enter(*look);
            ChangeStep(Step::Garage, now);
        }
        return;
    }
    TapControl(PageControls::START, now);
}

void AutoPlayer::Play(float now) {
    const TrackView view = _track.Read();
    if (_finishReached) {
        EndAttempt(AttemptResult::Won, now);
        // The win has stored the level's crystals: the bonus claim counts them in.
        _crystalsAtFinish = PlayerData::CountСrystals() - WonLevel::Last().crystals;
        if (LevelGenerator::IsBonusLevel()) {
            _bonusX5 = false;
            _moments.Ask("bonus-finish", now, BONUS_MOMENT_DELAY);
            ChangeStep(Step::BonusFinished, now);
        } else {
            _moments.Ask("finish", now, FINISH_MOMENT_DELAY);
            ChangeStep(Step::Finished, now);
        }
        return;
    }
    if (!view.valid || view.wheel->IsDead()) {
        _finger.Lift();
        _deathAt = now;
        _takeRevive = false;
        _offerDecided = false;
        _moments.Ask("death", now, DEATH_MOMENT_DELAY);
        _moments.Expect("lose-page");
        ChangeStep(Step::Dead, now);
        return;
    }
    _sights.Look(view, now, _moments);
    const float frame = engine::Time::deltaTime();
    _finger.Move(_driver.Steer(view, now, frame), frame);
    if (_driver.StalledSeconds() > STALL_TIMEOUT || now - _attemptStart > ATTEMPT_TIMEOUT) {
        engine::Log::Error("autoplay: the wheel is getting nowhere; the bot gives up");
        EndAttempt(AttemptResult::GaveUp, now);
        Stop(1);
    }
}

void AutoPlayer::OnFinishPage(float now) {
    if (TapControl(PageControls::CLAIM, now)) {
        _report.BoxClaimed(_level);
        ChangeStep(Step::Claimed, now);
        return;
    }
    if (TapControl(PageControls::NEXT_LEVEL, now)) {
        ++_level;
        _attempt = 0;
        ChangeStep(Step::WaitForStart, now);
    }
}

void AutoPlayer::OnBonusFinishPage(float now) {
    // The page has paid out and moved on: the next level's game page is up,
    // or the chest room first when every key is held.
    if (_controls.TapPoint(PageControls::START) || BotChestRoom::OpenedRoom()) {
        _report.BonusClaimed(_level, PlayerData::CountСrystals() - _crystalsAtFinish, _bonusX5);
        ++_level;
        _attempt = 0;
        ChangeStep(Step::WaitForStart, now);
        return;
    }
    // Five-fold while a video can be asked for; the plain claim when the video did not pay.
    if (!_bonusX5) {
        // As on the revive page: the page is saved before the video covers it.
        const float pause = _moments.IsOn() ? BONUS_MOMENT_DELAY + REACTION_SECONDS : 0.0f;
        if (TapControl(PageControls::BONUS_X5, now, pause)) {
            _bonusX5 = true;
            _bonusX5At = now;
        }
        return;
    }
    // Controls still there long after the x5 tap: the video did not pay; take the crystals as they are.
    if (now - _bonusX5At > VIDEO_ANSWER_SECONDS && TapControl(PageControls::BONUS_CLAIM, now))
        _bonusX5 = false;
}

void AutoPlayer::OnDeath(float now) {
    const bool offered =
        _controls.TapPoint(PageControls::REVIVE) || _controls.TapPoint(PageControls::NO_THANKS);
    if (offered) {
        if (!_offerDecided) {
            _offerDecided = true;
            // Every other offer is taken, the first one included.
            _takeRevive = _reviveOffers++ % 2 == 0;
            _moments.Ask("revive-page", now, REVIVE_MOMENT_DELAY);
        }
        // A run that saves its moments lets the page be saved before the
        // video the tap brings up covers it.
        const float pause = _moments.IsOn() ? REVIVE_MOMENT_DELAY + REACTION_SECONDS : 0.0f;
        if (_takeRevive) {
            if (TapControl(PageControls::REVIVE, now, pause))
                ChangeStep(Step::Reviving, now);
            return;
        }
        if (TapControl(PageControls::NO_THANKS, now, pause))
            _reviveDeclined = true;
        return;
    }
    if (_controls.TapPoint(PageControls::RESTART)) {
        EndAttempt(AttemptResult::Died, _deathAt);
        ChangeStep(Step::Lost, now);
    }
}

void AutoPlayer::WhileReviving(float now) {
    const TrackView view = _track.Read();
    if (view.valid && !view.wheel->IsDead() && GameController::IsGameStarted()) {
        _revived = true;
        _takeRevive = false;
        // The time on the revive page is not play.
        _attemptStart += now - _deathAt;
        ChangeStep(Step::Playing, now);
        return;
    }
    // The video did not pay (its control is back once the answer came), or
    // the countdown ran out: the offer is declined.
    const bool unpaid = now - _stepSince > VIDEO_ANSWER_SECONDS && _controls.TapPoint(PageControls::REVIVE);
    if (unpaid || _controls.TapPoint(PageControls::RESTART)) {
        _takeRevive = false;
        ChangeStep(Step::Dead, now);
    }
}

void AutoPlayer::OnRewardPage(float now) {
    if (_controls.TapPoint(PageControls::REWARD_NEXT))
        _moments.Ask("reward", now, REWARD_MOMENT_DELAY);
    if (TapControl(PageControls::REWARD_NEXT, now, ADMIRE_SECONDS)) {
        ++_level;
        _attempt = 0;
        ChangeStep(Step::WaitForStart, now);
    }
}

void AutoPlayer::OnLosePage(float now) {
    if (_attempt >= _settings.maxAttempts) {
        engine::Log::ErrorF("autoplay: level {} lost {} times; the bot gives up", _level, _attempt);
        Stop(1);
        return;
    }
    if (_controls.TapPoint(PageControls::RESTART))
        _moments.Ask("lose-page", now, 0);
    if (TapControl(PageControls::RESTART, now))
        ChangeStep(Step::WaitForStart, now);
}

void AutoPlayer::InChestRoom(float now) {
    ChestRoomPage* room = BotChestRoom::OpenedRoom();
    if (!room) {
        if (_chestRoom.Left()) {
            _report.ChestRoomVisit(PlayerData::CurrentLevel(), _chestRoom.visitChests(),
                                   _chestRoom.visitCrystals(), _chestRoom.visitRewards());
            ChangeStep(Step::WaitForStart, now);
        }
        return;
    }
    _moments.Ask("chestroom", now, CHEST_MOMENT_DELAY);
    if (now - _lastTap < RETAP_SECONDS || now - _stepSince < ADMIRE_SECONDS)
        return;
    if (_chestRoom.visitChests() >= CHESTS_BEFORE_MOMENT)
        _moments.Ask("chestroom-opened", now, CHEST_MOMENT_DELAY);
    if (const std::optional<engine::Vec2> point = _chestRoom.NextTap(*room, _controls)) {
        Tap(*point, now);
        _chestRoom.Tapped();
        _stepSince = now - ADMIRE_SECONDS;
    }
}

void AutoPlayer::InShop(float now) {
    // Two looks to the right, then back to the game page; each tab is saved
    // before the tap that leaves it.
    static constexpr const char* TABS[] = {"shop-regular", "shop-epic", "shop-legendary"};
    _moments.Ask(TABS[std::min(_shopTaps, 2)], now, SHOP_MOMENT_DELAY);
    const std::string_view call = _shopTaps < 2 ? PageControls::SHOP_RIGHT : PageControls::SHOP_CLOSE;
    if (!TapControl(call, now, ADMIRE_SECONDS))
        return;
    if (++_shopTaps > 2) {
        std::printf("level %d: shop visited\n", PlayerData::CurrentLevel());
        std::fflush(stdout);
        ChangeStep(Step::WaitForStart, now);
    }
}

void AutoPlayer::InGarage(float now) {
    GaragePage* garage = BotGarage::OpenedGarage();
    if (!garage) {
        if (_garage.Left()) {
            const int look = _garage.Look();
            if (WheelGarage::IsOwned(look))
                _report.WheelBought(PlayerData::CurrentLevel(), look, WheelLooks::Get(look).Name,
                                    WheelLooks::Get(look).Price);
            ChangeStep(Step::WaitForStart, now);
        }
        return;
    }
    _moments.Ask(WheelGarage::IsOwned(_garage.Look()) ? "garage-bought" : "garage", now, GARAGE_MOMENT_DELAY);
    if (now - _lastTap < RETAP_SECONDS || now - _stepSince < ADMIRE_SECONDS)
        return;
    if (const std::optional<engine::Vec2> point = _garage.NextTap(*garage, _controls)) {
        Tap(*point, now);
        _garage.Tapped();
        // The confirm control comes up at once; the crystals' flight is watched for a while.
        _stepSince = now - ADMIRE_SECONDS * 0.5f;
    }
}

bool AutoPlayer::TapControl(std::string_view call, float now, float pause) {
    const std::optional<engine::Vec2> point = _controls.TapPoint(call);
    if (!point)
        return false;
    if (call != _seenControl) {
        _seenControl = call;
        _seenSince = now;
    }
    if (now - _seenSince < std::max(pause, REACTION_SECONDS) || now - _lastTap < RETAP_SECONDS)
        return false;
    Tap(*point, now);
    _seenControl = {};
    return true;
}

bool AutoPlayer::HandleOverlay(float now) {
    TarvoOverlay* overlay = Tarvo::CurrentOverlay();
    if (!overlay || overlay->isClosed())
        return false;
    engine::RectTransform* close = overlay->closeControl();
    // A rewarded video is watched to its end, so that it pays; anything else is closed when it lets itself
    // be.
    const auto* video = dynamic_cast<const TarvoRewarded*>(overlay);
    const bool closable = !video || video->isWatched();
    _moments.Ask("advert", now, ADVERT_MOMENT_DELAY);
    if (closable && close && close->isActiveAndEnabled() && now - _lastTap >= RETAP_SECONDS) {
        engine::Vec3 corners[4];
        close->GetWorldCorners(corners);
        Tap(engine::Vec2(corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f, now);
    }
    // Time spent waiting on an advert is not the page's fault.
    _stepSince = now;
    return true;
}

void AutoPlayer::Tap(const engine::Vec2& point, float now) {
    _finger.Lift();
    _lastTap = now;
    engine::ScriptedInput::QueueFrame([point] { engine::ScriptedInput::Press(point); });
    engine::ScriptedInput::QueueWait(TAP_HOLD_FRAMES - 1);
    engine::ScriptedInput::QueueFrame([] { engine::ScriptedInput::Release(); });
}

void AutoPlayer::EndAttempt(AttemptResult result, float at) {
    _finger.Lift();
    AttemptRecord record;
    record.level = _level;
    record.attempt = _attempt;
    record.result = result;
    record.seconds = at - _attemptStart;
    record.crushed = _crushed;
    record.crushables = std::max(_crushables, _crushed);
    record.crystals = _crystals;
    record.revived = _revived;
    record.reviveDeclined = _reviveDeclined;
    _report.Attempt(record);
}

void AutoPlayer::Stop(int exitCode) {
    _finger.Lift();
    _step = Step::Done;
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - _wallStart;
    _report.Summary(_settings.levels, Progress(_crystalsAtStart),
                    {engine::Time::time() - _gameStart, wall.count()});
    ExitCodeSlot() = exitCode;
    engine::Application::Quit(exitCode);
}

} // namespace game

/*
 * Keeps one saved progress figure for the first listed box whose reward is still locked. The box,
 * its target and its readiness are worked out afresh on each call, so unlocking a reward is what
 * moves the bar on to the next box. Changes here go through SetCurrentProgress, which bounds and
 * saves them. Init has to run first, as the box list is empty until then.
 */
#include "game/progress/BoxRewardController.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/storage/PlayerStorage.h"
#include "game/progress/RewardManager.h"
#include "game/progress/RewardsConfig.h"
#include "game/progress/StoredValue.h"

#include <limits>
#include <string>

namespace game {
namespace {

// Adds without wrapping: a corrupt stored progress near the integer limit must
// not turn into a negative one.
int SaturatingAdd(int a, int b) {
    // Widened before adding, because overflow in int arithmetic is undefined and could not be
    // detected afterwards.
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

} // namespace

void BoxRewardController::Init() {
    Init(RewardsConfig::GetBoxRewards());
}

void BoxRewardController::Init(std::vector<BoxRewards> boxes) {
    _boxRewards = std::move(boxes);
    Load();
}

void BoxRewardController::Load() {
    // Progress only ever grows from 0; a negative figure can only come from a
    // damaged store, and would make the bar's target larger than the box's.
    SetCurrentProgress(StoredValue::Read(KeyBoxRewardProgress, 0, PROGRESS_RANGE));
}

void BoxRewardController::Save() {
    engine::PlayerStorage::SetInt(KeyBoxRewardProgress, _currentProgress);
    engine::PlayerStorage::Save();
}

int BoxRewardController::CurrentProgress() {
    return _currentProgress;
}

void BoxRewardController::SetCurrentProgress(int value) {
    _currentProgress = PROGRESS_RANGE.Clamp(value);
    Save();
}

// The pointer leads into _boxRewards, so it must not be kept across an Init.
const BoxRewards* BoxRewardController::FindReward() {
    for (const BoxRewards& box : _boxRewards)
        if (!RewardManager::IsRewardUnlocked(box.Key))
            return &box;
    return nullptr;
}

bool BoxRewardController::HasNextReward() {
    return FindReward() != nullptr;
}

int BoxRewardController::GetCountGemsToNextReward() {
    const BoxRewards* box = FindReward();
    if (!box)
        return NoBoxTarget;
    return SaturatingAdd(box->CountLevelsToOpen, -_currentProgress);
}

int BoxRewardController::GetNextProgress() {
    return SaturatingAdd(_currentProgress, StepAddProgress);
}

// With CountLevelsToOpen 40, progress 0, 10 and 20 gives targets 40, 30 and 20 against next
// progress 10, 20 and 30, so the third level claims the box.
bool BoxRewardController::IsRewardReady() {
    // The box test cannot be dropped: progress may grow to 10000000, past the 999999 that stands
    // in as target without a box.
    return HasNextReward() && GetNextProgress() >= GetCountGemsToNextReward();
}

void BoxRewardController::UpdateProgress() {
    SetCurrentProgress(GetNextProgress());
}

BoxStep BoxRewardController::CountFinishedLevel() {
    BoxStep step;
    // The figures are taken before the branch, since claiming changes both the current box and the
    // progress.
    step.hasBox = HasNextReward();
    step.from = _currentProgress;
    step.to = GetNextProgress();
    step.target = GetCountGemsToNextReward();
    step.claimed = IsRewardReady();
    if (step.claimed)
        ClaimReward();
    else
        UpdateProgress();
    return step;
}

void BoxRewardController::ClaimReward() {
    const BoxRewards* box = FindReward();
    if (!box) {
        engine::Log::Error("Награда не найдена нечего получать");
        return;
    }
    RewardManager::UnlockReward(box->Key);
    ResetProgress();
}

void BoxRewardController::ResetProgress() {
    SetCurrentProgress(0);
}

const std::vector<BoxRewards>& BoxRewardController::Boxes() {
    return _boxRewards;
}

} // namespace game

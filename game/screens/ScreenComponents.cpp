/*
 * Ties the names used in scene data to C++ types and methods, in two groups: first the component
 * classes, then the page methods that a click can run. StartSwipeArea has no click entry, since it
 * calls GamePage::OnStartGameClicked itself while a drag moves.
 */
#include "game/screens/ScreenComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/screens/BonusLevelPanel.h"
#include "game/screens/FinishBonusLevelPage.h"
#include "game/screens/FinishPage.h"
#include "game/screens/GamePage.h"
#include "game/screens/LoosePage.h"
#include "game/screens/PageManager.h"
#include "game/screens/RevivePage.h"
#include "game/screens/ReviveTimer.h"
#include "game/screens/RewardPage.h"
#include "game/screens/RunCrystalsLabel.h"
#include "game/screens/StartSwipeArea.h"
#include "game/widgets/buttons/ClickActions.h"

namespace game {

void RegisterScreenComponents() {
    using engine::ComponentRegistry;
    // The string is a literal of its own, so renaming a class does not change the name it is
    // registered under; change the string only together with the scene data that uses it.
    ComponentRegistry::Register<PageManager>("PageManager");
    ComponentRegistry::Register<GamePage>("GamePage");
    ComponentRegistry::Register<FinishPage>("FinishPage");
    ComponentRegistry::Register<FinishBonusLevelPage>("FinishBonusLevelPage");
    ComponentRegistry::Register<BonusLevelPanel>("BonusLevelPanel");
    ComponentRegistry::Register<RunCrystalsLabel>("RunCrystalsLabel");
    ComponentRegistry::Register<RewardPage>("RewardPage");
    ComponentRegistry::Register<LoosePage>("LoosePage");
    ComponentRegistry::Register<RevivePage>("RevivePage");
    ComponentRegistry::Register<ReviveTimer>("ReviveTimer");
    ComponentRegistry::Register<StartSwipeArea>("StartSwipeArea");

    // The method is a template argument, so a misspelt method fails to compile, while a misspelt
    // string still compiles. Odd capitals, as in NextButtonCLick, are part of the registered
    // string.
    ClickActions::Register<GamePage, &GamePage::OnStartGameClicked>("GamePage.OnStartGameClicked");
    ClickActions::Register<FinishPage, &FinishPage::NextLevelButtonClick>("FinishPage.NextLevelButtonClick");
    ClickActions::Register<FinishPage, &FinishPage::ClaimButtonClick>("FinishPage.ClaimButtonClick");
    ClickActions::Register<FinishBonusLevelPage, &FinishBonusLevelPage::ClaimButtonClick>(
        "FinishBonusLevelPage.ClaimButtonClick");
    ClickActions::Register<FinishBonusLevelPage, &FinishBonusLevelPage::ClaimX5ButtonClick>(
        "FinishBonusLevelPage.ClaimX5ButtonClick");
    ClickActions::Register<RewardPage, &RewardPage::NextButtonCLick>("RewardPage.NextButtonCLick");
    ClickActions::Register<LoosePage, &LoosePage::RestartLevelButtonCLick>(
        "LoosePage.RestartLevelButtonCLick");
    ClickActions::Register<RevivePage, &RevivePage::ReviveButtonClick>("RevivePage.ReviveButtonClick");
    ClickActions::Register<RevivePage, &RevivePage::NoThanksButtonCLick>("RevivePage.NoThanksButtonCLick");
}

} // namespace game

/*
 * Ties the widget classes to the text names by which scene data asks for them. Each call pairs a
 * C++ type with a string that the compiler does not check against it, so renaming a class must
 * leave its string alone or existing scene data loses the widget. A new widget needs its header
 * included above and a line in the list.
 */
#include "game/widgets/WidgetComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/widgets/Background.h"
#include "game/widgets/BootsAndBoxVisible.h"
#include "game/widgets/BoxRotator.h"
#include "game/widgets/DefeatTextAnimator.h"
#include "game/widgets/GarageShowroom.h"
#include "game/widgets/ImageTarget.h"
#include "game/widgets/LightBackRotation.h"
#include "game/widgets/ShowHide.h"
#include "game/widgets/Skin.h"
#include "game/widgets/SkinVisualChanger.h"
#include "game/widgets/SneakerRotator.h"
#include "game/widgets/SpriteAnim.h"
#include "game/widgets/TapAndReleaseAnimator.h"
#include "game/widgets/UITextController.h"
#include "game/widgets/VictoryTextAnimator.h"
#include "game/widgets/buttons/AdsButton.h"
#include "game/widgets/buttons/ButtonScript.h"
#include "game/widgets/buttons/ButtonsIconChanger.h"
#include "game/widgets/buttons/SoundToggle.h"
#include "game/widgets/fly/FlyController.h"

namespace game {

void RegisterWidgetComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<ShowHide>("ShowHide");
    ComponentRegistry::Register<SoundToggle>("SoundToggle");
    ComponentRegistry::Register<TapAndReleaseAnimator>("TapAndReleaseAnimator");
    ComponentRegistry::Register<SpriteAnim>("SpriteAnim");
    // This and SneakerRotator add only constructor arguments to EndlessRotator: (0, 0, 360) with 5
    // here, (0, 360, 0) with 2 there. Swapping the two names would change the axis of the turn.
    ComponentRegistry::Register<LightBackRotation>("LightBackRotation");
    ComponentRegistry::Register<SneakerRotator>("SneakerRotator");
    ComponentRegistry::Register<BoxRotator>("BoxRotator");
    ComponentRegistry::Register<VictoryTextAnimator>("VictoryTextAnimator");
    ComponentRegistry::Register<DefeatTextAnimator>("DefeatTextAnimator");
    ComponentRegistry::Register<BootsAndBoxVisible>("BootsAndBoxVisible");
    ComponentRegistry::Register<GarageShowroom>("GarageShowroom");
    ComponentRegistry::Register<UITextController>("UITextController");
    ComponentRegistry::Register<ImageTarget>("ImageTarget");
    ComponentRegistry::Register<Background>("Background");
    // Skin has no behaviour, but SkinVisualChanger's _skins points at Skin components, so scene
    // objects must be able to carry one.
    ComponentRegistry::Register<Skin>("Skin");
    ComponentRegistry::Register<SkinVisualChanger>("SkinVisualChanger");
    ComponentRegistry::Register<ButtonScript>("ButtonScript");
    ComponentRegistry::Register<AdsButton>("AdsButton");
    ComponentRegistry::Register<ButtonsIconChanger>("ButtonsIconChanger");
    ComponentRegistry::Register<FlyController>("FlyController");
}

} // namespace game

/*
 * Ties six shop widget classes to the type names under which scene data asks for them, all in one
 * call.
 */
#include "game/shop/CounterComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/shop/BigKeyIndicator.h"
#include "game/shop/BoxProgressWidget.h"
#include "game/shop/CollectedCrystalIndicator.h"
#include "game/shop/CountCrystalsIndicator.h"
#include "game/shop/CountKeysIndicator.h"
#include "game/shop/SmallKeyIndicator.h"

namespace game {

void RegisterCounterComponents() {
    using engine::ComponentRegistry;
    // KeyIndicator gets no entry because its two look methods are pure virtual; scene data has to
    // name a concrete icon instead.
    ComponentRegistry::Register<SmallKeyIndicator>("SmallKeyIndicator");
    ComponentRegistry::Register<BigKeyIndicator>("BigKeyIndicator");
    ComponentRegistry::Register<CountKeysIndicator>("CountKeysIndicator");
    ComponentRegistry::Register<CountCrystalsIndicator>("CountCrystalsIndicator");
    ComponentRegistry::Register<CollectedCrystalIndicator>("CollectedCrystalIndicator");
    ComponentRegistry::Register<BoxProgressWidget>("BoxProgressWidget");
}

} // namespace game

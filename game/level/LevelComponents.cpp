/*
 * Binds each level component type to the text name under which data refers to it. The names are
 * part of the data format: renaming a class is harmless as long as its string stays, but changing
 * a string cuts off the templates and scenes that use it. Registration therefore has to run before
 * any of them is loaded.
 */
#include "game/level/LevelComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/level/BaseChunk.h"
#include "game/level/ContentParent.h"
#include "game/level/LevelGenerator.h"
#include "game/level/NextPosition.h"
#include "game/level/SimpleChunk.h"
#include "game/level/SimpleItem.h"
#include "game/level/StartChunk.h"
#include "game/level/TestItem.h"
#include "game/level/WayBuilder.h"

namespace game {

void RegisterLevelComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<BaseChunk>("BaseChunk");
    ComponentRegistry::Register<SimpleChunk>("SimpleChunk");
    ComponentRegistry::Register<StartChunk>("StartChunk");
    ComponentRegistry::Register<NextPosition>("NextPosition");
    ComponentRegistry::Register<ContentParent>("ContentParent");
    ComponentRegistry::Register<BaseChunkItem>("BaseChunkItem");
    ComponentRegistry::Register<SimpleItem>("SimpleItem");
    ComponentRegistry::Register<TestItem>("TestItem");
    ComponentRegistry::Register<LevelGenerator>("LevelGenerator");
    ComponentRegistry::Register<WayBuilder>("WayBuilder");
}

} // namespace game

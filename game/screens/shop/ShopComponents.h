#pragma once

namespace game {

// Registers the shop's and the chest room's components and click operations
// with the engine, so that scene data can name them.
void RegisterShopComponents();

} // namespace game

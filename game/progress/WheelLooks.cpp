/*
 * Holds the table of wheel looks and hands out its rows by id. The id is simply the row's index,
 * so moving a row would change what every saved selection and ownership key refers to. The array
 * takes its size from WheelLooks::COUNT: a row beyond it does not compile, while a COUNT larger
 * than the number of rows leaves empty looks at the end, with no name, storage key or model. A new
 * look therefore needs its row and a higher COUNT together.
 */
#include "game/progress/WheelLooks.h"

namespace game {
namespace {

// The models and materials come from tools/wheellooks/make_wheel_looks.py,
// except the default's, which is the wheel the game shipped with.
constexpr std::array<WheelLook, WheelLooks::COUNT> LOOKS{{
    {"CLASSIC",
     0,
     "WheelOwned0",
     "meshes/wheel/Tyre",
     {"materials/wheel/Tyre", "materials/wheel/Tread", "materials/wheel/Rim", "materials/wheel/Hub",
      "materials/wheel/Bolt"}},
    {"CHERRY",
     150,
     "WheelOwned1",
     "meshes/wheel/looks/Cherry",
     {"materials/wheel/looks/CherryTyre", "materials/wheel/looks/CherryTread",
      "materials/wheel/looks/CherryRim", "materials/wheel/looks/CherryHub",
      "materials/wheel/looks/CherryAccent"}},
    {"MINT",
     300,
     "WheelOwned2",
     "meshes/wheel/looks/Mint",
     {"materials/wheel/looks/MintTyre", "materials/wheel/looks/MintTread", "materials/wheel/looks/MintRim",
      "materials/wheel/looks/MintHub", "materials/wheel/looks/MintAccent"}},
    {"OCEAN",
     500,
     "WheelOwned3",
     "meshes/wheel/looks/Ocean",
     {"materials/wheel/looks/OceanTyre", "materials/wheel/looks/OceanTread", "materials/wheel/looks/OceanRim",
      "materials/wheel/looks/OceanHub", "materials/wheel/looks/OceanAccent"}},
    {"ZEBRA",
     750,
     "WheelOwned4",
     "meshes/wheel/looks/Zebra",
     {"materials/wheel/looks/ZebraTyre", "materials/wheel/looks/ZebraTread", "materials/wheel/looks/ZebraRim",
      "materials/wheel/looks/ZebraHub", "materials/wheel/looks/ZebraAccent"}},
    {"LAVA",
     1000,
     "WheelOwned5",
     "meshes/wheel/looks/Lava",
     {"materials/wheel/looks/LavaTyre", "materials/wheel/looks/LavaTread", "materials/wheel/looks/LavaRim",
      "materials/wheel/looks/LavaHub", "materials/wheel/looks/LavaAccent"}},
    {"CANDY",
     1400,
     "WheelOwned6",
     "meshes/wheel/looks/Candy",
     {"materials/wheel/looks/CandyTyre", "materials/wheel/looks/CandyTread", "materials/wheel/looks/CandyRim",
      "materials/wheel/looks/CandyHub", "materials/wheel/looks/CandyAccent"}},
    {"NEON",
     1900,
     "WheelOwned7",
     "meshes/wheel/looks/Neon",
     {"materials/wheel/looks/NeonTyre", "materials/wheel/looks/NeonTread", "materials/wheel/looks/NeonRim",
      "materials/wheel/looks/NeonHub", "materials/wheel/looks/NeonAccent"}},
    {"GOLD",
     2500,
     "WheelOwned8",
     "meshes/wheel/looks/Gold",
     {"materials/wheel/looks/GoldTyre", "materials/wheel/looks/GoldTread", "materials/wheel/looks/GoldRim",
      "materials/wheel/looks/GoldHub", "materials/wheel/looks/GoldAccent"}},
}};

} // namespace

// Get(3) gives OCEAN at 500 crystals, while Get(-1) and Get(9) both give CLASSIC at 0, so the
// index never leaves the table. A caller that must tell a wrong id from the default look has to
// ask IsLook first. The reference points into a constant table and stays valid for the whole run.
const WheelLook& WheelLooks::Get(int look) {
    return LOOKS[static_cast<std::size_t>(IsLook(look) ? look : DEFAULT_LOOK)];
}

} // namespace game

/*
 * Maps enum values to names and back through a table specialised for a test enum. Values with no
 * entry are written and read as decimal digits.
 */
#include "engine/core/EnumTable.h"

#include <gtest/gtest.h>

namespace {
// The gaps between the values leave 7 free to stand for an unnamed one.
enum class Fruit { Apple = 0, Coke = 5, Soap = 9 };
} // namespace

template <> struct engine::EnumTable<Fruit> {
    static constexpr engine::EnumEntry<Fruit> entries[] = {
        {Fruit::Apple, "Apple"}, {Fruit::Coke, "Coke"}, {Fruit::Soap, "Soap"}};
};

TEST(EnumTable, NamesRoundTripAndUnnamedValuesUseTheirDigits) {
    EXPECT_EQ(engine::EnumName(Fruit::Coke), "Coke");
    EXPECT_EQ(engine::EnumFromName<Fruit>("Soap"), Fruit::Soap);
    const auto unnamed = static_cast<Fruit>(7);
    EXPECT_EQ(engine::EnumName(unnamed), "7");
    EXPECT_EQ(engine::EnumNameView(unnamed), "");
    EXPECT_EQ(engine::EnumFromName<Fruit>("7"), unnamed);
    EXPECT_EQ(engine::EnumFromName<Fruit>("-3"), static_cast<Fruit>(-3));
}

TEST(EnumTable, UnknownNamesAreRejectedExactly) {
    // Matching is exact: case, surrounding spaces, a cut-off name and digits followed by a letter
    // all fail.
    for (const char* name : {"", "apple", "Apple ", " Apple", "5x", "Cok"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(engine::EnumFromName<Fruit>(name), std::nullopt);
    }
}

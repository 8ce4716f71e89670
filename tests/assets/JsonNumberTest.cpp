#include "engine/assets/JsonNumber.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>

namespace {
using nlohmann::json;

// Whole numbers read from data: a value that does not fit is refused, never
// cast (a float out of an integer's range is undefined behaviour to cast).
TEST(JsonNumber, WholeNumbersFitTheirTypeOrAreRefused) {
    const struct {
        const char* text;
        std::optional<std::int64_t> asInt32; // nullopt: refused
        std::optional<std::int64_t> asUint8;
    } cases[] = {
        {"3", 3, 3},
        {"3.0", 3, 3},
        {"-0.0", 0, 0},
        {"2147483647", 2147483647, std::nullopt},
        {"-2147483648", -2147483648LL, std::nullopt},
        {"2147483648", std::nullopt, std::nullopt},
        {"-2147483649", std::nullopt, std::nullopt},
        {"2147483648.0", std::nullopt, std::nullopt},
        {"1e10", std::nullopt, std::nullopt},
        {"-1e10", std::nullopt, std::nullopt},
        {"1e308", std::nullopt, std::nullopt},
        {"18446744073709551615", std::nullopt, std::nullopt},
        {"255", 255, 255},
        {"256", 256, std::nullopt},
        {"-1", -1, std::nullopt},
        {"1.5", std::nullopt, std::nullopt},
        {"\"3\"", std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt},
        {"null", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const json j = json::parse(c.text);
        const auto int32 = engine::WholeNumber<std::int32_t>(j);
        ASSERT_EQ(int32.has_value(), c.asInt32.has_value());
        if (int32) {
            EXPECT_EQ(*int32, *c.asInt32);
        }
        const auto uint8 = engine::WholeNumber<std::uint8_t>(j);
        ASSERT_EQ(uint8.has_value(), c.asUint8.has_value());
        if (uint8) {
            EXPECT_EQ(*uint8, *c.asUint8);
        }
    }
    // The edge of the widest type: 2^63 as a float is one past the largest int64.
    EXPECT_FALSE(engine::WholeNumber<std::int64_t>(json(9223372036854775808.0)));
    EXPECT_EQ(engine::WholeNumber<std::int64_t>(json(-9223372036854775808.0)), INT64_MIN);
    EXPECT_EQ(engine::WholeNumberRange<std::int8_t>(), "a whole number from -128 to 127");
}

} // namespace

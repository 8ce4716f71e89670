#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>

namespace engine {

// Whole numbers read from data files. The JSON library's own get<int>()
// casts a stored float straight to the integer type, which is undefined
// behaviour when the value does not fit (1e10 into an int), and wraps a
// stored integer that is too large; every integer a data file can set goes
// through here instead, so a value out of range is named, not guessed.
template <typename T> std::optional<T> WholeNumber(const nlohmann::json& j) {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    using Limits = std::numeric_limits<T>;
    if (j.is_number_float()) {
        const double v = j.get<double>();
        // Bounds as doubles: the lowest is a power of two (exact), and one past
        // the highest is too, so `v < above` holds exactly for every v that fits.
        const double lowest = static_cast<double>(Limits::lowest());
        const double above = std::ldexp(1.0, Limits::digits);
        if (!(std::trunc(v) == v && v >= lowest && v < above))
            return std::nullopt;
        return static_cast<T>(v);
    }
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(Limits::max()))
            return std::nullopt;
        return static_cast<T>(v);
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if constexpr (std::is_signed_v<T>) {
            if (v < static_cast<std::int64_t>(Limits::lowest()) ||
                v > static_cast<std::int64_t>(Limits::max()))
                return std::nullopt;
        } else if (v < 0 || static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(Limits::max())) {
            return std::nullopt;
        }
        return static_cast<T>(v);
    }
    return std::nullopt;
}

// "a whole number from -2147483648 to 2147483647": what WholeNumber<T> accepts, for messages.
template <typename T> std::string WholeNumberRange() {
    return "a whole number from " + std::to_string(std::numeric_limits<T>::lowest()) + " to " +
           std::to_string(std::numeric_limits<T>::max());
}

} // namespace engine

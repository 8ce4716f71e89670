#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// One enumerator and the name under which it is stored, logged and authored.
template <typename E> struct EnumEntry {
    E value;
    std::string_view name;
};

// The one table of names of an enumeration. Specialise it next to the enum:
//
//   template <> struct engine::EnumTable<game::ChunkType> {
//       static constexpr engine::EnumEntry<game::ChunkType> entries[] = {
//           {game::ChunkType::Toothpaste, "Toothpaste"}, ...};
//   };
//
// Names the game stores, logs or reads from assets come from these tables only.
template <typename E> struct EnumTable;

template <typename E>
concept HasEnumTable = std::is_enum_v<E> && requires {
    { EnumTable<E>::entries[0].name } -> std::convertible_to<std::string_view>;
};

// The enumerator's name, or empty when the value has none.
template <HasEnumTable E> constexpr std::string_view EnumNameView(E value) {
    for (const auto& entry : EnumTable<E>::entries)
        if (entry.value == value)
            return entry.name;
    return {};
}

// The enumerator's name; a value without one gives its decimal digits.
template <HasEnumTable E> std::string EnumName(E value) {
    if (const std::string_view name = EnumNameView(value); !name.empty())
        return std::string(name);
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// The value of a name, exact and case-sensitive; decimal digits (as EnumName
// writes them for values without a name) are accepted too. Empty when unknown.
template <HasEnumTable E> std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& entry : EnumTable<E>::entries)
        if (entry.name == name)
            return entry.value;
    std::underlying_type_t<E> number{};
    const char* end = name.data() + name.size();
    const auto [ptr, ec] = std::from_chars(name.data(), end, number);
    if (!name.empty() && ec == std::errc() && ptr == end)
        return static_cast<E>(number);
    return std::nullopt;
}

} // namespace engine

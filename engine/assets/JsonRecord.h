#pragma once

#include "engine/assets/JsonNumber.h"

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// Checks for hand-written records inside template fields (clip keys, bursts,
// bindings). Failures are thrown as the JSON library's own error so that the
// template reader reports them with the file and field they came from.
struct JsonRecord {
    [[noreturn]] static void Fail(const nlohmann::json& j, const std::string& what) {
        throw nlohmann::json::other_error::create(501, what, &j);
    }

    // A whole number that fits T, or an error naming the range the value missed.
    template <typename T> static T Whole(const nlohmann::json& j) {
        const std::optional<T> value = WholeNumber<T>(j);
        if (!value)
            Fail(j, "expected " + WholeNumberRange<T>() + ", found " + j.dump());
        return *value;
    }
    // The whole number under `key` of an object, or `fallback` when the key is absent.
    template <typename T> static T Whole(const nlohmann::json& object, const char* key, T fallback) {
        const auto it = object.find(key);
        if (it == object.end())
            return fallback;
        const std::optional<T> value = WholeNumber<T>(*it);
        if (!value)
            Fail(*it,
                 std::string("\"") + key + "\" must be " + WholeNumberRange<T>() + ", found " + it->dump());
        return *value;
    }

    // Requires an object whose keys are all among `keys`.
    static void RequireObject(const nlohmann::json& j, std::initializer_list<const char*> keys) {
        if (!j.is_object())
            Fail(j, "expected an object");
        for (const auto& [key, value] : j.items()) {
            bool known = false;
            for (const char* k : keys)
                known = known || key == k;
            if (!known)
                Fail(j, "unknown key \"" + key + "\"");
        }
    }
};

} // namespace engine

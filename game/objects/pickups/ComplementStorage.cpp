/*
 * Supplies the praise words from one lazily created instance, filled from the asset or, failing
 * that, from the built-in list. References obtained through Instance() are valid only until
 * Forget() drops the instance; the next call to Instance() then loads afresh.
 */
#include "game/objects/pickups/ComplementStorage.h"

#include "engine/assets/Resources.h"

#include <memory>
#include <nlohmann/json.hpp>

namespace game {

namespace {
std::unique_ptr<ComplementStorage> g_instance;
} // namespace

// Each new instance copies this list into its own member, so edits to an instance never reach the
// defaults. "Super!" and "Impressive!" occur twice and so come up twice in a full shuffle.
const std::vector<std::string>& ComplementStorage::DefaultComplements() {
    static const std::vector<std::string> words{
        "Cool!",       "Awesome!",      "Marvelous!",   "Divine!",      "Super!",        "Great!",
        "Fantastic!",  "Amazing!",      "Spectacular!", "Excellent!",   "Perfect!",      "Well-done!",
        "Nice!",       "Wow!",          "Hell yeah!",   " Fantastic!",  "Terrific!",     "Tremendous!",
        "Wonderful!",  "Super-duper!",  "Masterly!",    "Outstanding!", "Impressive!",   "Magnificent!",
        "Phenomenal!", "Superior!",     "Top-notch!",   "Super!",       "Smashing!",     "Groovy!",
        "Hot!",        " Fascinating!", "Incredible!",  "Prodigious!",  "Unbelievable!", "Astonishing!",
        "Remarkable!", "Fabulous!",     "Beautiful!",   "Impressive!",  " Wondrous!",    "Yeah!",
        " Yoohoo!",    "Yeehaa!",       "Coolio!",
    };
    return words;
}

ComplementStorage& ComplementStorage::Instance() {
    if (!g_instance) {
        // The shared asset is read-only; the game works on its own copy.
        const auto loaded = engine::Resources::Load<ComplementStorage>(RESOURCE_PATH);
        g_instance =
            loaded ? std::make_unique<ComplementStorage>(*loaded) : std::make_unique<ComplementStorage>();
    }
    return *g_instance;
}

void ComplementStorage::Forget() {
    g_instance.reset();
}

void from_json(const nlohmann::json& json, ComplementStorage& storage) {
    // A present field replaces the whole list, and an empty array leaves no words at all. A value
    // of the wrong type makes the JSON library throw.
    if (json.contains("_allComplements"))
        storage._allComplements = json.at("_allComplements").get<std::vector<std::string>>();
}

} // namespace game

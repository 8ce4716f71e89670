/*
 * Supplies the parts of template field reading that need no template code: naming the place of a
 * field for messages, queueing references by path, and parsing colours. Failures go through Error,
 * which logs and returns false so that a reader can report and leave in one statement.
 */
#include "engine/assets/FieldCodec.h"

#include "engine/core/Log.h"

namespace engine {

std::string TemplatePlace(std::string_view source, const GameObject& object) {
    std::string path = object.name();
    // Climbs from the object to its root, putting each parent's name in front: Body under Root
    // gives "Root/Body".
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->GetGameObject().name() + "/" + path;
    return Resources::SourceOf(source) + ": object \"" + path + "\"";
}

std::string FieldReader::Where() const {
    if (source.empty() && !object)
        return where + elements;
    std::string place = object ? TemplatePlace(source, *object) : Resources::SourceOf(source);
    if (type.empty())
        place += std::string(", \"") + std::string(key) + "\"";
    else
        place += ", " + std::string(type) + "." + std::string(key);
    return place + elements;
}

bool FieldReader::Error(std::string_view problem) const {
    Log::ErrorF("{}: {}; the field keeps its default", Where(), problem);
    return false;
}

void FieldReader::Defer(const std::string& path, std::function<bool(GameObject*)> assign) const {
    // With no list to queue into, the path is dropped and the field stays null, as Read set it
    // before calling.
    if (!references)
        return;
    references->push_back({path, object, templateRoot, Where(), std::move(assign)});
}

namespace fields {

// Colours are [r, g, b] or [r, g, b, a] in [0, 1], or "#RRGGBB" / "#RRGGBBAA".
bool ReadColor(const nlohmann::json& j, Color& out, const FieldReader& r) {
    if (j.is_string()) {
        const std::string text = j.get<std::string>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
            return r.Error("expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\"");
        float channels[4] = {0, 0, 0, 1};
        // Each step reads the two digits after text[i]: "#FF8000" gives 255, 128 and 0, so about
        // (1, 0.502, 0). With seven characters i stops at 4, and alpha keeps its 1.
        for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
            int value = 0;
            for (std::size_t k = 1; k <= 2; ++k) {
                const char c = text[i + k];
                const int digit = c >= '0' && c <= '9'   ? c - '0'
                                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                         : -1;
                if (digit < 0)
                    return r.Error("expected hexadecimal digits in the colour");
                value = value * 16 + digit;
            }
            channels[i / 2] = static_cast<float>(value) / 255.0f;
        }
        out = Color(channels[0], channels[1], channels[2], channels[3]);
        return true;
    }
    // Read into a local so that a bad element halfway leaves the field untouched; three numbers
    // leave alpha at 1.
    Color value(0, 0, 0, 1);
    if (!ReadFloats<4>(j, &value.x, 3, r))
        return false;
    out = value;
    return true;
}

} // namespace fields
} // namespace engine

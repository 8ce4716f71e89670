/*
 * Turns JSON values into the field types declared in the header, reporting what does not fit with
 * a text saying where the field sits. A reader here checks the JSON type before converting, so a
 * mismatch ends in FieldReader::Error and a false result rather than an exception. Object
 * references are not resolved here: ReadPath hands the path to Defer, which queues it with a
 * callback for when the whole tree exists. The enumerator, asset and array helpers do the JSON
 * half of the work for the Read template, which finishes it with the field's own type.
 */
#include "engine/assets/FieldCodec.h"

#include "engine/assets/RequiredReference.h"
#include "engine/core/Log.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {

std::string TemplatePlace(std::string_view source, const GameObject& object) {
    return Resources::SourceOf(source) + ": object \"" + ObjectPath(object) + "\"";
}

std::string FieldReader::Where() const {
    // With neither a source nor an object there is nothing to compose, so the ready-made text
    // stands alone, followed by any element indices.
    if (source.empty() && !object)
        return where + elements;
    std::string place = object ? TemplatePlace(source, *object) : Resources::SourceOf(source);
    // An empty type marks one of the object's own keys, which is quoted, as in `, "name"`; a
    // component's field reads `, Wheel._speed` instead.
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
    // Without a list to queue on, the reference is dropped silently, and ReadPath still reports
    // success.
    if (!references)
        return;
    // Where() is put into words now, not when the reference is wired: the reader holds string
    // views and may be gone by then.
    references->push_back({path, object, templateRoot, Where(), std::move(assign)});
}

namespace fields {

namespace {
// Accepts minCount to N numbers and writes them one after another from `out`, so the caller passes
// the first of N adjacent floats. Entries beyond the array's length are left as they were, which
// lets a caller preset optional ones.
template <int N> bool ReadFloats(const nlohmann::json& j, float* out, int minCount, const FieldReader& r) {
    if (!j.is_array() || static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > N)
        return r.Error(minCount == N ? "expected an array of " + std::to_string(N) + " numbers"
                                     : "expected an array of " + std::to_string(minCount) + " to " +
                                           std::to_string(N) + " numbers");
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number())
            return r.Error("expected numbers in the array");
        out[i] = j[i].get<float>();
    }
    return true;
}
} // namespace

bool ReadValue(const nlohmann::json& j, bool& out, const FieldReader& r) {
    if (!j.is_boolean())
        return r.Error("expected true or false");
    out = j.get<bool>();
    return true;
}

bool ReadValue(const nlohmann::json& j, std::string& out, const FieldReader& r) {
    if (!j.is_string())
        return r.Error("expected a string");
    out = j.get<std::string>();
    return true;
}

bool ReadValue(const nlohmann::json& j, Vec2& out, const FieldReader& r) {
    return ReadFloats<2>(j, &out.x, 2, r);
}

bool ReadValue(const nlohmann::json& j, Vec3& out, const FieldReader& r) {
    return ReadFloats<3>(j, &out.x, 3, r);
}

bool ReadValue(const nlohmann::json& j, Quat& out, const FieldReader& r) {
    // Read into a local first, since the file holds three Euler angles and the field a quaternion;
    // `out` changes only once all three have been read.
    Vec3 degrees(0);
    if (!ReadFloats<3>(j, &degrees.x, 3, r))
        return false;
    out = math::Euler(degrees);
    return true;
}

template <typename M> bool ReadNumber(const nlohmann::json& j, M& out, const FieldReader& r) {
    if constexpr (std::is_integral_v<M>) {
        // A number written with a fraction part passes if it is whole: 7.0 is taken as 7, while
        // 7.5 is refused.
        if (!j.is_number() || (j.is_number_float() && std::trunc(j.get<double>()) != j.get<double>()))
            return r.Error("expected a whole number");
        const double v = j.get<double>();
        // Tested before converting, as the conversion would wrap: for an unsigned char, 300 would
        // become 44 and -1 would become 255.
        if (v < static_cast<double>(std::numeric_limits<M>::min()) ||
            v > static_cast<double>(std::numeric_limits<M>::max()))
            return r.Error("number out of range");
        // A number in integer form is fetched directly instead of through `v`, because a double
        // holds whole numbers exactly only up to 2^53 and would round larger 64-bit ones.
        out = j.is_number_float() ? static_cast<M>(v) : j.get<M>();
    } else {
        if (!j.is_number())
            return r.Error("expected a number");
        out = j.get<M>();
    }
    return true;
}

// ReadNumber is defined only in this file, so each type a field may have needs its instantiation
// here, or linking fails. There is none for bool, which Read sends to ReadValue.
template bool ReadNumber(const nlohmann::json&, char&, const FieldReader&);
template bool ReadNumber(const nlohmann::json&, signed char&, const FieldReader&);
template bool ReadNumber(const nlohmann::json&, unsigned char&, const FieldReader&);
template bool ReadNumber(const nlohmann::json&, short&, const FieldReader&);
template bool ReadNumber(const nlohmann::json&, unsigned short&, const FieldReader&);
template bool ReadNumber(const nlohmann::json&, int&, const FieldReader&);
template bool ReadNumber(const nlohmann::json&, unsigned&, const FieldReader&);
template bool ReadNumber(const nlohmann::json&, long&, const FieldReader&);
template bool ReadNumber(const nlohmann::json&, unsigned long&, const FieldReader&);
template bool ReadNumber(const nlohmann::json&, long long&, const FieldReader&);
template bool ReadNumber(const nlohmann::json&, unsigned long long&, const FieldReader&);
template bool ReadNumber(const nlohmann::json&, float&, const FieldReader&);
template bool ReadNumber(const nlohmann::json&, double&, const FieldReader&);

bool ReadEnumerator(const nlohmann::json& j, long long& number, std::string& name, const FieldReader& r) {
    name.clear();
    // Stricter than ReadNumber: 2 is accepted, but 2.0 is not an integer to the JSON library and
    // falls through to the error below.
    if (j.is_number_integer()) {
        number = j.get<long long>();
        return true;
    }
    if (!j.is_string())
        return r.Error("expected the name of an enumerator");
    name = j.get<std::string>();
    // An empty name has to be refused here, because Read takes an empty `name` to mean that
    // `number` holds the value.
    if (name.empty())
        return r.Error("unknown enumerator \"\"");
    return true;
}

bool ReadPath(const nlohmann::json& j, const FieldReader& r, std::function<bool(GameObject*)> assign) {
    if (j.is_null())
        return true;
    if (!j.is_string())
        return r.Error("expected the path of an object");
    // The callbacks that Read passes hold a reference to the field itself, so the field must stay
    // at the same address until they are called.
    r.Defer(j.get<std::string>(), std::move(assign));
    return true;
}

bool ReadAssetPath(const nlohmann::json& j, std::string& path, const FieldReader& r) {
    path.clear();
    if (j.is_null())
        return true;
    if (!j.is_string())
        return r.Error("expected a resource path");
    path = j.get<std::string>();
    // Read takes an empty path for null and leaves the asset unset without a message, so an empty
    // string must fail here to be reported.
    if (path.empty())
        return r.Error("asset \"\" is missing or unreadable");
    return true;
}

bool ReadArray(const nlohmann::json& j, std::size_t& count, const FieldReader& r) {
    if (!j.is_array())
        return r.Error("expected an array");
    count = j.size();
    return true;
}

const nlohmann::json& Element(const nlohmann::json& j, std::size_t i) {
    return j[i];
}

FieldReader ElementReader(const FieldReader& r, std::size_t i) {
    FieldReader element = r;
    // Appending lets nested arrays build up their indices, such as "[1][2]".
    element.elements += "[" + std::to_string(i) + "]";
    return element;
}

bool ReadRecord(const nlohmann::json& j, const FieldReader& r,
                const std::function<void(const nlohmann::json&)>& convert) {
    // Only the JSON library's exceptions become a logged error; anything else a from_json throws
    // passes on to the caller.
    try {
        convert(j);
    } catch (const nlohmann::json::exception& e) {
        return r.Error(e.what());
    }
    return true;
}

// Colours are [r, g, b] or [r, g, b, a] in [0, 1], or "#RRGGBB" / "#RRGGBBAA".
bool ReadValue(const nlohmann::json& j, Color& out, const FieldReader& r) {
    if (j.is_string()) {
        const std::string text = j.get<std::string>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
            return r.Error("expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\"");
        // Alpha starts at 1, so the six-digit form gives an opaque colour.
        float channels[4] = {0, 0, 0, 1};
        // `i` stands just before a pair of digits and i / 2 is its channel. In "#FF8000", i = 2
        // reads '8' and '0', giving 8 * 16 + 0 = 128, so channel 1 becomes 128 / 255, about 0.502.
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
    // The preset alpha of 1 survives when the array has only three numbers.
    Color value(0, 0, 0, 1);
    if (!ReadFloats<4>(j, &value.x, 3, r))
        return false;
    out = value;
    return true;
}

} // namespace fields
} // namespace engine

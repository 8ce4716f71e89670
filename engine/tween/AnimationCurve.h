#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

// A curve given as data: keys of (time, value) with an incoming and an
// outgoing tangent each, evaluated as cubic Hermite segments between
// neighbouring keys. Designers use it where no standard ease fits (a pop that
// overshoots twice, say); a tween can take it in place of an Ease. Outside its
// keys the curve holds the value of the nearest end key.
class AnimationCurve {
public:
    // One key of the curve; tangents are slopes (value per unit of time).
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };

    AnimationCurve() = default;
    // A curve through these keys, in any order.
    AnimationCurve(std::initializer_list<Key> keys);
    explicit AnimationCurve(std::vector<Key> keys);

    // Adds a key, keeping the keys sorted by time; returns its index.
    int AddKey(const Key& key);
    // Adds a key with flat tangents.
    int AddKey(float time, float value) { return AddKey(Key{time, value, 0, 0}); }
    // The keys, sorted by time.
    const std::vector<Key>& keys() const { return _keys; }
    // Number of keys.
    int length() const { return static_cast<int>(_keys.size()); }

    // The value of the curve at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;

    // Replaces the keys by a copy of another curve's, reusing this curve's storage.
    void CopyFrom(const AnimationCurve& other);

private:
    void Sort();

    std::vector<Key> _keys;
};

} // namespace engine

#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine {

// The waypoints of a shake or a punch: offsets from the value the tween read
// when it started, each reached at the end of its own segment. A path is
// built once when its tween is made and lives in the tween's pool slot, so
// its storage is reused by later shakes. The last waypoint is always the
// zero offset, which is why every shake and punch ends at its start.
class ShakePath {
public:
    // Room for the waypoints of every shake the game plays (vibrato times
    // duration stays well below it), made with the pool slot so that building
    // a path during play allocates nothing; a longer path still grows.
    static constexpr std::size_t RESERVED_WAYPOINTS = 48;

    ShakePath();

    // A shake: N = max(2, trunc(vibrato * duration)) waypoints in random
    // directions (randomness in degrees), each axis limited by that axis of
    // `strength`; with fade-out the segments lengthen and the offsets shrink
    // towards the end. Draws from the shared random generator.
    void BuildShake(float duration, const Vec3& strength, int vibrato, float randomness, bool fadeOut);
    // A punch: springs along `punch` and back, N waypoints as for a shake,
    // the backswings scaled by `elasticity` (clamped to [0, 1]); every
    // segment eases OutQuad.
    void BuildPunch(const Vec3& punch, float duration, int vibrato, float elasticity);

    // The offset at `time` seconds into the path (clamped to the path).
    Vec3 OffsetAt(float time) const;

    // Number of waypoints, the final zero offset included.
    int waypointCount() const { return static_cast<int>(_points.size()); }
    // Offset of waypoint i.
    const Vec3& waypoint(int i) const { return _points[static_cast<std::size_t>(i)]; }
    // Duration of segment i, which ends at waypoint i.
    float segmentDuration(int i) const;
    // Seconds of the whole path.
    float duration() const { return _ends.empty() ? 0.0f : _ends.back(); }

private:
    static int WaypointCount(float duration, int vibrato);
    // Segment i lasts duration * (i + 1) / (N (N + 1) / 2).
    void SetFadingSegments(float duration);

    std::vector<Vec3> _points;
    std::vector<float> _ends; // end time of each segment
    bool _easeSegments = false;
};

} // namespace engine

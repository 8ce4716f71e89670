#pragma once

#include "game/bot/TrackView.h"

#include <random>
#include <unordered_map>

namespace game {

// The bot's judgement while a level is played: from what it sees each frame
// it picks a speed to roll at and the finger travel that gets there. It
// cruises towards the finish, and before a hazard it checks whether it can
// clear it while it stays harmless: a traffic light's phases are timed by
// watching it change; when the light will be red on arrival, it brakes to a
// stop before the plate and waits for green; a ramp over spikes is taken at
// full speed. Now and then it misjudges a hazard (rolls on into a red light,
// comes at a ramp too slowly), as players do; less often on retries.
class BotDriver {
public:
    explicit BotDriver(std::uint64_t seed);

    // Forgets what it knew of the hazards of the last attempt.
    void BeginAttempt(int attemptNumber);
    // The push for this frame (positive forwards, negative braking), as
    // finger travel on the reference screen per 1/60 s, given the view of
    // the track at game time `now`.
    float Steer(const TrackView& view, float now, float deltaTime);

    // Seconds of play in which the wheel has made no headway while nothing held it back.
    float StalledSeconds() const { return _stalled; }

private:
    struct LightWatch {
        bool red = true;
        bool seenChange = false;
        float changedAt = 0;
        // The track its plate has covered in every pose seen so far.
        float xMin = 0;
        float xMax = 0;
    };
    // Speed the wheel should have now.
    float TargetSpeed(const TrackView& view, float now);
    // Whether the wheel, going on at crossing speed, clears the hazard while it stays harmless.
    bool CanClear(const Hazard& hazard, const TrackView& view, float now);
    // The hazard's stretch of track, widened for a light to every pose its plate was seen in.
    Hazard Zone(const Hazard& hazard) const;
    void WatchLights(const TrackView& view, float now);
    void LearnAcceleration(const TrackView& view, float deltaTime);
    // Seconds to roll `distance` from `speed`, speeding up to the crossing speed.
    float TimeToRoll(float distance, float speed) const;
    bool Misjudges();
    // Whether the bot misjudges the hazard at `place` this attempt (decided once per hazard).
    bool Judge(float place);

    std::mt19937_64 _random;
    int _attempt = 1;
    std::unordered_map<const TrafficLift*, LightWatch> _lights;
    std::unordered_map<long, bool> _judged; // hazards already judged (by position), and whether misjudged
    float _phase = 2.0f;                    // learnt length of a light's phase
    float _accel = 6.0f;                    // learnt acceleration of a full forwards stroke
    float _lastSpeed = 0;
    float _lastPush = 0;
    float _lastX = 0;
    float _stalled = 0;
};

} // namespace game

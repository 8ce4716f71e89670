#pragma once

#include <string>

namespace game {

class BotMoments;
class Crush;
struct TrackView;

// The sights of the road worth a picture in a bot's screenshot run: each
// kind of object just before the wheel reaches it and just after its crush,
// a spiked tramline safe ahead of the wheel and armed under it, and a traffic
// light red while the wheel waits at it and green as the wheel goes. Each is
// asked of BotMoments once a run ("crush-Coke-before", "spikes-armed",
// "light-green", ...). Owned by the AutoPlayer; it looks only while the run
// saves pictures.
class BotSights {
public:
    // Looks along the road ahead of the wheel this frame.
    void Look(const TrackView& view, float now, BotMoments& moments) const;
    // An object was crushed: its kind's "after" picture, once it has squashed.
    void Crushed(const Crush& crush, float now, BotMoments& moments) const;

private:
    static std::string KindOf(const Crush& crush);
};

} // namespace game

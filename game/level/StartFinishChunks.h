#pragma once

namespace engine {
class Transform;
}

namespace game {

class Wheel;

// The ends of a freshly laid level and its wheel, announced once the run has
// been laid: the wheel's spawn point on the start chunk, the finish chunk's
// root and the wheel. Non-owning; valid until the next level is laid.
struct StartFinishChunks {
    engine::Transform* Start = nullptr;
    engine::Transform* Finish = nullptr;
    game::Wheel* Wheel = nullptr;

    StartFinishChunks(engine::Transform* start, engine::Transform* finish, game::Wheel* wheel)
        : Start(start), Finish(finish), Wheel(wheel) {}
};

} // namespace game

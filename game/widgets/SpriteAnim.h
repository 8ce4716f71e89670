#pragma once

#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace engine {
template <typename T> class TypeBuilder;
class Image;
class Sprite;
} // namespace engine

namespace game {

// A frame-by-frame picture: while playing it shows its frames in turn on the
// image of its own object, each for `wait_time`, holding the first frame for
// at least `delay_time`.
class SpriteAnim : public engine::Component {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<SpriteAnim>& type);
    void Start() override;
    void Update() override;

    // Plays from where it was, showing frame 0 now.
    void Play();
    // Stops, showing frame 0.
    void Stop();

    // Scene data.
    std::vector<std::shared_ptr<const engine::Sprite>> sprites;
    float wait_time = 0.1f;
    float delay_time = 0;
    bool play = false;
    bool radom = false;

    // The index of the next frame to show.
    int NextFrame() const { return number; }

private:
    void ShowFrame(int index);
    void Advance();

    engine::Image* spriteRenderer = nullptr;
    float timer = 0;
    float timerDelay = 0;
    int number = 0;
};

} // namespace game

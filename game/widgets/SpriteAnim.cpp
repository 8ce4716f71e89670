/*
 * Steps a list of sprites through the object's Image, with number naming the frame to show next,
 * not the one on screen. Start shows one frame and moves number on; Update repeats that pair
 * whenever its timers allow. Play and Stop switch the play flag and show frame 0 but leave number
 * and the timers alone.
 */
#include "game/widgets/SpriteAnim.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace game {
namespace {

// With no extra hold the first frame is never waited for.
constexpr float NO_DELAY = 100;

} // namespace

void SpriteAnim::Start() {
    // A picture without frames has nothing to show or count through.
    if (sprites.empty())
        return;
    if (radom)
        number = engine::Random::Range(0, static_cast<int>(sprites.size()));
    ShowFrame(number);
    Advance();
}

void SpriteAnim::Update() {
    if (!play || sprites.empty())
        return;
    const float dt = engine::Time::deltaTime();
    timer += dt;
    if (delay_time > 0)
        timerDelay += dt;
    else
        timerDelay = NO_DELAY;
    // Showing frame 0 clears timerDelay, so with wait_time 0.1 and delay_time 1 frame 0 stays for
    // about 1 s and later frames about 0.1 s.
    if (timerDelay >= delay_time && timer >= wait_time) {
        timer = 0;
        ShowFrame(number);
        if (number == 0)
            timerDelay = 0;
        Advance();
    }
}

void SpriteAnim::Play() {
    play = true;
    ShowFrame(0);
}

void SpriteAnim::Stop() {
    play = false;
    ShowFrame(0);
}

void SpriteAnim::ShowFrame(int index) {
    if (!spriteRenderer)
        spriteRenderer = GetComponent<engine::Image>();
    if (spriteRenderer && index >= 0 && index < static_cast<int>(sprites.size()))
        spriteRenderer->SetSprite(sprites[static_cast<std::size_t>(index)]);
}

void SpriteAnim::Advance() {
    // Callers must rule out an empty list first, since the remainder would divide by zero.
    number = (number + 1) % static_cast<int>(sprites.size());
}

void SpriteAnim::Describe(engine::TypeBuilder<SpriteAnim>& type) {
    type.Field("sprites", &SpriteAnim::sprites)
        .Field("wait_time", &SpriteAnim::wait_time)
        .Field("delay_time", &SpriteAnim::delay_time)
        .Field("play", &SpriteAnim::play)
        .Field("radom", &SpriteAnim::radom);
}

} // namespace game

#pragma once

#include "engine/core/Event.h"
#include "engine/routine/Routines.h"
#include "engine/scene/Component.h"
#include "engine/tween/AnimationCurve.h"

#include <string>
#include <vector>

namespace engine {
class Text;
template <typename T> class TypeBuilder;
} // namespace engine

namespace game {

class Crush;

// The praise label: pops a short word of praise ("COOL!", "AWESOME!") with a
// scale animation, drawing the words in shuffled order without repeats until
// all have been shown. Unless told otherwise it pops on a streak of crushes:
// `_streakCrushes` objects crushed, each within `_streakSeconds` of the one
// before, so the praise lands on the player's best moments and not on every
// can. Each word is drawn at the authored size or smaller, so that even at
// the pop's overshoot it stays inside the label's rectangle. The sizes are
// measured ahead, when the label is made, for every word and the label's own
// text, and again only when the label's room or the canvas's scale has
// changed: measuring runs the font library, which a frame of play must not.
class ComplementItems : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<ComplementItems>& type);

    // Pops the label with the next word; does nothing while a pop is running.
    void NextCompliment();

    const std::vector<std::string>& Words() const { return _allComplements; }
    const std::vector<int>& RandBuffer() const { return RandBuff; }
    bool IsPopping() const { return _pop.IsRunning(); }
    void SetLabel(engine::Text* text) { _text = text; }
    void SetPraiseOnCrush(bool praise) { _praiseOnCrush = praise; }
    // The largest scale the pop reaches (its curve's peak).
    float PeakScale() const { return _peakScale; }

    std::vector<int> RandBuff;
    std::vector<int> RandTemp;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // A text the label shows and the size that fits it.
    struct FittedSize {
        std::string text;
        float fontSize = 0;
    };

    engine::Routine Pop();
    void OnAnyCrushed(Crush& crushed);
    // Sizes the label's word so that, at the pop's peak, it fits the rectangle.
    void FitWord();
    // The label's room and its canvas's scale, which the fitted sizes depend on.
    bool Room(float& room, float& scale) const;
    // Fits every word and the label's own text for the current room and scale.
    void MeasureWords();
    // The size that fits the label's current text in `room` (runs the font library).
    float MeasureFit(float room) const;

    engine::Text* _text = nullptr;
    std::vector<std::string> _allComplements;
    engine::AnimationCurve _bounceTextCurve{
        {0, 0, 0, 6}, {0.35f, 1.25f, 0, 0}, {0.6f, 0.95f, 0, 0}, {0.8f, 1.0f, 0, 0}, {1, 1, 0, 0}};
    float _bounceTextTime = 0.3f;
    bool _praiseOnCrush = true;
    int _streakCrushes = 4;
    float _streakSeconds = 0.6f;
    int _streak = 0;
    float _lastCrushTime = 0;
    float _authoredFontSize = 0;
    float _peakScale = 1;
    std::vector<FittedSize> _fitted;
    float _fittedRoom = -1;
    float _fittedScale = 0;
    engine::RoutineHandle _pop;
    engine::ScopedConnection _crushed;
};

} // namespace game

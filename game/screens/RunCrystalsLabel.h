#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Graphic;
class Text;
template <typename T> class TypeBuilder;
} // namespace engine

namespace game {

// The game page's count of the crystals the run has picked up on an ordinary
// level ("+12" under the balance), live as the wheel rolls over them, as the
// bonus level's panel counts its own. It only shows them: they are banked
// when the level is left, as before. Hidden while the run has none and on
// bonus levels, whose panel counts them instead.
class RunCrystalsLabel : public engine::Component {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<RunCrystalsLabel>& type);

    // The label, and the plate behind it, shown and hidden with it (scene data).
    engine::Text* _text = nullptr;
    engine::Graphic* _back = nullptr;

protected:
    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();

    // What the label shows now: the count, or -1 while hidden.
    int _shown = 0;
};

} // namespace game

#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "game/pool/IPoolable.h"
#include "game/screens/PageState.h"

#include <functional>

namespace engine {
template <typename T> class TypeBuilder;
class Canvas;
class CanvasGroup;
class Image;
class Routine;
} // namespace engine

namespace game {

// Base of every full-screen page: a canvas of its own that is enabled while the
// page is open, an Open operation that plays the page's show sequence, and a
// close animation that ends in Close. Pages live in the game scene for the whole
// run; the page manager registers them when it starts and is the only one that
// opens them (through PageManager::Open<T>()).
class BasePage : public engine::Component, public IPoolable {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<BasePage>& type);
    // Run by Close after the canvas is hidden. The page manager sets it before
    // every close it requests; it is not cleared after use.
    std::function<void()> OnCompliteCloseAnimation;

    // Finds the page's canvas and applies the stored state once more: a page
    // stored as Close plays its close animation and ends hidden.
    virtual void Init();
    // The page's own show sequence; called right after the state became Open.
    virtual void Open() = 0;

    PageState GetPageState() const { return _pageState; }
    // Close starts the close animation; Open enables the canvas. Nothing else.
    void SetPageState(PageState state);

    engine::Canvas* canvas() const { return _canvas; }

protected:
    // Default: closes at once. Pages override it with an animation that ends in Close().
    virtual void CloseAnimation();
    // Hides the canvas, then runs OnCompliteCloseAnimation. Overrides clean up
    // first and end by calling this.
    virtual void Close();

    // A fresh sequence for the page's close animation. A close asked for again
    // while one runs starts over: the running sequence is killed first, so the
    // page reaches Close once and the page after it opens once (two sequences
    // would each end in Close and open that page twice, its intro restarting
    // under the player's finger).
    engine::Sequence& RestartCloseSequence();
    // The close that several pages share: after `pause`, the interface group
    // fades out and the page closes, while the backdrop clears beside it.
    // Without a group the page closes once the fade's time has passed.
    void FadeOutAndClose(engine::CanvasGroup* ui, engine::Image* back, float pause = 0);
    // A control that shows up late (a "no thanks"): after `delay` seconds it is
    // activated transparent and fades in over `fade` seconds; a button on it
    // takes taps once the fade is done. Run it as a routine of the page, so it
    // stops when the page stops it or dies.
    engine::Routine ShowLater(engine::CanvasGroup* control, float delay, float fade);

    PageState _pageState = PageState::Open;
    engine::Canvas* _canvas = nullptr;

private:
    engine::Sequence _closeSequence;
};

} // namespace game

#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/EnumTable.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

class RectTransform;

// How a screen canvas scales its reference resolution to the screen.
enum class CanvasScaleMode {
    // The whole reference area fits: the canvas grows along the screen's
    // longer side, so a portrait layout stays whole, centred and readable
    // on any shape of window.
    Expand,
    // Blends between fitting the width (match 0) and the height (match 1).
    MatchWidthOrHeight,
    // The reference area covers the screen; parts may fall outside.
    Shrink,
};

// The root of a piece of interface drawn on top of the 3D view. A canvas
// with no canvas above it (plain objects above do not count) is a screen
// canvas: it lays its rectangle over the whole
// screen, one canvas unit being `scaleFactor()` pixels, so world positions of
// its elements are screen pixels (the same pixels as pointer positions). A
// canvas inside another canvas only matters with `overrideSorting`: it then
// draws its subtree at its own sorting order.
//
// Canvases draw in ascending `sortingOrder` (ties: the order they were
// enabled); inside a canvas, elements draw in hierarchy order, parents before
// children. A disabled canvas draws nothing and receives no pointer events.
class Canvas : public Component {
public:
    Canvas();
    ~Canvas() override;

    int sortingOrder = 0;
    bool overrideSorting = false;
    Vec2 referenceResolution{1080, 1920};
    CanvasScaleMode scaleMode = CanvasScaleMode::Expand;
    float matchWidthOrHeight = 0.5f;

    // Pixels per canvas unit (a nested canvas reports its root's).
    float scaleFactor() const;
    // Pixels per canvas unit of a screen canvas with `reference` and `mode`
    // (and `match`, for MatchWidthOrHeight) on a screen of `screen` pixels.
    static float ScaleFactorFor(const Vec2& screen, const Vec2& reference, CanvasScaleMode mode,
                                float match = 0.5f);
    // Size of a screen canvas in canvas units.
    Vec2 size() const { return _size; }
    // True for a canvas with no canvas above it.
    bool isRootCanvas() const;
    // The nearest canvas above this one, or null.
    Canvas* ParentCanvas() const;
    // The canvas that decides where this one draws: itself when it is a root
    // or overrides sorting, else the nearest such canvas above it.
    Canvas* SortingCanvas();
    // The screen canvas this one belongs to (itself when it is one).
    Canvas* RootCanvas();

    // Fits a screen canvas to the current screen size (the interface does it
    // every frame before layout, pointer events and drawing).
    void FitToScreen();

    // Every enabled canvas on an active object, in the order they were enabled.
    static const std::vector<Canvas*>& All();
    // Order of enabling, for stable sorting.
    std::uint64_t serial() const { return _serial; }

    static void Describe(TypeBuilder<Canvas>& b);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float _scaleFactor = 1;
    Vec2 _size{1080, 1920};
    std::uint64_t _serial = 0;
};

template <> struct EnumTable<CanvasScaleMode> {
    static constexpr EnumEntry<CanvasScaleMode> entries[] = {
        {CanvasScaleMode::Expand, "Expand"},
        {CanvasScaleMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
        {CanvasScaleMode::Shrink, "Shrink"}};
};

} // namespace engine

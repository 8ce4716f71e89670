#pragma once

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

#include <vector>

namespace engine {

class Graphic;

// One element of the interface as this frame sees it, in drawing order.
struct UiElement {
    Graphic* graphic = nullptr;
    // Product of the canvas groups above.
    float alpha = 1;
    // No canvas group above forbids interaction, and the element has taken
    // pointers for UiSystem::SETTLE_SECONDS: a control that appears under a
    // finger (a page opening where another one closed) does not take the tap
    // that was meant for what stood there.
    bool interactable = true;
    // No canvas group above lets pointers through.
    bool blocksRaycasts = true;
    float canvasScale = 1;
};

// Runs the interface: every frame it fits screen canvases to the screen,
// settles the layout, delivers pointer events (in the input phase, right
// after input is sampled) and produces the interface's quads for the
// renderer. Static; started by the first canvas or graphic that is enabled,
// stopped by a reset.
class UiSystem {
public:
    // Unscaled seconds a newly shown control stops the pointer before it
    // hears it: about the time a tap takes.
    static constexpr float SETTLE_SECONDS = 0.3f;

    static void EnsureRunning();
    // The enabled elements of enabled canvases on active objects, back to front.
    static const std::vector<UiElement>& Elements();
    // Rebuilds Elements() from the scene now.
    static void Refresh();
    // Appends this frame's interface quads (the renderer calls it).
    static void Produce(OverlayList& out);
    // The walk's lists keep room for every graphic and canvas alive, so a
    // page opening in the middle of play never grows them: graphics and
    // canvases report their number as they are made (the world grows then anyway).
    static void RoomForGraphics(std::size_t alive);
    static void RoomForCanvases(std::size_t alive);
};

} // namespace engine

#pragma once

#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class GameObject;
class Graphic;

// Delivers the pointer to the interface: each frame (right after input is
// sampled) every touch of engine::Input is hit-tested against the elements
// of the enabled canvases, topmost first (canvas sorting order, then
// hierarchy order), and the handlers of the hit control hear down, up,
// click, exit, enter and drags as described in PointerEvents.h. Elements that
// are hidden by a canvas group (alpha 0), in a group that blocks no
// raycasts, or not raycast targets are passed through; a hit element inside
// a non-interactable group stops the pointer but hears nothing.
//
// Static; a reset forgets every pointer. Handlers may destroy or deactivate
// anything, the event system included in their reach: it re-checks what it
// holds before every delivery.
class EventSystem {
public:
    // Processes this frame's touches (the input phase calls it).
    static void Process();
    // The topmost element under a screen point, or null. `interactable` tells
    // whether its handlers may hear the pointer.
    static Graphic* Raycast(const Vec2& screen, bool* interactable = nullptr);
    // True when a pointer is over an element of the interface (the game uses
    // it to ignore swipes that start on controls).
    static bool IsPointerOverUi(const Vec2& screen);
    // Pixels a pressed pointer must move before a drag starts.
    static float dragThreshold();
    static void SetDragThreshold(float pixels);
    // The first object from `object` up through its parents with an enabled
    // component implementing T, or null.
    template <typename T> static GameObject* HandlerOf(GameObject* object);
};

} // namespace engine

#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;

// What a pointer handler is told about the pointer (a finger, or the mouse
// as its emulated touch). Positions are screen pixels, y up.
struct PointerEventData {
    int pointerId = -1;
    Vec2 position{0};
    // Movement since the previous frame.
    Vec2 delta{0};
    Vec2 pressPosition{0};
    // The object that received the press (null once a drag took it over).
    Ref<GameObject> pointerPress;
    // The object under the pointer whose handlers were told it entered.
    Ref<GameObject> pointerEnter;
    // The object being dragged (a drag handler), if any.
    Ref<GameObject> pointerDrag;
    bool dragging = false;
    // Still a candidate for a click: pressed here and not turned into a drag.
    bool eligibleForClick = false;
};

// Interfaces that interface components implement to hear the pointer. The
// event system delivers each event to the first object, from the one hit up
// through its parents, that has an enabled component implementing it, and
// to every such component of that object.
//
// A press delivers down; moving off the control delivers exit (and moving
// back on, enter); lifting the finger delivers up, then click when it was
// lifted over the control that got the down (and no drag took the press
// over), then exit, since a lifted finger is over nothing. So a tap gives
// down, up, click, exit, and a press dragged off gives down, exit, up.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};

// Drags start once the pointer has moved `EventSystem::dragThreshold()`
// pixels from where it was pressed; a drag that starts on another object than
// the pressed one cancels the press (up, no click).
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

} // namespace engine

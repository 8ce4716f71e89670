#include "engine/ui/EventSystem.h"

#include "engine/core/Reset.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

#include <vector>

namespace engine {
namespace {
constexpr float DEFAULT_DRAG_THRESHOLD = 10.0f;

struct Pointer {
    int fingerId = -1;
    PointerEventData data;
};

// Room for a hand's worth of pointers, so the first touches of a run do not grow the list.
constexpr std::size_t POINTER_ROOM = 10;

struct State {
    std::vector<Pointer> pointers;
    float dragThreshold = DEFAULT_DRAG_THRESHOLD;

    State() { pointers.reserve(POINTER_ROOM); }
};

State& S() {
    static State state;
    return state;
}

const ResetHook RESET{[] { S() = State{}; }};

// Calls `f` on every enabled component of the object that implements T.
template <typename T, typename F> bool Execute(GameObject* object, F&& f) {
    if (!object || !object->activeInHierarchy())
        return false;
    bool any = false;
    // A handler may add components; walk by index and re-check each.
    for (std::size_t i = 0; i < object->components().size(); ++i) {
        Component* c = object->components()[i].get();
        if (auto* handler = dynamic_cast<T*>(c); handler && !c->IsDestroyed() && c->isActiveAndEnabled()) {
            Ref<Component> alive(c);
            f(*handler);
            any = true;
            if (!alive || !object->activeInHierarchy())
                break;
        }
    }
    return any;
}

bool IsChildOrSelf(GameObject* child, GameObject* ancestor) {
    return child && ancestor && (child == ancestor || child->transform().IsChildOf(ancestor->transform()));
}

// Tells the old hovered chain it was left and the new one it was entered,
// skipping the objects both share.
void ChangeEnter(PointerEventData& data, GameObject* now) {
    GameObject* before = data.pointerEnter.Get();
    if (before == now)
        return;
    // The deepest common ancestor hears neither.
    GameObject* common = nullptr;
    for (Transform* t = now ? &now->transform() : nullptr; t; t = t->parent())
        if (IsChildOrSelf(before, &t->GetGameObject())) {
            common = &t->GetGameObject();
            break;
        }
    for (Transform* t = before ? &before->transform() : nullptr; t; t = t->parent()) {
        GameObject* o = &t->GetGameObject();
        if (o == common)
            break;
        Ref<GameObject> keep(o);
        Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
        if (!keep)
            break;
    }
    data.pointerEnter = Ref<GameObject>(now);
    for (Transform* t = now ? &now->transform() : nullptr; t; t = t->parent()) {
        GameObject* o = &t->GetGameObject();
        if (o == common)
            break;
        Ref<GameObject> keep(o);
        Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
        if (!keep)
            break;
    }
}

// The walk over the element list as the last refresh left it: only valid
// while nothing was destroyed since, as inside Process.
Graphic* TopmostAt(const Vec2& screen, bool* interactable) {
    const auto& elements = UiSystem::Elements();
    for (std::size_t i = elements.size(); i-- > 0;) {
        const UiElement& e = elements[i];
        if (!e.graphic->raycastTarget || !e.blocksRaycasts || e.alpha <= 0.0f)
            continue;
        if (e.graphic->IsDestroyed() || !e.graphic->isActiveAndEnabled())
            continue;
        if (!e.graphic->Raycast(screen))
            continue;
        if (interactable)
            *interactable = e.interactable;
        return e.graphic;
    }
    if (interactable)
        *interactable = false;
    return nullptr;
}

GameObject* HitObject(const Vec2& position) {
    bool interactable = false;
    Graphic* g = TopmostAt(position, &interactable);
    return g && interactable ? &g->GetGameObject() : nullptr;
}

void Press(Pointer& p) {
    PointerEventData& d = p.data;
    GameObject* hit = HitObject(d.position);
    ChangeEnter(d, hit);
    d.pressPosition = d.position;
    d.eligibleForClick = true;
    d.dragging = false;
    GameObject* pressed = EventSystem::HandlerOf<IPointerDownHandler>(hit);
    if (pressed)
        Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    else
        // A control with only a click handler still takes the press.
        pressed = EventSystem::HandlerOf<IPointerClickHandler>(hit);
    d.pointerPress = Ref<GameObject>(pressed);
    d.pointerDrag = Ref<GameObject>(EventSystem::HandlerOf<IDragHandler>(hit));
}

void Move(Pointer& p) {
    PointerEventData& d = p.data;
    ChangeEnter(d, HitObject(d.position));
    GameObject* drag = d.pointerDrag.Get();
    if (!drag)
        return;
    if (!d.dragging && glm::length(d.position - d.pressPosition) >= S().dragThreshold) {
        d.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // The drag takes the press over: the pressed control lets go, no click.
        GameObject* pressed = d.pointerPress.Get();
        if (pressed && pressed != d.pointerDrag.Get()) {
            Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.pointerPress = Ref<GameObject>();
        }
        d.eligibleForClick = false;
    }
    if (d.dragging && d.delta != Vec2(0))
        if (GameObject* dragged = d.pointerDrag.Get())
            Execute<IDragHandler>(dragged, [&](IDragHandler& h) { h.OnDrag(d); });
}

void Release(Pointer& p, bool canceled) {
    PointerEventData& d = p.data;
    GameObject* hit = HitObject(d.position);
    if (GameObject* pressed = d.pointerPress.Get()) {
        Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        GameObject* clickTarget = EventSystem::HandlerOf<IPointerClickHandler>(hit);
        if (!canceled && d.eligibleForClick && d.pointerPress.Get() && clickTarget == d.pointerPress.Get())
            Execute<IPointerClickHandler>(clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (d.dragging)
        if (GameObject* dragged = d.pointerDrag.Get())
            Execute<IEndDragHandler>(dragged, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.pointerPress = Ref<GameObject>();
    d.pointerDrag = Ref<GameObject>();
    d.dragging = false;
    d.eligibleForClick = false;
    // A lifted finger is over nothing.
    ChangeEnter(d, nullptr);
}
} // namespace

template <typename T> GameObject* EventSystem::HandlerOf(GameObject* object) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
        GameObject* o = &t->GetGameObject();
        for (const auto& c : o->components())
            if (dynamic_cast<T*>(c.get()) && !c->IsDestroyed() && c->isActiveAndEnabled())
                return o;
    }
    return nullptr;
}

template GameObject* EventSystem::HandlerOf<IPointerDownHandler>(GameObject*);
template GameObject* EventSystem::HandlerOf<IPointerUpHandler>(GameObject*);
template GameObject* EventSystem::HandlerOf<IPointerClickHandler>(GameObject*);
template GameObject* EventSystem::HandlerOf<IPointerEnterHandler>(GameObject*);
template GameObject* EventSystem::HandlerOf<IPointerExitHandler>(GameObject*);
template GameObject* EventSystem::HandlerOf<IBeginDragHandler>(GameObject*);
template GameObject* EventSystem::HandlerOf<IDragHandler>(GameObject*);
template GameObject* EventSystem::HandlerOf<IEndDragHandler>(GameObject*);

float EventSystem::dragThreshold() {
    return S().dragThreshold;
}
void EventSystem::SetDragThreshold(float pixels) {
    S().dragThreshold = std::max(pixels, 0.0f);
}

// Called from outside the input phase too (the bot's taps, tests), where the
// list may still hold elements destroyed since the last refresh.
Graphic* EventSystem::Raycast(const Vec2& screen, bool* interactable) {
    UiSystem::Refresh();
    return TopmostAt(screen, interactable);
}

bool EventSystem::IsPointerOverUi(const Vec2& screen) {
    UiSystem::Refresh();
    return TopmostAt(screen, nullptr) != nullptr;
}

void EventSystem::Process() {
    State& s = S();
    UiSystem::Refresh();
    const std::vector<Touch>& touches = Input::touches();
    bool handled = false;
    for (const Touch& touch : touches) {
        Pointer* p = nullptr;
        for (Pointer& q : s.pointers)
            if (q.fingerId == touch.fingerId)
                p = &q;
        if (touch.phase != TouchPhase::Began && !p)
            continue;
        // Handlers of an earlier touch may have changed the interface; this
        // one sees it as it is now. The last one's changes are seen by the
        // next frame's walk and the drawing, which walk again.
        if (handled)
            UiSystem::Refresh();
        handled = true;
        if (touch.phase == TouchPhase::Began) {
            if (!p) {
                s.pointers.push_back({touch.fingerId, {}});
                p = &s.pointers.back();
            }
            p->data = PointerEventData{};
            p->data.pointerId = touch.fingerId;
            p->data.position = touch.position;
            Press(*p);
        } else if (p) {
            p->data.delta = touch.position - p->data.position;
            p->data.position = touch.position;
            if (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary)
                Move(*p);
            else
                Release(*p, touch.phase == TouchPhase::Canceled);
        }
    }
    std::erase_if(s.pointers, [&touches](const Pointer& p) {
        for (const Touch& t : touches)
            if (t.fingerId == p.fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
                return false;
        return true;
    });
}

} // namespace engine

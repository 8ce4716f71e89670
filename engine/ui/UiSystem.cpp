#include "engine/ui/UiSystem.h"

#include "engine/core/ReserveCapacity.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {
namespace {
// A canvas that draws at its own sorting order.
struct Layer {
    int sortingOrder;
    std::uint64_t serial;
    std::size_t rank = 0;
};

// An element as visited, with the layer it draws in.
struct Visited {
    UiElement element;
    std::size_t layer;
    std::size_t order;
};

struct Inherited {
    float alpha = 1;
    bool interactable = true;
    bool blocks = true;
    float scale = 1;
};

struct State {
    ScopedConnection inputHook;
    ScopedConnection overlay;
    std::vector<UiElement> elements;
    std::vector<Visited> visited;
    std::vector<Layer> layers;
    std::vector<std::size_t> layerOrder;
};

State& S() {
    static State state;
    return state;
}

const ResetHook RESET{[] { S() = State{}; }};

// What a component is to the interface walk.
enum class Role { None, Canvas, RectTransform, CanvasGroup, Graphic };

// The role of a component, found by casting once per class and remembered by
// its type, so the walk over every element each frame does no casts. The
// classes sit in a fixed table addressed by their type's address, with room
// for more classes than the game has: a class first seen when a page opens
// in the middle of play finds its slot without anything growing.
constexpr std::size_t KNOWN_CLASSES_ROOM = 1024;

Role RoleOf(const Component& c) {
    struct Known {
        const std::type_info* type = nullptr;
        Role role = Role::None;
    };
    static std::array<Known, KNOWN_CLASSES_ROOM> known;
    const std::type_info* type = &typeid(c);
    std::size_t slot = (reinterpret_cast<std::uintptr_t>(type) >> 4) % KNOWN_CLASSES_ROOM;
    for (std::size_t probes = 0; probes < KNOWN_CLASSES_ROOM; ++probes) {
        Known& k = known[slot];
        if (k.type == type)
            return k.role;
        if (!k.type)
            break;
        slot = (slot + 1) % KNOWN_CLASSES_ROOM;
    }
    Role role = Role::None;
    if (dynamic_cast<const Canvas*>(&c))
        role = Role::Canvas;
    else if (dynamic_cast<const RectTransform*>(&c))
        role = Role::RectTransform;
    else if (dynamic_cast<const CanvasGroup*>(&c))
        role = Role::CanvasGroup;
    else if (dynamic_cast<const Graphic*>(&c))
        role = Role::Graphic;
    // A full table (more classes than any game has) only costs the casts again.
    if (!known[slot].type)
        known[slot] = {type, role};
    return role;
}

// How many components' roles one visit keeps; an object with more asks again for the rest.
constexpr std::size_t KEPT_ROLES = 16;

void Visit(Transform& t, Inherited state, std::size_t layer, bool isLayerRoot) {
    State& s = S();
    GameObject& object = t.GetGameObject();
    if (!object.activeInHierarchy())
        return;
    // One pass learns each component's role; the passes below read them.
    const auto& components = object.components();
    Role roles[KEPT_ROLES];
    Canvas* nested = nullptr;
    const RectTransform* rt = nullptr;
    bool anyGroup = false;
    bool anyGraphic = false;
    for (std::size_t i = 0; i < components.size(); ++i) {
        const Role role = RoleOf(*components[i]);
        if (i < KEPT_ROLES)
            roles[i] = role;
        if (role == Role::Canvas && !nested)
            nested = static_cast<Canvas*>(components[i].get());
        else if (role == Role::RectTransform && !rt)
            rt = static_cast<const RectTransform*>(components[i].get());
        anyGroup = anyGroup || role == Role::CanvasGroup;
        anyGraphic = anyGraphic || role == Role::Graphic;
    }
    const auto roleAt = [&](std::size_t i) { return i < KEPT_ROLES ? roles[i] : RoleOf(*components[i]); };
    if (!isLayerRoot && nested) {
        if (!nested->enabled())
            return;
        if (nested->overrideSorting) {
            // Its subtree draws in a layer of its own, sorted among the canvases.
            s.layers.push_back({nested->sortingOrder, nested->serial()});
            Visit(t, state, s.layers.size() - 1, true);
            return;
        }
    }
    if (rt)
        rt->Sync();
    for (std::size_t i = 0; anyGroup && i < components.size(); ++i) {
        if (roleAt(i) != Role::CanvasGroup)
            continue;
        auto* group = static_cast<CanvasGroup*>(components[i].get());
        if (group->IsDestroyed() || !group->enabled())
            continue;
        if (group->ignoreParentGroups) {
            state.alpha = group->alpha();
            state.interactable = group->interactable;
            state.blocks = group->blocksRaycasts;
        } else {
            state.alpha *= group->alpha();
            state.interactable = state.interactable && group->interactable;
            state.blocks = state.blocks && group->blocksRaycasts;
        }
    }
    for (std::size_t i = 0; anyGraphic && i < components.size(); ++i) {
        if (roleAt(i) != Role::Graphic)
            continue;
        if (auto* g = static_cast<Graphic*>(components[i].get()); !g->IsDestroyed() && g->enabled())
            s.visited.push_back(
                {{g, state.alpha, state.interactable, state.blocks, state.scale}, layer, s.visited.size()});
    }
    // Handlers may re-parent during a frame, but not while this walk runs.
    const auto& children = t.children();
    for (std::size_t i = 0; i < children.size(); ++i)
        Visit(*children[i], state, layer, false);
}
} // namespace

void UiSystem::EnsureRunning() {
    State& s = S();
    if (!s.inputHook.Connected()) {
        // Input samples first, so pointer events see this frame's touches.
        Input::EnsureSampled();
        s.inputHook = World::AddHook(FramePhase::Input, [] { EventSystem::Process(); });
    }
    if (!s.overlay.Connected())
        s.overlay = Renderer::AddOverlay([](OverlayList& out) { Produce(out); });
}

void UiSystem::RoomForGraphics(std::size_t alive) {
    State& s = S();
    ReserveCapacity(s.visited, alive);
    ReserveCapacity(s.elements, alive);
}

void UiSystem::RoomForCanvases(std::size_t alive) {
    State& s = S();
    ReserveCapacity(s.layers, alive);
    ReserveCapacity(s.layerOrder, alive);
}

const std::vector<UiElement>& UiSystem::Elements() {
    return S().elements;
}

void UiSystem::Refresh() {
    State& s = S();
    s.visited.clear();
    s.layers.clear();
    for (Canvas* canvas : Canvas::All()) {
        if (!canvas->isRootCanvas() || !canvas->enabled() || !canvas->GetGameObject().activeInHierarchy())
            continue;
        canvas->FitToScreen();
        s.layers.push_back({canvas->sortingOrder, canvas->serial()});
        Inherited root;
        root.scale = canvas->scaleFactor();
        Visit(canvas->GetTransform(), root, s.layers.size() - 1, true);
    }
    // Layers by sorting order, ties by the order their canvases were enabled;
    // inside a layer the elements keep hierarchy order.
    s.layerOrder.resize(s.layers.size());
    for (std::size_t i = 0; i < s.layerOrder.size(); ++i)
        s.layerOrder[i] = i;
    // Plain sorts with a unique last key: a stable sort may allocate every frame.
    std::sort(s.layerOrder.begin(), s.layerOrder.end(), [&s](std::size_t a, std::size_t b) {
        if (s.layers[a].sortingOrder != s.layers[b].sortingOrder)
            return s.layers[a].sortingOrder < s.layers[b].sortingOrder;
        if (s.layers[a].serial != s.layers[b].serial)
            return s.layers[a].serial < s.layers[b].serial;
        return a < b;
    });
    for (std::size_t rank = 0; rank < s.layerOrder.size(); ++rank)
        s.layers[s.layerOrder[rank]].rank = rank;
    std::sort(s.visited.begin(), s.visited.end(), [&s](const Visited& a, const Visited& b) {
        if (s.layers[a.layer].rank != s.layers[b.layer].rank)
            return s.layers[a.layer].rank < s.layers[b.layer].rank;
        return a.order < b.order;
    });
    s.elements.clear();
    const std::int64_t frame = Time::frameCount();
    const float now = Time::unscaledTime();
    for (const Visited& v : s.visited) {
        UiElement e = v.element;
        Graphic& g = *e.graphic;
        if (g.raycastTarget && e.blocksRaycasts && e.interactable && e.alpha > 0.0f) {
            // Seen taking pointers on the frame before (or already on this one): it carries on.
            if (g._takingFrame < frame - 1)
                g._takingSince = now;
            g._takingFrame = frame;
            e.interactable = now - g._takingSince >= SETTLE_SECONDS;
        }
        s.elements.push_back(e);
    }
}

void UiSystem::Produce(OverlayList& out) {
    Refresh();
    const std::size_t startVertices = out.vertices.size();
    const std::size_t startBatches = out.batches.size();
    FontCache::BeginFrame();
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (const UiElement& e : S().elements) {
            if (e.alpha <= 0.0f)
                continue;
            UiQuadSink sink(out, e.graphic->GetTransform().localToWorldMatrix(), e.alpha, e.canvasScale);
            e.graphic->Populate(sink);
        }
        // Text that did not fit emptied the glyph atlas: lay the frame out again.
        if (!FontCache::ConsumeOverflow())
            break;
        out.vertices.resize(startVertices);
        out.batches.resize(startBatches);
    }
}

} // namespace engine

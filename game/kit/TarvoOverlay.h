#pragma once

#include "engine/core/EnumTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <string>

namespace engine {
class Image;
class RectTransform;
} // namespace engine

namespace game {

// What an overlay of the kit is showing.
enum class TarvoOverlayKind {
    Interstitial,
    Rewarded,
    RatePrompt,
};

// Base of the kit's full-screen overlays. Each one is a root object of its
// own with a canvas above every page of the game and a backdrop that
// catches every pointer from its first frame, so nothing below can be
// touched while it is shown (the backdrop fades in by colour, never by a
// group, which would let pointers through while it is invisible).
// It survives scene changes and lives until it closes: then it reports its
// result once (true only for a reward that was earned), hides at once and is
// destroyed at the end of the frame. An overlay destroyed before it closed
// reports false, so the one waiting for it always hears back.
class TarvoOverlay : public engine::Component {
public:
    // Interstitial, rewarded video or rating prompt.
    TarvoOverlayKind kind() const { return _kind; }
    // The placement the game asked for (empty for the rating prompt).
    const std::string& place() const { return _place; }
    // The control that closes the overlay, or null while it is not offered
    // or still coming in (it takes no tap then).
    engine::RectTransform* closeControl() const;
    // True once the overlay has reported its result.
    bool isClosed() const { return _closed; }

    // Seconds of real time the overlay has been shown.
    float shownSeconds() const { return _shownSeconds; }

protected:
    // Makes the root object with its canvas, adds the overlay of type T to
    // it, lets `setup` set its fields, then has it build its content (Build)
    // and fade in.
    template <typename T, typename Setup>
    static T* Open(const std::string& name, TarvoOverlayKind kind, std::string place,
                   std::function<void(bool)> onClosed, Setup&& setup) {
        engine::GameObject* root = MakeRoot(name);
        T* overlay = root->template AddComponent<T>();
        overlay->_kind = kind;
        overlay->_place = std::move(place);
        overlay->_onClosed = std::move(onClosed);
        overlay->MakeContent();
        setup(*overlay);
        overlay->Build();
        overlay->Appear();
        return overlay;
    }

    // Adds the overlay's content under the root.
    virtual void Build() = 0;
    // Advances the overlay by `seconds` of real time while it is shown.
    virtual void Tick(float /*seconds*/) {}
    // A full-screen backdrop of `colour` that catches every pointer.
    void MakeBackdrop(const engine::Color& colour);
    // Reports `result` (once), hides the overlay and destroys it.
    void Finish(bool result);
    // Offers the close control (null: none).
    void SetCloseControl(engine::RectTransform* control);
    // Where the overlay's content goes: a full-screen element that fades in.
    engine::Transform& content() const;
    // A framed panel centred on the screen that pops in when the overlay opens.
    engine::RectTransform* MakeCard(const engine::Vec2& size, const engine::Color& colour, float radius);

    void Update() final;
    void OnDestroy() override;

private:
    static engine::GameObject* MakeRoot(const std::string& name);
    void MakeContent();
    void Appear();

    TarvoOverlayKind _kind = TarvoOverlayKind::Interstitial;
    std::string _place;
    std::function<void(bool)> _onClosed;
    bool _closed = false;
    float _shownSeconds = 0;
    engine::Ref<engine::RectTransform> _closeControl;
    engine::Ref<engine::RectTransform> _card;
    engine::Ref<engine::RectTransform> _content;
    engine::Ref<engine::Image> _backdrop;
    engine::Color _backdropColour{0};
    engine::Tween _fade;
    engine::Tween _dim;
    engine::Tween _pop;
};

} // namespace game

template <> struct engine::EnumTable<game::TarvoOverlayKind> {
    static constexpr engine::EnumEntry<game::TarvoOverlayKind> entries[] = {
        {game::TarvoOverlayKind::Interstitial, "Interstitial"},
        {game::TarvoOverlayKind::Rewarded, "Rewarded"},
        {game::TarvoOverlayKind::RatePrompt, "RatePrompt"},
    };
};

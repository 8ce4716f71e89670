/*
 * Gives interface tests ready-made objects and a way to see which pointer events reach them. Ui's
 * static functions start from a canvas, whose transform is the parent for the first elements; an
 * element's transform can then be a parent in turn. PointerRecorder goes on such an object and
 * appends to a list owned by the test, so several recorders can share one list and show the order
 * in which they were called.
 */
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace testing_support {

// Builds small interfaces for tests: a screen canvas (reference 1080×1920)
// and elements placed by centre and size in canvas units.
struct Ui {
    // Each call makes a separate canvas object with no parent; a higher sortingOrder is drawn over
    // a lower one.
    static engine::Canvas* MakeCanvas(int sortingOrder = 0, const std::string& name = "Canvas");
    // An element centred at `centre` (from the parent's centre), of `size`.
    static engine::GameObject* MakeElement(engine::Transform& parent, const engine::Vec2& centre,
                                           const engine::Vec2& size, const std::string& name = "Element");
    static engine::Image* MakeImage(engine::Transform& parent, const engine::Vec2& centre,
                                    const engine::Vec2& size, const engine::Color& colour,
                                    const std::string& name = "Image");
    static engine::Text* MakeText(engine::Transform& parent, const engine::Vec2& centre,
                                  const engine::Vec2& size, const std::string& text, float fontSize = 80);
};

// Records the pointer events it hears as "<name>.<event>" lines.
class PointerRecorder : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler,
                        public engine::IPointerExitHandler,
                        public engine::IPointerEnterHandler {
public:
    explicit PointerRecorder(std::vector<std::string>* log = nullptr, std::string name = "")
        : _log(log), _name(std::move(name)) {}
    void OnPointerDown(engine::PointerEventData&) override { Add("down"); }
    void OnPointerUp(engine::PointerEventData&) override { Add("up"); }
    void OnPointerClick(engine::PointerEventData&) override { Add("click"); }
    void OnPointerExit(engine::PointerEventData&) override { Add("exit"); }
    void OnPointerEnter(engine::PointerEventData&) override { Add("enter"); }

private:
    // With no log the event is dropped, and with no name the line is the event alone: "click"
    // instead of "Play.click".
    void Add(const std::string& what) {
        if (_log)
            _log->push_back(_name.empty() ? what : _name + "." + what);
    }
    // Not owned: the vector has to outlive the recorder's last event.
    std::vector<std::string>* _log;
    std::string _name;
};

} // namespace testing_support

#pragma once

#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

#include <string>

namespace game {
class PageManager;
}

namespace screens_test {

// The game's real interface, built from its templates (the pages, the fly
// layer and the 3D previews) on the test screen, with the player's data and
// the reward catalogue started from a fresh install. The pages are registered
// on the first frame, as in the game.
class GameUiTest : public testing_support::EngineTest {
protected:
    void SetUp() override;
    // Runs before the reward catalogue starts: tests set their own rewards here.
    virtual void Configure() {}

    // The page manager's first frame: the pages are registered and the game page opens.
    void StartInterface();
    // The object at a path below the interface root ("FinishPage/Content/NextLevelButton").
    engine::GameObject* Find(const std::string& path) const;
    template <typename T> T* Get(const std::string& path) const {
        engine::GameObject* object = Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // Taps the middle of the element at a path, through the real input path.
    void TapOn(const std::string& path) const;
    // Taps the middle of an element, through the real input path.
    void TapOn(engine::GameObject& object) const;
    // Whether the page's canvas is drawn.
    bool Shown(const std::string& page) const;

    engine::GameObject* _ui = nullptr;
    engine::GameObject* _previews = nullptr;
};

// The real renderer on the offscreen driver at the test screen's size, with a
// sky-coloured camera behind the interface: for tests that save frames for
// people to look at. It draws only the last frame of each run of steps, the
// one a picture saved next shows. Returns the camera's object.
engine::GameObject* StartScreenshotRenderer();
// Saves the last drawn frame as `dir`/`name`.png and checks it is not one flat colour.
void SaveFrame(const std::string& dir, const std::string& name);

} // namespace screens_test

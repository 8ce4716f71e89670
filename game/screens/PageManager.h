#pragma once

#include "engine/core/Reset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/screens/BasePage.h"

#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {
template <typename T> class TypeBuilder;
}

namespace game {

// Switches the full-screen pages of the game scene. It registers the pages
// listed in the scene when it starts and opens the start page; afterwards a
// request names the target page by its class only: the opened page plays its
// close animation and the target opens when that animation reports that it
// has finished. One per game scene; requests go through the static Open<T>().
class PageManager : public engine::Component {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<PageManager>& type);
    // Switches to the page of class T: the one way the game changes screens.
    template <typename T> static void Open() { Request(std::type_index(typeid(T)), false); }
    // The same, but a page of class T that is already open opens again (its
    // Open runs once more) instead of the request being ignored: a level
    // restarted in place brings back its title face.
    template <typename T> static void Reopen() { Request(std::type_index(typeid(T)), true); }

    // Registers the pages and opens the start page.
    void Start() override;
    void OnDestroy() override;

    // The page of class T, or null when none is registered.
    template <typename T> T* Get() const {
        auto it = Pages.find(std::type_index(typeid(T)));
        return it == Pages.end() ? nullptr : static_cast<T*>(it->second);
    }
    // The page opened last (still the one closing during a switch); null before the first.
    BasePage* OpenedPage() const { return _openedPage; }
    static PageManager* Instance() { return _instance.Get(); }

    // Scene data: the objects that carry the pages, one page per class.
    std::vector<engine::GameObject*> _pagesStorage;
    // Concrete page class → page, filled when the manager starts.
    std::unordered_map<std::type_index, BasePage*> Pages;

private:
    static void Request(std::type_index type, bool again);
    void ClosePage(std::type_index type, bool again);
    void Open(BasePage& page);

    BasePage* _openedPage = nullptr;
    BasePage* _startPage = nullptr;
    static inline engine::Ref<PageManager> _instance;
    static inline engine::ResetHook _reset{[] { _instance = {}; }};
};

} // namespace game

#include "game/screens/PageManager.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/scene/GameObject.h"
#include "game/screens/IStartPage.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace game {
namespace {

// The class name as the game's code writes it, without its namespace.
std::string ClassName(std::type_index type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so free must release it; if it fails, the
    // raw type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Cuts through the last "::", so "game::GamePage" becomes "GamePage".
    if (const auto colon = name.rfind("::"); colon != std::string::npos)
        name.erase(0, colon + 2);
    return name;
}

} // namespace

void PageManager::Start() {
    _instance = this;
    for (engine::GameObject* object : _pagesStorage) {
        BasePage* page = object ? object->GetComponent<BasePage>() : nullptr;
        if (!page) {
            engine::Log::Error("A page entry of the page manager carries no page");
            continue;
        }
        page->Init();
        // emplace keeps the first page of a class; a second entry of that class is not registered.
        Pages.emplace(page->TypeId(), page);
        if (!_openedPage && dynamic_cast<IStartPage*>(page))
            _startPage = page;
    }
    if (_startPage)
        Open(*_startPage);
}

void PageManager::OnDestroy() {
    // Clears the reference only if it is still this manager's, so one that started later stays
    // reachable.
    if (_instance.Get() == this)
        _instance = {};
}

void PageManager::Request(std::type_index type, bool again) {
    PageManager* manager = _instance.Get();
    if (!manager) {
        engine::Log::ErrorF("No page manager has started; {0} cannot open", ClassName(type));
        return;
    }
    manager->ClosePage(type, again);
}

void PageManager::ClosePage(std::type_index type, bool again) {
    auto it = Pages.find(type);
    if (it == Pages.end()) {
        engine::Log::ErrorF("Page not found {0}", ClassName(type));
        return;
    }
    BasePage* page = it->second;
    if (page == _openedPage) {
        // Still open (not closing towards another page): it shows itself again when asked to.
        if (again && page->GetPageState() == PageState::Open)
            page->Open();
        return;
    }
    if (!_openedPage) {
        Open(*page);
        return;
    }
    // Only the type is captured, so the callback needs no heap block (the
    // page switch happens in the middle of play); the manager is found again.
    _openedPage->OnCompliteCloseAnimation = [type] {
        PageManager* manager = _instance.Get();
        if (!manager)
            return;
        if (auto target = manager->Pages.find(type); target != manager->Pages.end())
            manager->Open(*target->second);
    };
    _openedPage->SetPageState(PageState::Close);
}

void PageManager::Open(BasePage& page) {
    // Set before the page's own Open() runs, so a request made from there already sees this page
    // as the opened one.
    _openedPage = &page;
    page.SetPageState(PageState::Open);
    page.Open();
}

void PageManager::Describe(engine::TypeBuilder<PageManager>& type) {
    type.Field("_pagesStorage", &PageManager::_pagesStorage);
}

} // namespace game

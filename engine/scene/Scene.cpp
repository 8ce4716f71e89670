/*
 * Keeps the build list, the loaded scenes and the queue of asynchronous operations in one shared
 * state, and decides which scene new objects join. Synchronous loads act at once; asynchronous
 * requests wait in the queue until AdvanceOperations, called once per World::Step, works on the
 * front one. Both ways create a scene through PopulateScene and remove scenes through
 * UnloadSceneNow, which has World destroy the objects before the Scene itself is deleted. The
 * scene for surviving objects is kept out of unloading, counting and indexing.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {
struct BuildEntry {
    std::string name;
    SceneManager::Populate populate;
};

struct PendingOp {
    std::shared_ptr<AsyncOperation> op;
    LoadSceneMode mode;
};

struct SceneState {
    std::map<int, BuildEntry> build;
    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* active = nullptr;
    Scene* dontDestroy = nullptr;
    Scene* populating = nullptr;
    std::vector<PendingOp> pending;
    int nextHandle = 1;
};

SceneState& S() {
    static SceneState state;
    return state;
}

Scene* NewScene(std::string name, int buildIndex) {
    SceneState& s = S();
    // Scenes are held by pointer, so a Scene* stays valid when this vector grows. Handles count up
    // and survive Clear, so an old handle does not match a newer scene.
    s.scenes.push_back(std::make_unique<Scene>(std::move(name), buildIndex, s.nextHandle++));
    return s.scenes.back().get();
}

Scene* FindByHandle(int handle) {
    for (auto& sc : S().scenes)
        if (sc->handle() == handle)
            return sc.get();
    return nullptr;
}

Scene* PopulateScene(int buildIndex) {
    SceneState& s = S();
    const BuildEntry& entry = s.build.at(buildIndex);
    Scene* scene = NewScene(entry.name, buildIndex);
    // Objects created while the scene fills belong to it, whatever scene is active.
    Scene* previous = s.populating;
    // GetActiveScene returns this scene first, which is how World::NewObject files new objects
    // under it. The old value is put back afterwards, so a load started inside `populate` leaves
    // the outer one in place.
    s.populating = scene;
    if (entry.populate)
        entry.populate(*scene);
    s.populating = previous;
    return scene;
}
} // namespace

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (GameObject* o : World::AllObjects())
        if (!o->transform().parent() && o->scene() == this && !o->IsDestroyed())
            roots.push_back(o);
    return roots;
}

void SceneManager::RegisterBuildScene(int index, std::string name, Populate populate) {
    S().build[index] = {std::move(name), std::move(populate)};
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(S().build.size());
}

Scene* SceneManager::CreateScene(std::string name) {
    Scene* scene = NewScene(std::move(name), -1);
    if (!S().active)
        S().active = scene;
    return scene;
}

Scene* SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    SceneState& s = S();
    // Checked before anything is unloaded, so an unknown index leaves the current scenes in place.
    if (!s.build.count(buildIndex)) {
        Log::ErrorF("Scene with build index {} is not in the build list", buildIndex);
        return nullptr;
    }
    if (mode == LoadSceneMode::Single) {
        // Collected first, because UnloadSceneNow erases from `scenes` and would break a loop over
        // it.
        std::vector<Scene*> old;
        for (auto& sc : s.scenes)
            if (sc.get() != s.dontDestroy)
                old.push_back(sc.get());
        for (Scene* sc : old)
            UnloadSceneNow(sc);
    }
    Scene* scene = PopulateScene(buildIndex);
    if (mode == LoadSceneMode::Single || !s.active)
        s.active = scene;
    return scene;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (!S().build.count(buildIndex)) {
        Log::ErrorF("Scene with build index {} is not in the build list", buildIndex);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->_buildIndex = buildIndex;
    S().pending.push_back({op, mode});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    if (!scene || !scene->isLoaded())
        return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    op->_unload = true;
    // The handle is kept rather than the pointer, since the scene may be unloaded before this
    // operation's turn.
    op->_sceneHandle = scene->handle();
    S().pending.push_back({op, LoadSceneMode::Additive});
    return op;
}

void SceneManager::UnloadSceneNow(Scene* scene) {
    SceneState& s = S();
    if (!scene || scene == s.dontDestroy)
        return;
    // Cleared before the objects go, so OnDestroy handlers can no longer find this scene by name
    // or build index, or make it active.
    scene->_loaded = false;
    // The whole scene goes at once: every OnDestroy before any free.
    World::DestroyNow(scene->GetRootGameObjects());
    const int handle = scene->handle();
    if (s.active == scene) {
        // The first other loaded scene takes over; with none, GetActiveScene creates one when next
        // asked.
        s.active = nullptr;
        for (auto& sc : s.scenes)
            if (sc.get() != scene && sc.get() != s.dontDestroy && sc->isLoaded()) {
                s.active = sc.get();
                break;
            }
    }
    std::erase_if(s.scenes, [handle](const std::unique_ptr<Scene>& sc) { return sc->handle() == handle; });
}

Scene* SceneManager::GetActiveScene() {
    SceneState& s = S();
    if (s.populating)
        return s.populating;
    if (!s.active)
        s.active = NewScene("Scene", -1);
    return s.active;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->isLoaded() || scene == S().dontDestroy)
        return false;
    S().active = scene;
    return true;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (auto& sc : S().scenes)
        if (sc->buildIndex() == buildIndex && sc->isLoaded())
            return sc.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& sc : S().scenes)
        if (sc->name() == name && sc->isLoaded())
            return sc.get();
    return nullptr;
}

int SceneManager::sceneCount() {
    int n = 0;
    for (auto& sc : S().scenes)
        n += sc.get() != S().dontDestroy ? 1 : 0;
    return n;
}

Scene* SceneManager::GetSceneAt(int index) {
    int n = 0;
    // `n` advances only past scenes that count: with A, the surviving-objects scene and B, index 1
    // gives B.
    for (auto& sc : S().scenes)
        if (sc.get() != S().dontDestroy && n++ == index)
            return sc.get();
    return nullptr;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object)
        return;
    Transform& root = object->transform().root();
    if (&root != &object->transform())
        Log::Info("DontDestroyOnLoad only works for root objects; moving its root instead");
    root.GetGameObject()._scene = DontDestroyOnLoadScene();
}

Scene* SceneManager::DontDestroyOnLoadScene() {
    SceneState& s = S();
    if (!s.dontDestroy)
        s.dontDestroy = NewScene("DontDestroyOnLoad", -1);
    return s.dontDestroy;
}

void SceneManager::AdvanceOperations() {
    SceneState& s = S();
    if (s.pending.empty())
        return;
    // Operations run one at a time, in the order they were asked for.
    PendingOp current = s.pending.front();
    // `current` is a copy that shares ownership of the operation, so this reference outlives the
    // erase below and any growth of the queue while a scene fills.
    AsyncOperation& op = *current.op;
    ++op._framesRun;
    bool finished = false;
    if (op._unload) {
        UnloadSceneNow(FindByHandle(op._sceneHandle));
        finished = true;
    } else if (op._framesRun == 1) {
        // A load spends its first call here and fills the scene on its second, so two queued loads
        // need four calls.
        op._progress = 0.5f;
    } else {
        if (current.mode == LoadSceneMode::Single) {
            std::vector<Scene*> old;
            for (auto& sc : s.scenes)
                if (sc.get() != s.dontDestroy)
                    old.push_back(sc.get());
            for (Scene* sc : old)
                UnloadSceneNow(sc);
        }
        Scene* scene = PopulateScene(op._buildIndex);
        if (current.mode == LoadSceneMode::Single || !s.active)
            s.active = scene;
        finished = true;
    }
    if (finished) {
        // Dequeued and marked done before handlers run, so a handler sees the final state and may
        // queue more.
        s.pending.erase(s.pending.begin());
        op._progress = 1.0f;
        op._done = true;
        op.completed.Raise(op);
    }
}

void SceneManager::Clear() {
    SceneState& s = S();
    // The build list and the handle counter stay; queued operations are dropped without raising
    // `completed`.
    s.scenes.clear();
    s.active = nullptr;
    s.dontDestroy = nullptr;
    s.populating = nullptr;
    s.pending.clear();
}

} // namespace engine

#pragma once

#include "engine/core/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: a named set of root objects. Scenes are owned by the
// SceneManager; an object belongs to the scene of its root.
class Scene {
public:
    Scene(std::string name, int buildIndex, int handle)
        : _name(std::move(name)), _buildIndex(buildIndex), _handle(handle) {}

    const std::string& name() const { return _name; }
    // Index in the build list, or -1 for scenes created at run time.
    int buildIndex() const { return _buildIndex; }
    int handle() const { return _handle; }
    bool isLoaded() const { return _loaded; }
    // The root objects of this scene, in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class SceneManager;
    std::string _name;
    int _buildIndex;
    int _handle;
    bool _loaded = true;
};

// Progress of an asynchronous scene load or unload; advanced by the frame loop.
class AsyncOperation {
public:
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    // Raised once, on the frame the operation finishes.
    Event<AsyncOperation&> completed;

private:
    friend class SceneManager;
    float _progress = 0;
    bool _done = false;
    int _framesRun = 0;
    bool _unload = false;
    int _buildIndex = -1;
    int _sceneHandle = 0;
};

enum class LoadSceneMode { Single, Additive };

// The scenes of the game: the build list (index → name and content), loading
// and unloading (synchronous or over several frames), the active scene, and
// the scene of objects that survive scene changes.
class SceneManager {
public:
    // Fills a freshly created scene with its objects (for example from a template).
    using Populate = std::function<void(Scene&)>;

    // Declares scene `index` of the build list.
    static void RegisterBuildScene(int index, std::string name, Populate populate);
    static int sceneCountInBuildSettings();

    // Creates an empty scene at run time (not in the build list).
    static Scene* CreateScene(std::string name);
    // Loads now. Single mode unloads every other scene first.
    static Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads over the next frames: progress moves, then the objects appear and
    // `completed` is raised. Returns null for an unknown build index (logged).
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                          LoadSceneMode mode = LoadSceneMode::Additive);
    // Destroys the scene's objects over the next frame and removes it.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
    static void UnloadSceneNow(Scene* scene);

    static Scene* GetActiveScene();
    // New objects go to the active scene. Returns false for an unloaded scene.
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByBuildIndex(int buildIndex);
    static Scene* GetSceneByName(const std::string& name);
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    // Moves a root object (with its children) to the scene that is never unloaded.
    static void DontDestroyOnLoad(GameObject* object);
    static Scene* DontDestroyOnLoadScene();

    // Advances pending operations by one frame (called by the frame loop).
    static void AdvanceOperations();
    // Destroys every scene and object; used by resets.
    static void Clear();
};

} // namespace engine

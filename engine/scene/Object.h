#pragma once

#include <memory>

namespace engine {

// Shared liveness marker of a scene object or component. Holders of a
// `LifeRef` (tweens, routines, handles) can tell, without touching the object,
// whether it still exists.
struct LifeToken {};
using LifeRef = std::weak_ptr<LifeToken>;

// Base of everything the scene destroys: game objects and components.
class Object {
public:
    Object() : _life(std::make_shared<LifeToken>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // A weak reference that expires when this object is freed.
    LifeRef Life() const { return _life; }

private:
    std::shared_ptr<LifeToken> _life;
};

// Non-owning pointer that reads as null once its object has been freed.
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(T* object) : _object(object), _life(object ? object->Life() : LifeRef{}) {}
    T* Get() const { return _life.expired() ? nullptr : _object; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }

private:
    T* _object = nullptr;
    LifeRef _life;
};

} // namespace engine

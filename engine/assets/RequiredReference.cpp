/*
 * Reports an unbound reference as a logged error, then an assertion, naming the object by its
 * parent chain.
 */
#include "engine/assets/RequiredReference.h"

#include "engine/assets/TypeName.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

#include <typeindex>

namespace engine {

std::string ObjectPath(const GameObject& object) {
    std::string path = object.name();
    // Prepends each ancestor's name, so "Plato" becomes "Chunk 3/Plato", then "Level/Chunk
    // 3/Plato"; a root keeps its bare name.
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->GetGameObject().name() + "/" + path;
    return path;
}

bool RequireBound(const Component& owner, bool bound, std::string_view field) {
    if (bound)
        return true;
    Log::ErrorF("{}: {}.{} is not set (its template binds no object there); the component does without it",
                ObjectPath(owner.GetGameObject()), TypeName(std::type_index(typeid(owner))), field);
    // Comes after the log, so a build that stops here has already named the object and field.
    ENGINE_ASSERT(bound, "a reference the component's template must bind is missing");
    return false;
}

} // namespace engine

/*
 * Translates between objects and slash-separated name paths. Names need not be unique, so
 * objectPath checks its result by searching for it again with findObjectByPath.
 */
#include "app/ObjectPath.h"

#include "engine/core/Runtime.h"

namespace app {

engine::Object* findObjectByPath(const engine::Runtime& runtime, std::string_view path) {
    std::size_t slash = path.find('/');
    // Without a slash, substr takes the whole path as the root's name.
    std::string_view rootName = path.substr(0, slash);
    for (engine::Object* root : runtime.roots()) {
        // A root of the right name that lacks the rest of the path does not end the search; later
        // roots of the same name are tried too.
        if (root->name() != rootName) continue;
        if (slash == std::string_view::npos) return root;
        if (engine::Transform* found = root->transform().find(path.substr(slash + 1))) {
            return &found->object();
        }
    }
    return nullptr;
}

std::string objectPath(const engine::Runtime& runtime, const engine::Object& object) {
    std::string path = object.name();
    for (const engine::Transform* up = object.transform().parent(); up; up = up->parent()) {
        path = up->object().name() + "/" + path;
    }
    // With two siblings called "Kills", the second one's path leads to the first, so it gets an
    // empty path.
    return findObjectByPath(runtime, path) == &object ? path : std::string();
}

engine::Component* findComponentByType(const engine::Object& object, std::string_view typeName) {
    for (const auto& component : object.components()) {
        if (component->typeName() == typeName && component->alive()) {
            return component.get();
        }
    }
    return nullptr;
}

}  // namespace app

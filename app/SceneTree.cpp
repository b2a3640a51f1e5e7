/*
 * Prints the object hierarchy as text, depth first, each parent before its children.
 */
#include "app/SceneTree.h"

#include <string>

#include "engine/core/Runtime.h"

namespace app {

namespace {

const char* activeFlag(const engine::Object& object) {
    // The object's own switch is tested first, so one that is off under an inactive parent shows
    // "inactive", not "inactive-parent".
    if (!object.activeSelf()) return "inactive";
    return object.activeInHierarchy() ? "active" : "inactive-parent";
}

}  // namespace

void printTree(const engine::Object& object, std::ostream& out, int depth) {
    // Depth 0 gets no indent and depth 2 gets four spaces after "tree ".
    out << "tree " << std::string(static_cast<std::size_t>(depth) * 2, ' ') << object.name() << " ["
        << activeFlag(object) << "]";
    for (const auto& component : object.components()) {
        out << ' ' << component->typeName() << (component->enabled() ? "" : "(disabled)");
    }
    out << '\n';
    for (const engine::Transform* child : object.transform().children()) {
        printTree(child->object(), out, depth + 1);
    }
}

void printTree(const engine::Runtime& runtime, std::ostream& out) {
    for (const engine::Object* root : runtime.roots()) printTree(*root, out);
}

}  // namespace app

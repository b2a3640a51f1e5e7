#pragma once

#include <ostream>

namespace engine {
class Object;
class Runtime;
}  // namespace engine

namespace app {

// Writes `object` and its descendants, one `tree ` line each, indented two spaces per level:
//   tree Canvas [active] Canvas
//   tree   Kills [inactive] Label Button(disabled)
// The flag is `active`, `inactive` (switched off itself) or `inactive-parent` (on, but under an
// inactive parent); then the components by type name, `(disabled)` after a disabled one.
void printTree(const engine::Object& object, std::ostream& out, int depth = 0);

// Every root of the runtime, in creation order.
void printTree(const engine::Runtime& runtime, std::ostream& out);

}  // namespace app

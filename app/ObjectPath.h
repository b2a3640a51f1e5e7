#pragma once

#include <string>
#include <string_view>

namespace engine {
class Component;
class Object;
class Runtime;
}  // namespace engine

namespace app {

// The object at a slash-separated path of names from a root ("HUD/Kills"), active or not;
// null when no such object exists. The first root with the leading name is searched.
engine::Object* findObjectByPath(const engine::Runtime& runtime, std::string_view path);

// The path findObjectByPath takes to `object` ("HUD/Kills"); empty when that path would lead to
// another object of the same names first.
std::string objectPath(const engine::Runtime& runtime, const engine::Object& object);

// The first live component of `object` whose type name is `typeName` ("Label"), or null.
engine::Component* findComponentByType(const engine::Object& object, std::string_view typeName);

}  // namespace app

#pragma once

#include <functional>
#include <string>

namespace engine {

class Object;

// A factory for an object tree (a pop-up, a panel, an enemy). Runtime::instantiate creates the
// root under a parent, lets `build` add components and children, then runs their creation hooks.
struct Template {
    std::string name;
    std::function<void(Object& root)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace engine

#pragma once

#include "engine/core/Transform.h"

namespace kit {

// True when `part` is `root` itself or one of its descendants.
inline bool belongsTo(const engine::Transform& part, const engine::Transform& root) {
    return &part == &root || part.isChildOf(root);
}

}  // namespace kit

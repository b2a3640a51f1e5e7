#pragma once

#include "client/Picture.h"

namespace client {

// The game's icon, `size` pixels square, drawn here rather than kept as a file: a scope's
// reticle on a dark badge with a brass rim, the outside transparent. The build writes it as the
// installed PNG icons (16 to 512 pixels) and the window shows it.
Picture drawIcon(int size);

}  // namespace client

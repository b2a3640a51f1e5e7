#pragma once

#include "engine/platform/PreferenceStore.h"

namespace engine {

// A store that lives and dies with the process, for tests and for a runtime given no profile.
// Frames change nothing here: every set is simply there at once.
class MemoryPreferenceStore final : public PreferenceStore {};

}  // namespace engine

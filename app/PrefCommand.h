#pragma once

#include <ostream>
#include <span>
#include <string>

namespace engine {
class PreferenceStore;
}

namespace app {

// The console's `pref` command; `args` are the words after "pref". Prints
//   pref get KEY              -> "pref KEY int 1500" (the type it was written with) or
//                                "pref KEY missing"
//   pref get KEY int|float|string
//                             -> "pref KEY float 0.5": read as that type, so a missing key or
//                                one of another type gives the type's default (0, 0, empty)
//   pref has KEY              -> "pref KEY has yes" or "pref KEY has no"
//   pref list                 -> "pref KEY TYPE VALUE" for every key, in byte order of the keys
// and nothing for `pref set KEY int|float|string VALUE` and `pref delete KEY`. A string VALUE
// with spaces is written in double quotes. Throws CommandError for a malformed command.
void runPrefCommand(engine::PreferenceStore& store, std::span<const std::string> args,
                    std::ostream& out);

}  // namespace app

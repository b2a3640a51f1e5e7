#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace game {

// The damaged documents met in this run, for the player: each message once, in the order met.
// The main menu shows those it has not shown yet, whenever it meets them (a page's document is
// read when the page first opens). Lives in runtime.state<DamagedDocuments>().
class DamagedDocuments {
public:
    // Logs `message` as an error and keeps it, unless the same message was kept before.
    static void report(engine::Runtime& runtime, std::string message);
    static bool anyUnshown(engine::Runtime& runtime);
    // The messages not shown yet, now counted as shown.
    static std::vector<std::string> takeUnshown(engine::Runtime& runtime);

private:
    std::vector<std::string> messages_;
    std::size_t shown_ = 0;
};

}  // namespace game

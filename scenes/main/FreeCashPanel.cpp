#include "scenes/main/MenuPages.h"

namespace scenes {

// The free-cash panel (GameController::FreeCash). Not built yet: the field stays empty and the
// header's free-cash button does nothing.
void buildFreeCashPanel(const MainMenu& /*menu*/) {}

}  // namespace scenes

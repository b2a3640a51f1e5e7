#pragma once

#include "engine/core/Object.h"

namespace game {

// Shows whether `tab`, one of a row of menu tabs (mission series, seasons, hunting series), is
// the selected one: its face and its "Label" child take the palette's selected colours, or the
// plain button's. Every row of tabs shows its choice this one way.
void showSelectedTab(engine::Object& tab, bool selected);

}  // namespace game

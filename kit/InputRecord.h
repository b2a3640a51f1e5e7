#pragma once

#include "engine/ui/Vec2.h"

namespace kit {

// The player's input state of one frame, as the touch and axis input fills it: booleans for
// buttons (Hold while held, Press for the frame it went down) and floats for axes. The kit's
// player-side components read it every frame and never write it.
struct InputRecord {
    bool fireHold = false;
    bool firePress = false;
    bool reloadPress = false;
    bool fireModePress = false;
    bool jumpHold = false;
    bool jumpPress = false;
    bool crouchHold = false;  // a short pulse toggles crouching
    bool proneHold = false;   // a pulse toggles lying prone
    bool sprintHold = false;
    bool zoomHold = false;
    bool zoomPress = false;
    bool leanLeftHold = false;
    bool leanRightHold = false;
    bool useHold = false;
    bool usePress = false;
    bool usePressUp = false;
    bool toggleCameraHold = false;
    bool toggleCameraDown = false;
    bool grenadeHold = false;
    bool deadzonePress = false;
    bool meleePress = false;
    bool flashlightPress = false;
    bool holsterPress = false;
    bool dropPress = false;
    bool bulletTimePress = false;
    bool moveHold = false;
    bool movePress = false;
    bool throwHold = false;
    bool helpPress = false;
    bool menuPress = false;
    bool pausePress = false;
    bool selectNextPress = false;
    bool selectPrevPress = false;
    bool selectGrenPress = false;
    bool selectWeap1Press = false;
    bool selectWeap2Press = false;
    bool selectWeap3Press = false;
    bool selectWeap4Press = false;
    bool selectWeap5Press = false;
    bool selectWeap6Press = false;
    bool selectWeap7Press = false;
    bool selectWeap8Press = false;
    bool selectWeap9Press = false;
    bool selectWeap0Press = false;
    float mouseWheel = 0;
    bool leftHold = false;
    bool rightHold = false;
    bool forwardHold = false;
    bool backHold = false;
    float moveXButton = 0;
    float moveYButton = 0;
    float deadzone = 0.25f;    // radius of the joystick dead zone, 0 to below 1
    float stickLookSpeed = 1;  // the look stick's speed on top of the look-speed factor
    engine::Vec2 moveInput;
    engine::Vec2 lookInput;
    float moveX = 0;  // sideways, + right; buttons and joystick together may reach 2
    float moveY = 0;  // forward, + ahead
    float lookX = 0;  // degrees-ish units per frame before sensitivity, + right
    float lookY = 0;  // + up
    bool xboxDpadLeftHold = false;
    bool xboxDpadRightHold = false;
    bool xboxDpadUpHold = false;
    bool xboxDpadDownHold = false;
    bool xboxDpadLeftPress = false;
    bool xboxDpadRightPress = false;
    bool xboxDpadUpPress = false;
    bool xboxDpadDownPress = false;

    // The weapon slot (0-9) whose select flag is set, lowest digit 1 first and 0 last; -1 if none.
    int selectedSlot() const {
        const bool flags[10] = {selectWeap0Press, selectWeap1Press, selectWeap2Press,
                                selectWeap3Press, selectWeap4Press, selectWeap5Press,
                                selectWeap6Press, selectWeap7Press, selectWeap8Press,
                                selectWeap9Press};
        for (int slot = 1; slot < 10; ++slot) {
            if (flags[slot]) return slot;
        }
        return flags[0] ? 0 : -1;
    }
};

}  // namespace kit

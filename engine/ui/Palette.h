#pragma once

#include "engine/render/Color.h"

// The interface's colours, in one table, so that a state and what it is seen against are chosen
// together. PaletteTest holds every pair a player must tell apart to its contrast ratio: 3:1 for
// the parts and states of a control (the figure WCAG sets for user-interface components).
// Channels are the values drawn on the screen (sRGB-encoded), as the screenshots show them.
namespace engine::palette {

// Behind the menu pages and the start-up screen.
inline constexpr Color kBackground = Color::fromBytes(24, 30, 38);
// Panels, cards and the face of a toggle's switch. Opaque: a pop-up's panel hides the page's
// labels beneath it (blended in linear light, even a little translucency let them read through).
inline constexpr Color kPanel = Color::fromBytes(30, 38, 50);
inline constexpr Color kButton = Color::fromBytes(58, 72, 92);
inline constexpr Color kLabel = Color::white();
// Bars: experience, energy, ratings, loading.
inline constexpr Color kFill = Color::fromBytes(70, 170, 90);
// The check of a toggle that is on, over its switch.
inline constexpr Color kToggleOn = Color::fromBytes(90, 210, 110);
// The selected one of a row of tabs (series, seasons) and its label; the others keep kButton
// and kLabel. The mark beside a selected mission series (its spinning "rounder").
inline constexpr Color kSelected = Color::yellow();
inline constexpr Color kSelectedLabel = Color::fromBytes(20, 24, 30);
inline constexpr Color kSelectedMark = Color::red();
// A text that warns ("Locked"): a red light enough to read on the pages and panels.
inline constexpr Color kWarningLabel = Color::fromBytes(255, 96, 86);
// A slider's filled part and its knob.
inline constexpr Color kSliderFill = Color::fromBytes(50, 110, 190);
inline constexpr Color kSliderKnob = Color::fromBytes(235, 235, 235);
// The crosshair's marks: a hit, and a kill in a colour of its own.
inline constexpr Color kHitMark = Color::white();
inline constexpr Color kKillMark = Color::fromBytes(235, 50, 40);
// The side a hit came from, around the crosshair.
inline constexpr Color kDamageMark = Color::fromBytes(220, 30, 30, 210);
// A control that cannot be pressed is drawn at this share of its opacity, over what is behind.
inline constexpr float kDisabledOpacity = 0.35f;

// WCAG's contrast ratio of two opaque colours, from 1 (the same) to 21 (black and white).
double contrastRatio(Color a, Color b);
// `top` drawn at `opacity` over the opaque `under`.
Color over(Color top, float opacity, Color under);

}  // namespace engine::palette

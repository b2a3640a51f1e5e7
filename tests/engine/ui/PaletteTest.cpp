#include <gtest/gtest.h>

#include "engine/ui/Palette.h"
#include "support/NamedCases.h"

namespace engine {
namespace {

using support::PrintTo;
namespace palette = engine::palette;

TEST(Palette, TheContrastRatioIsWcags) {
    EXPECT_NEAR(palette::contrastRatio(Color::black(), Color::white()), 21, 1e-9);
    EXPECT_NEAR(palette::contrastRatio(Color::white(), Color::white()), 1, 1e-9);
    // WCAG's own example: #777 on white is just under 4.5:1.
    EXPECT_NEAR(palette::contrastRatio(Color::fromBytes(119, 119, 119), Color::white()), 4.48,
                0.01);
}

// A state a player reads at a glance, against what it is seen on.
struct Pair {
    const char* name;
    Color shown;
    Color against;
};

// The colours of a control that cannot be pressed, as the window draws them over a page.
const Color kDisabledFace =
    palette::over(palette::kButton, palette::kDisabledOpacity, palette::kBackground);
const Color kDisabledLabel =
    palette::over(palette::kLabel, palette::kDisabledOpacity, kDisabledFace);

const Pair kStates[] = {
    {"ToggleOnAgainstItsSwitch", palette::kToggleOn, palette::kPanel},
    {"SelectedTabAgainstThePage", palette::kSelected, palette::kBackground},
    {"SelectedTabAgainstTheOtherTabs", palette::kSelected, palette::kButton},
    {"SelectedTabsLabel", palette::kSelectedLabel, palette::kSelected},
    {"SelectedMarkAgainstThePage", palette::kSelectedMark, palette::kBackground},
    {"ButtonLabel", palette::kLabel, palette::kButton},
    {"PanelLabel", palette::kLabel, palette::kPanel},
    {"FillAgainstItsPanel", palette::kFill, palette::kPanel},
    {"SliderKnobAgainstItsFill", palette::kSliderKnob, palette::kSliderFill},
    {"EnabledLabelAgainstADisabledOne", palette::kLabel, kDisabledLabel},
};

class PaletteStates : public ::testing::TestWithParam<Pair> {};

TEST_P(PaletteStates, StandOutAtLeastThreeToOne) {
    const Pair& pair = GetParam();
    EXPECT_GE(palette::contrastRatio(pair.shown, pair.against), 3.0);
}

INSTANTIATE_TEST_SUITE_P(Palette, PaletteStates, ::testing::ValuesIn(kStates), support::CaseName());

// Every text a player reads, on what it is drawn over, meets WCAG's 4.5:1 for body text.
const Pair kTexts[] = {
    {"LabelOnThePage", palette::kLabel, palette::kBackground},
    {"LabelOnAPanel", palette::kLabel, palette::kPanel},
    {"LabelOnAButton", palette::kLabel, palette::kButton},
    {"SelectedTabsLabel", palette::kSelectedLabel, palette::kSelected},
    {"WarningOnThePage", palette::kWarningLabel, palette::kBackground},
    {"WarningOnAPanel", palette::kWarningLabel, palette::kPanel},
};

class PaletteTexts : public ::testing::TestWithParam<Pair> {};

TEST_P(PaletteTexts, ReadAtLeastFourAndAHalfToOne) {
    const Pair& pair = GetParam();
    EXPECT_GE(palette::contrastRatio(pair.shown, pair.against), 4.5);
}

INSTANTIATE_TEST_SUITE_P(Palette, PaletteTexts, ::testing::ValuesIn(kTexts), support::CaseName());

// A disabled button reads as one: its caption keeps less than half the contrast it has on an
// enabled button, so it is not mistaken for a control that works.
TEST(Palette, ADisabledButtonsCaptionFadesToLessThanHalfItsContrast) {
    const double enabled = palette::contrastRatio(palette::kLabel, palette::kButton);
    const double disabled = palette::contrastRatio(kDisabledLabel, kDisabledFace);
    EXPECT_LT(disabled, enabled / 2);
}

}  // namespace
}  // namespace engine

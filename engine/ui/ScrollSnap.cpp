/*
 * Keeps a requested page index and eases a fractional scroll position towards it. Readers go
 * through currentPage, which clamps against the present child count, so removing pages cannot
 * leave the target past the last one.
 */
#include "engine/ui/ScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
constexpr float kSnapDistance = 0.001f;  // pages
}

void ScrollSnap::setContent(Object* content) {
    content_ = content;
}

int ScrollSnap::pageCount() const {
    return static_cast<int>(pages().transform().childCount());
}

int ScrollSnap::currentPage() const {
    // Without pages the inner max turns -1 into 0, as std::clamp needs ordered bounds.
    return std::clamp(page_, 0, std::max(0, pageCount() - 1));
}

void ScrollSnap::goToScreen(int page) {
    const int previous = currentPage();
    page_ = std::clamp(page, 0, std::max(0, pageCount() - 1));
    if (page_ != previous) onPageChange_.invoke(page_);
}

void ScrollSnap::update() {
    const auto target = static_cast<float>(currentPage());
    // Capped so that a long frame cannot overshoot: rate 8 over 0.25 seconds would give 2.
    const float share = std::min(1.0f, transitionSpeed * runtime().time().unscaledDeltaTime);
    scrollPosition_ += (target - scrollPosition_) * share;
    // Easing only approaches the target, so the last bit is snapped.
    if (std::abs(target - scrollPosition_) < kSnapDistance) scrollPosition_ = target;
}

const Object& ScrollSnap::pages() const {
    return content_ ? *content_ : object();
}

}  // namespace engine

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Object;

// A paged view: each child of the content object is one page, and the view snaps to one of
// them. The current page always lies within the pages there are; the scroll position eases
// towards it in real time, so menus page also while the game is paused.
class ScrollSnap : public Component {
public:
    // Pages are the children of `content`; without content, of this object.
    void setContent(Object* content);
    int pageCount() const;
    int currentPage() const;
    // Kept in range; the page-change actions run when the page changes.
    void goToScreen(int page);
    void nextScreen() { goToScreen(currentPage() + 1); }
    void previousScreen() { goToScreen(currentPage() - 1); }

    // The shown position in pages (2.5: halfway between the third and fourth page).
    float scrollPosition() const { return scrollPosition_; }
    float transitionSpeed = 8;  // share of the remaining distance per second, as a rate

    UiEvent<int>& onPageChange() { return onPageChange_; }

    void update() override;

private:
    const Object& pages() const;

    Ref<Object> content_;
    int page_ = 0;
    float scrollPosition_ = 0;
    UiEvent<int> onPageChange_;
};

}  // namespace engine

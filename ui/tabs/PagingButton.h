// One numbered page button.
#pragma once

#include "platform/Ref.h"
#include "platform/Scene.h"

namespace palomir {

class Button;
class PagingComponent;
class UiText;

/// Shows its page number and selects its page when clicked.
class PagingButton : public Component {
public:
    void Init(int page, PagingComponent& pagingComponent);
    /// Clickable exactly when it is not the active page.
    void SetState(bool active);
    void OnClick();
    int Page() const { return page; }

    Ref<Button> button;
    Ref<UiText> text;

private:
    Ref<PagingComponent> pagingComponent;
    int page = 0;
};

} // namespace palomir

// Numbered page buttons.
#pragma once

#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Scene.h"

#include <vector>

namespace palomir {

class PagingButton;

/// A strip of numbered page buttons from `startPage`; the current page's button cannot be
/// clicked. `OnPageChanged` reports the page counted from 0.
class PagingComponent : public Component {
public:
    /// Builds one button per page under `container` and selects page 1.
    PagingComponent& SetTotalPages(int totalPages);
    void OnPageChanged(int page);
    Event<int>& PageChanged() { return pageChanged; }
    const std::vector<Ref<PagingButton>>& Buttons() const { return buttons; }

    /// Builds one page button; it must carry a `PagingButton`.
    SceneObject::Template pagingButtonTemplate;
    Ref<SceneObject> container;
    int startPage = 1;
    int currentPage = 1;
    int totalPages = 1;

private:
    std::vector<Ref<PagingButton>> buttons;
    Event<int> pageChanged;
};

} // namespace palomir

/*
 * Builds a row of numbered page buttons and keeps one of them selected. A click runs from
 * `PagingButton::OnClick` to `PagingComponent::OnPageChanged`, which updates the buttons'
 * clickable state and then raises the page for subscribers. Buttons and component refer to each
 * other by `Ref`, so a call meant for one that is gone does nothing.
 */
#include "ui/tabs/PagingComponent.h"

#include "foundation/commons/Commons.h"
#include "platform/Ui.h"
#include "ui/tabs/PagingButton.h"

#include <string>

namespace palomir {

// Replaces the old buttons and ends by selecting page 1, which raises the event; a subscriber that
// wants this first selection must be attached beforehand.
PagingComponent& PagingComponent::SetTotalPages(int pages)
{
    totalPages = pages;
    for (const Ref<PagingButton>& b : buttons) {
        if (PagingButton* old = b.Get()) {
            old->Owner().Destroy();
        }
    }
    buttons.clear();
    if (container && pagingButtonTemplate) {
        for (int page = startPage; page < startPage + totalPages; ++page) {
            const Ref<SceneObject> object =
                SceneObject::Instantiate(pagingButtonTemplate, container, std::to_string(page));
            if (auto* button = object->GetComponent<PagingButton>()) {
                button->Init(page, *this);
                buttons.emplace_back(*button);
            }
        }
    }
    OnPageChanged(1);
    return *this;
}

void PagingComponent::OnPageChanged(int page)
{
    currentPage = page;
    for (const Ref<PagingButton>& b : buttons) {
        if (PagingButton* button = b.Get()) {
            button->SetState(button->Page() == page);
        }
    }
    // Page numbers become offsets here: with `startPage` 1, page 3 is reported as 2.
    pageChanged.Raise(page - startPage);
}

void PagingButton::Init(int pageNumber, PagingComponent& component)
{
    page = pageNumber;
    pagingComponent = Ref<PagingComponent>(component);
    if (UiText* label = text.Get()) {
        label->SetText(std::to_string(page));
    }
    if (Button* b = button.Get()) {
        Commons::AddListenerOnce(b->OnClick(), *this, [self = Ref<PagingButton>(this)] {
            if (PagingButton* pageButton = self.Get()) {
                pageButton->OnClick();
            }
        });
    }
}

void PagingButton::SetState(bool active)
{
    if (Button* b = button.Get()) {
        b->SetInteractable(!active);
    }
}

void PagingButton::OnClick()
{
    if (PagingComponent* component = pagingComponent.Get()) {
        component->OnPageChanged(page);
    }
}

} // namespace palomir

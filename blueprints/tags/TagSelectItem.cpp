/*
 * Passes a row's tap to its selector and shows the state the selector hands back.
 */
#include "blueprints/tags/TagSelectItem.h"

#include "blueprints/tags/TagSelector.h"
#include "platform/Ui.h"

namespace palomir {

void TagSelectItem::SetTag(const std::string& tag, TagSelector& selector, int32_t flag)
{
    tagName = tag;
    tagSelector = Ref<TagSelector>(selector);
    value = flag;
}

void TagSelectItem::SetState(bool on)
{
    state = on;
    if (Toggle* t = toggle.Get()) {
        // The switch must stay silent here: its change signal leads to OnClick, which would flip
        // the flag again.
        t->SetIsOn(on, false);
    }
}

void TagSelectItem::OnClick()
{
    if (TagSelector* selector = tagSelector.Get()) {
        selector->OnTagSelect(*this);
    }
}

} // namespace palomir

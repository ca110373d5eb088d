/*
 * Binds a tooltip slot to one provider action and runs it on a tap. The controller's scan calls
 * SetProvider again and again, so a slot's binding lasts only until the next scan.
 */
#include "ui/tooltip/TooltipItem.h"

#include "platform/Ui.h"
#include "ui/tooltip/ITooltipProvider.h"
#include "ui/tooltip/TooltipController.h"

namespace palomir {

void TooltipItem::SetProvider(ITooltipProvider& source, int index)
{
    provider = Ref<Component>(dynamic_cast<Component*>(&source));
    actionIndex = index;
    const std::vector<std::string> contents = source.Contents();
    const std::vector<std::string> icons = source.TooltipIcons();
    const auto at = static_cast<size_t>(index);
    // An index past either list gives an empty string, so a provider may return fewer icons than
    // labels.
    content = at < contents.size() ? contents[at] : std::string();
    icon = at < icons.size() ? icons[at] : std::string();
    if (UiText* text = label.Get()) {
        // Offers are the game's own words, coloured with rich text ("Destroy" in red).
        text->SetRichText(true);
        text->SetText(content);
    }
    if (UiText* text = iconText.Get()) {
        text->SetText(icon);
    }
}

void TooltipItem::OnClick()
{
    if (auto* source = dynamic_cast<ITooltipProvider*>(provider.Get())) {
        source->Action(actionIndex);
    }
    // Scanning after the action shows offers it changed at once; the scan may rebind this very
    // item. It also runs when the provider is gone.
    if (const Ref<TooltipController> controller = TooltipController::Instance()) {
        controller->ScanNearbyProvider();
    }
}

} // namespace palomir

/*
 * Draws one colour row and, when it is tapped, hands the row itself back to the import screen.
 * Widgets are checked one by one, so a missing one leaves the others working.
 */
#include "blueprints/devtools/ColorMappingItem.h"

#include <fmt/format.h>

#include "blueprints/devtools/BlueprintImportTool.h"
#include "platform/Ui.h"
#include "ui/theme/Theme.h"
#include "voxel/palette/BlockIcons.h"
#include "voxel/palette/IInventoryItem.h"
#include "voxel/palette/InventoryItems.h"

namespace palomir {
namespace {

const glm::vec4 FOCUS{1.0f, 0.86f, 0.3f, 1.0f};

} // namespace

std::string ColorMappingItem::Hex(VoxColor c)
{
    // Two digits per channel with leading zeros: 10, 200, 255 gives 0AC8FF; alpha is left out.
    return fmt::format("{:02X}{:02X}{:02X}", c.r, c.g, c.b);
}

void ColorMappingItem::Init(BlueprintImportTool& owner, VoxColor c, int blockId)
{
    tool = Ref<BlueprintImportTool>(owner);
    color = c;
    if (UiImage* s = swatch.Get()) {
        s->SetColour({c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f});
    }
    if (UiText* t = hexText.Get()) {
        t->SetText(Hex(c));
    }
    SetBlock(blockId);
    SetFocus(false);
}

void ColorMappingItem::SetBlock(int blockId)
{
    UiImage* icon = blockIcon.Get();
    if (!icon) {
        return;
    }
    const IInventoryItem* item = InventoryItems::Find(blockId);
    // An id without an item clears the sprite and sets alpha 0, hiding any icon shown before.
    icon->SetSprite(item ? BlockIcons::For(item->Icon()) : Sprite{});
    icon->SetColour(glm::vec4(item ? 1.0f : 0.0f));
}

void ColorMappingItem::SetFocus(bool isFocus)
{
    if (UiImage* b = background.Get()) {
        b->SetColour(isFocus ? FOCUS : Theme::Cream());
    }
}

void ColorMappingItem::OnClick()
{
    if (BlueprintImportTool* t = tool.Get()) {
        t->OnSelectColor(*this);
    }
}

} // namespace palomir

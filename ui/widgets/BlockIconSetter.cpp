/*
 * Looks up the sprite at each enabling; with no image or no global data, the picture keeps what it
 * had.
 */
#include "ui/widgets/BlockIconSetter.h"

#include "foundation/root/GlobalData.h"
#include "platform/Ui.h"
#include "voxel/palette/BlockIcons.h"

namespace palomir {

void BlockIconSetter::OnEnable()
{
    UiImage* image = icon.Get();
    const Ref<GlobalData> root = GlobalData::Instance();
    if (!image || !root) {
        return;
    }
    image->SetSprite(BlockIcons::For(root->GetIcon(blockType)));
}

} // namespace palomir

// Shows a block's icon on an image.
#pragma once

#include "platform/Scene.h"

namespace palomir {

class UiImage;

/// When enabled, `icon` shows the icon of the block type `blockType` (a block id); an id the
/// palette does not know shows an empty picture.
class BlockIconSetter : public Component {
public:
    Ref<UiImage> icon;
    int blockType = 0;

protected:
    void OnEnable() override;
};

} // namespace palomir

// One row of the model import's colour list: a colour and the block it stands for.
#pragma once

#include "platform/Scene.h"
#include "platform/Vox.h"

namespace palomir {

class BlueprintImportTool;
class UiImage;
class UiText;

/// Shows a model colour as a swatch with its hex text and the icon of its block; a tap makes it
/// the colour that the next block tapped is given to.
class ColorMappingItem : public Component {
public:
    void Init(BlueprintImportTool& tool, VoxColor color, int blockId);
    /// The icon only.
    void SetBlock(int blockId);
    void SetFocus(bool isFocus);
    void OnClick();
    /// Red, green and blue as six upper-case hexadecimal digits.
    static std::string Hex(VoxColor color);

    VoxColor color;
    Ref<UiImage> swatch;
    Ref<UiText> hexText;
    Ref<UiImage> blockIcon;
    /// The row's background: it lights up while the row has the focus.
    Ref<UiImage> background;

private:
    Ref<BlueprintImportTool> tool;
};

} // namespace palomir

// One card of a blueprint list: the blueprint's picture, its name and its size.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "blueprints/model/BluePrint.h"
#include "platform/Scene.h"

namespace palomir {

class Column;
class Texture;
class UiImage;
class UiText;

/// A card that shows a blueprint's picture, drawn once from its mesh at the blueprint's snap
/// angle (or the default card angle). Pictures are drawn a few a frame, so a long list opens at
/// once and fills in, and kept for the run, so a list opened again shows them at once. Its
/// border shows the selection; a tap calls `onClick`. Main thread only.
class BlueprintPickerItem : public Component {
public:
    static constexpr float CARD_WIDTH = 22 * 8.0f;
    /// New pictures drawn in one frame, over all cards.
    static constexpr int PICTURES_PER_FRAME = 4;
    static constexpr float PICTURE_SIZE = 13 * 8.0f;

    static constexpr float CARD_HEIGHT = 27 * 8.0f;
    /// Catalogue cards carry a level, completions and rewards below the name.
    static constexpr float DETAILED_CARD_HEIGHT = 38 * 8.0f;

    /// A card under `parent`, laid out by its parent's grid.
    static Ref<BlueprintPickerItem> Build(Ref<SceneObject> parent);
    /// A scrolling well `height` tall in `column` that lays cards out `columns` a row; cards go
    /// into the returned object.
    static Ref<SceneObject> Grid(Column& column, float height, int columns);
    /// Cards of that height from now on.
    static void SetCardHeight(SceneObject& grid, float height);
    /// The grid's empty state: `message` in place of cards, or nothing when empty.
    static void ShowEmpty(SceneObject& grid, const std::string& message);
    /// Fills the card. Its name is `alias` when there is one (even empty), else the
    /// blueprint's own name.
    void Init(std::shared_ptr<const BluePrint> blueprint,
              std::optional<std::string> alias = std::nullopt);
    void SetSelecting(bool on);
    /// Enters placement mode with `blueprint` when the world lets the player build (a refused
    /// player is told why). True when placement began.
    static bool StartPlacement(const BluePrint& blueprint);

    /// Draws the picture now, if it is not drawn yet.
    void DrawPicture();
    bool IsPicturePending() const { return pending; }

    const std::shared_ptr<const BluePrint>& Blueprint() const { return bluePrint; }
    const std::string& ShownName() const { return shownName; }
    std::function<void(BlueprintPickerItem&)> onClick;

    Ref<UiText> nameText;
    Ref<UiText> blockCountText;
    Ref<UiImage> image;
    Ref<SceneObject> border;
    /// Where a card kind adds its own lines.
    Ref<SceneObject> details;

protected:
    void OnFrame() override;
    void OnDisable() override;

private:
    static std::string PictureKey(const BluePrint& blueprint);
    static std::unordered_map<std::string, std::shared_ptr<Texture>>& PictureCache();
    static std::shared_ptr<Texture> CachedPicture(const BluePrint& blueprint);
    void ShowPicture();

    bool pending = false;
    std::shared_ptr<const BluePrint> bluePrint;
    std::shared_ptr<Texture> picture;
    std::string shownName;
};

} // namespace palomir

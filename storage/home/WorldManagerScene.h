// The Home screen's world list.
#pragma once

#include "platform/Event.h"
#include "platform/Scene.h"

#include <functional>
#include <memory>
#include <vector>

namespace palomir {

class Button;
class ListStatus;
class Popup;
class UiImage;
class UiText;
class WorldItem;
class WorldModel;

/// Lists the player's worlds as picture cards, newest first, with two empty slots that offer
/// a new world; shows the selected world's picture and counts, and opens it.
class WorldManagerScene : public Component {
public:
    using WorldPtr = std::shared_ptr<WorldModel>;
    /// Builds one card under the list; the layout's, so that this class holds no looks.
    using CardBuilder = std::function<Ref<WorldItem>(Ref<SceneObject> parent)>;

    static Ref<WorldManagerScene> Instance();

    // Set by the screen's builder.
    CardBuilder cardBuilder;
    Ref<SceneObject> worldListContainer;
    Ref<ListStatus> listStatus;
    Ref<Button> newWorldBtn;
    Ref<Button> GoBtn;
    Ref<Button> deleteBtn;
    Ref<SceneObject> notSelect;
    Ref<SceneObject> infoData;
    Ref<UiImage> worldThumbnail;
    Ref<UiText> worldTitle;
    /// The world's biome.
    Ref<UiText> worldAbout;
    Ref<UiText> likeCount;
    Ref<UiText> visitCount;
    Ref<Popup> deleteWorldConfirmPopup;
    Ref<UiText> deleteWorldConfirmPopupTxt;
    /// Opens the world creation form.
    Event<> OnCreateWorld;

    void UpdateWorldList(const std::vector<WorldPtr>& data);
    void OnWorldListUpdate();
    void SelectWorld(WorldItem& worldItem);
    void DeleteWorld(WorldItem& worldItem);
    /// Asks about the selected world.
    void DeleteSelected();
    void DeleteWorldConfirmed();
    void CreateNewWorld();
    void Go();
    /// The entries in display order.
    std::vector<Ref<WorldItem>> Items() const;
    WorldItem* Selected() const;

    /// Opens a world into the "Main" scene behind the loading overlay; nothing while a world is
    /// being opened already.
    static void OpenSpecificWorld(const WorldPtr& worldModel);
    /// Opens a world while another is open: saves and leaves the open one first, passing
    /// through an empty scene, and goes back to "Home" when the new one cannot be loaded.
    static void OpenSpecificWorldButWhenAlreadyInAWorld(const WorldPtr& worldModel);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowSelection();

    Ref<WorldItem> selectingItem;
    Ref<WorldItem> deletingWorld;
    Subscription listUpdate;
};

} // namespace palomir

// The mount shop: every mount with a turning preview, to buy and to ride.
#pragma once

#include "platform/Scene.h"

#include <glm/glm.hpp>

#include <functional>
#include <vector>

namespace palomir {

class MountShopItem;
class Popup;
class ShopMountInfo;
class Toggle;
class UiImage;

/// Lists the mount catalogue (all, flying or ground), previews the chosen mount walking on the
/// preview stage, and publishes the ridden mount to the server when it closes after a change
/// (and always the first time). Main thread only.
class MountPickerController : public Component {
public:
    static constexpr const char* POPUP_NAME = "MountShop";
    static constexpr const char* FIRST_PUSH_KEY = "firstTimePushMountData";
    static constexpr glm::vec3 PREVIEW_ROTATION{0.0f, 160.0f, 0.0f};
    /// The speed at which the preview walks.
    static constexpr float PREVIEW_SPEED = 26.0f;
    /// Mounts fill the stage at this scale before their own preview scale.
    static constexpr float PREVIEW_SCALE = 1.2f;

    /// The shop's tabs, in their order.
    enum class Filter { All, Flying, Ground };

    MountPickerController();
    static Ref<MountPickerController> Instance();
    /// Opens on the tab of `filter`: Home's shop shows every mount, the world's the ground ones.
    void Open(Filter filter = Filter::All);

    void FilterAllView(bool isOn);
    void FilterFlyView(bool isOn);
    void FilterGroundView(bool isOn);
    /// Rebuilds the rows from `dataset`, selecting the first; the previous rows and the
    /// choices made on them are forgotten.
    void InitView(const std::vector<ShopMountInfo*>& dataset);
    void OnItemSelect(MountShopItem& item);
    void OnItemEquip(MountShopItem& item);
    void PreviewModel();
    void OnDrag(glm::vec2 delta);
    /// Sends the ridden mount as the server's "equipping_info" record.
    static void PublishEquippedMount();

    std::function<Ref<MountShopItem>(Ref<SceneObject>)> mountShopItemTemplate;
    Ref<SceneObject> mountShopItemContainer;
    Ref<MountShopItem> selectingItem;
    Ref<MountShopItem> equipingItem;
    Ref<SceneObject> CurrentMount;
    std::vector<Ref<Toggle>> filterButtons;
    Ref<UiImage> previewImage;
    Ref<Popup> popup;
    int mountUsedId = 0;
    /// The tab the next opening shows.
    Filter openOn = Filter::All;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void DestroyRows();
    std::vector<Ref<MountShopItem>> rows;
};

} // namespace palomir

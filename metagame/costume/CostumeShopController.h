// The costume shop: try parts on a mannequin, buy them and wear them.
#pragma once

#include "metagame/costume/CostumeType.h"
#include "platform/Scene.h"

#include <glm/glm.hpp>

#include <utility>
#include <vector>

namespace palomir {

class CostumeController;
class CostumeItem;
class CostumePartData;
class Popup;
class ScrollView;
class Toggle;
class UiImage;
class UiText;

/// Lists the catalogue's parts of one slot, owned first and newest first within each group.
/// A tap tries a part on the mannequin; buying takes the shop price (the part's price × 0.9)
/// or counts watched ads, then wears the part; equipping wears an owned part. The player's
/// equipped set changes only by buying and equipping. Main thread only.
class CostumeShopController : public Component {
public:
    static constexpr const char* POPUP_NAME = "CostumeShop";
    static constexpr float PRICE_FACTOR = 0.9f;

    CostumeShopController();
    static Ref<CostumeShopController> Instance();
    void Open();

    /// The shop price of a part: its price × 0.9, rounded half to even.
    static int ShopPrice(const CostumePartData& part);
    /// Paid by watching ads: the part's currency is the one named "Ads".
    static bool IsAdPaid(const CostumePartData& part);

    void Filter(CostumeType type);
    void InitView();
    void OnItemSelect(CostumeItem& item);
    void Buy(CostumeItem& item);
    void BuyByAds(CostumeItem& item);
    void OnEquip(CostumeItem& item);
    void OnDrawPreview(glm::vec2 delta);
    CostumeController* Mannequin() const;

    /// Builds one row under the container.
    std::function<Ref<CostumeItem>(Ref<SceneObject>)> itemTemplate;
    Ref<SceneObject> itemContainer;
    SceneObject::Template mannequinTemplate;
    Ref<UiImage> mannequinPreviewModel;
    Ref<ScrollView> scrollRect;
    /// One tab per slot.
    std::vector<std::pair<CostumeType, Ref<Toggle>>> filterButtons;
    CostumeType currentFilterType = CostumeType::Head;
    std::vector<Ref<CostumeItem>> costumeItems;
    Ref<CostumeItem> selectedItem;
    Ref<UiText> uidShow;
    Ref<Popup> popup;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowMannequin();
    void ReInitAll();

    Ref<SceneObject> mannequin;
};

} // namespace palomir

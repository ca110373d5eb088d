// The seven-day gift: a gift for each of seven login days, a mount on the seventh.
#pragma once

#include "platform/Scene.h"

#include <glm/glm.hpp>

#include <functional>
#include <vector>

namespace palomir {

class Button;
class ModelViewer;
class ShopMountInfo;
class UiImage;
class DailyGiftItem;
class Popup;
class ProductInfo;
class UiText;

/// A cycle of seven login days. Days are login days, not calendar days: a missed day can be
/// claimed later, one after another. Day 7 grants a mount. Each day can be claimed plainly or
/// doubled after a rewarded ad. The state is two preferences, so a claim stored is never paid
/// again. Main thread only.
class DailyGiftController : public Component {
public:
    static constexpr const char* CURRENT_START_DAY_KEY = "CurrentStartDay";
    static constexpr const char* CLAIMED_DAY_KEY = "ClaimedDay";
    static constexpr int DAYS = 7;
    static constexpr float OPEN_DELAY_SECONDS = 2.0f;
    /// How the day-7 mount stands on the preview stage: turned towards the player, running.
    static constexpr glm::vec3 DAY7_ROTATION{0.0f, 140.0f, 0.0f};
    static constexpr glm::vec3 DAY7_POSITION{0.0f, -0.23f, 0.0f};

    /// A day's gift: coins and gems, and on some days a costume part.
    struct DayGift {
        int coins = 0;
        int gems = 0;
        /// A costume product's id, or -1.
        int costumeId = -1;
    };

    /// The name the popup registry knows the screen by.
    static constexpr const char* POPUP_NAME = "DailyGift";

    DailyGiftController();
    static Ref<DailyGiftController> Instance();

    /// The login day of the cycle: 0 for its first day.
    static int CurrentDay();
    /// The last claimed day of the cycle, 0 to 6, or -1.
    static int ClaimedDay();
    /// Whether a day waits to be claimed.
    static bool CanClaim();

    void Open();
    void Hide();
    void InitView();
    /// The day-7 mount running on the preview stage, or its picture while the stage is
    /// another screen's or the mount has no model.
    void ShowDay7Model();
    void Claim();
    void ClaimX2();
    /// The mount the doubled claim of day 7 gives: the first not owned, else the first.
    ProductInfo* Day7Mount() const;

    /// Finds a product by feature and id; the game's catalogues unless set.
    std::function<ProductInfo*(int featureId, int productId)> findProduct;
    std::vector<DayGift> gifts;
    /// The mounts' product ids.
    std::vector<int> day7Gifts;
    std::vector<Ref<DailyGiftItem>> dailyGiftItems;
    Ref<Button> claimBtn;
    Ref<Button> claimX2Button;
    Ref<UiText> day7Preview;
    Ref<UiText> day7Name;
    /// Shows the preview stage's picture.
    Ref<UiImage> previewImage;
    Ref<Popup> popup;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ClaimWith(int factor);
    /// The catalogues are made by the start-up, after the panel: products are found late.
    std::vector<ProductInfo*> Day7Products() const;
    ProductInfo* Find(int featureId, int productId) const;
    bool StageMount(ModelViewer& viewer, const SceneObject::Template& model,
                    const ShopMountInfo& mount);

    bool waitingForAd = false;
    Ref<SceneObject> previewCopy;
    int previewMountId = -1;
};

} // namespace palomir

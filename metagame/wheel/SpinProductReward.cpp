/*
 * Offers the first product in its list that is not yet purchased, so the slot moves on as products
 * are bought. Ids that find no product are skipped, and once all are owned the last one found
 * stays on offer.
 */
#include "metagame/wheel/SpinProductReward.h"

#include "foundation/root/GlobalData.h"
#include "metagame/products/ProductInfo.h"

namespace palomir {

ProductInfo* SpinProductReward::CurrentReward() const
{
    const Ref<GlobalData> data = GlobalData::Instance();
    ProductInfo* last = nullptr;
    for (const int id : productIds) {
        ProductInfo* product = findProduct ? findProduct(featureId, id)
                               : data      ? data->GetProduct(featureId, id)
                                           : nullptr;
        if (!product) {
            continue;
        }
        if (!product->IsPurchased()) {
            return product;
        }
        last = product;
    }
    return last;
}

std::string SpinProductReward::Icon() const
{
    return icon;
}

int SpinProductReward::Amount() const
{
    const ProductInfo* product = CurrentReward();
    // A cost of -50 counts as an amount of 50; a positive cost or no product counts as 1.
    return product && product->CostAmount() <= 0 ? -product->CostAmount() : 1;
}

void SpinProductReward::OnReceived(FortuneSpinController&)
{
    if (ProductInfo* product = CurrentReward()) {
        product->Purchase();
    }
}

} // namespace palomir

/*
 * Grants a product: a first grant records ownership with the provider, a repeat may refund part of
 * the price. AdPurchased arrives at the same rule through Purchase once enough ads are counted.
 * Ownership sits in the provider, ad counts in the preferences.
 */
#include "metagame/products/ProductInfo.h"

#include "metagame/products/ProductProvider.h"
#include "online/player/CurrencyData.h"
#include "platform/Prefs.h"

#include <fmt/format.h>

namespace palomir {

namespace {

constexpr int REFUND_SHARE = 3;

bool IsStored(Currency currency)
{
    return currency != Currency::Ads;
}

} // namespace

void ProductInfo::Purchase()
{
    GrantOrRefund();
}

void ProductInfo::Purchase(int)
{
    GrantOrRefund();
}

void ProductInfo::GrantOrRefund()
{
    if (!IsPurchased()) {
        if (provider) {
            provider->Purchase(*this);
        }
        return;
    }
    // A repeat gives back a third of what it cost; a gift-only or unpriced product, or one paid
    // in ads, gives nothing back and takes nothing away.
    const std::optional<Currency> currency = CostType();
    // A price of 100 refunds 33; a price of 2 refunds 0 by whole division.
    if (CostAmount() > 0 && currency && IsStored(*currency)) {
        CurrencyData::UpdateCurrency(*currency, CostAmount() / REFUND_SHARE, true);
    }
}

std::string ProductInfo::QuantityToString(int quantity) const
{
    return fmt::format("x{}", quantity);
}

bool ProductInfo::IsPurchased() const
{
    // Without a provider even a free product counts as not owned.
    if (!provider) {
        return false;
    }
    return CostAmount() == 0 || provider->IsPurchased(*this);
}

int ProductInfo::AdPurchasedCount() const
{
    const int feature = provider ? provider->FeatureId() : 0;
    return Prefs::GetInt(fmt::format("{}_{}_ad", feature, id), 0);
}

void ProductInfo::SetAdPurchasedCount(int count)
{
    const int feature = provider ? provider->FeatureId() : 0;
    Prefs::SetInt(fmt::format("{}_{}_ad", feature, id), count);
}

void ProductInfo::AdPurchased()
{
    const int count = AdPurchasedCount() + 1;
    // The count is stored before the grant; at price 3 the third ad stores 3 and grants.
    SetAdPurchasedCount(count);
    if (count >= CostAmount()) {
        Purchase();
    }
}

} // namespace palomir

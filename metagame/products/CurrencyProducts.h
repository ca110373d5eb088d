// Products that are plain amounts of a currency, and their catalogues.
#pragma once

#include "metagame/products/ProductInfo.h"
#include "metagame/products/ProductProvider.h"

#include <memory>
#include <vector>

namespace palomir {

/// Any amount of one currency, granted by quantity; it cannot be bought by itself.
class SingleCurrencyProduct : public ProductInfo {
public:
    explicit SingleCurrencyProduct(Currency currency) : currency(currency) {}
    int CostAmount() const override { return 0; }
    std::optional<Currency> CostType() const override { return currency; }
    /// Logs "Cannot purchase currency" and grants nothing.
    void Purchase() override;
    /// Adds `quantity` of the currency.
    void Purchase(int quantity) override;
    std::string Icon() const override;

    Currency currency;
};

/// A fixed amount of a currency, as mails and gift boxes grant it.
class CurrencyProduct : public ProductInfo {
public:
    CurrencyProduct(Currency currency, int amount) : currency(currency), amount(amount) {}
    int CostAmount() const override { return -amount; }
    std::optional<Currency> CostType() const override { return currency; }
    void Purchase() override;
    /// Adds the amount `quantity` times.
    void Purchase(int quantity) override;
    std::string Icon() const override;

    Currency currency;
    int amount;
};

/// A catalogue without ownership: its products are found by position, and own nothing.
class PlainCatalogue : public ProductProvider {
public:
    explicit PlainCatalogue(int featureId) : featureId(featureId) {}
    int FeatureId() const override { return featureId; }
    size_t Count() const override { return products.size(); }
    ProductInfo* At(size_t index) override { return products[index].get(); }
    void Init() override { InitWithoutOwnership(); }

    int featureId;
    std::vector<std::unique_ptr<ProductInfo>> products;
};

/// The plain currencies, feature -1, one product per currency in currency order.
class SingleCurrencyProvider : public PlainCatalogue {
public:
    static constexpr int FEATURE_ID = -1;
    SingleCurrencyProvider();
};

} // namespace palomir

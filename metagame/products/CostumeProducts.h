// The costume catalogue as products the player owns.
#pragma once

#include "metagame/products/ProductInfo.h"
#include "metagame/products/ProductProvider.h"

#include <memory>
#include <vector>

namespace palomir {

class CostumePartData;
class CostumePartDefine;

/// One costume part as a product: its price and currency are the part's.
class CostumeProduct : public ProductInfo {
public:
    explicit CostumeProduct(const CostumePartData& part) : part(&part) {}
    int CostAmount() const override;
    std::optional<Currency> CostType() const override;
    std::string Icon() const override;
    const CostumePartData& Part() const { return *part; }

private:
    const CostumePartData* part;
};

/// Ownership of costume parts, feature 2, in catalogue order. It shares the catalogue, which
/// lives for the whole run.
class CostumeProducts : public ProductProvider {
public:
    static constexpr int FEATURE_ID = 2;
    explicit CostumeProducts(std::shared_ptr<const CostumePartDefine> catalogue);
    int FeatureId() const override { return FEATURE_ID; }
    size_t Count() const override { return products.size(); }
    ProductInfo* At(size_t index) override { return products[index].get(); }

private:
    std::shared_ptr<const CostumePartDefine> catalogue;
    std::vector<std::unique_ptr<CostumeProduct>> products;
};

} // namespace palomir

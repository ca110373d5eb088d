// A stand-in product catalogue for the meta-game's tests.
#pragma once

#include "metagame/products/ProductInfo.h"
#include "metagame/products/ProductProvider.h"

#include <memory>
#include <optional>
#include <vector>

namespace palomir {

/// A product priced in gems; a negative cost is what gifts and prizes carry.
class GemProduct : public ProductInfo {
public:
    explicit GemProduct(int cost) : cost(cost) {}
    int CostAmount() const override { return cost; }
    std::optional<Currency> CostType() const override { return Currency::Gem; }
    int cost;
};

/// A catalogue of feature `feature` with one product a cost, in id order, with ownership bits
/// (none owned) and no server.
class GemCatalogue : public ProductProvider {
public:
    GemCatalogue(int feature, const std::vector<int>& costs) : feature(feature)
    {
        purchasedProducts = std::vector<bool>(costs.size());
        for (size_t i = 0; i < costs.size(); ++i) {
            products.push_back(std::make_unique<GemProduct>(costs[i]));
            products.back()->id = static_cast<int>(i);
            products.back()->provider = this;
        }
    }
    int FeatureId() const override { return feature; }
    size_t Count() const override { return products.size(); }
    ProductInfo* At(size_t index) override { return products[index].get(); }

    int feature;
    std::vector<std::unique_ptr<GemProduct>> products;
};

} // namespace palomir

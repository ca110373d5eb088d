// A good that a shop sells or a gift grants.
#pragma once

#include "foundation/hub/Currency.h"

#include <optional>
#include <string>

namespace palomir {

class ProductProvider;

/// A product of a catalogue. Its id is its position in the catalogue, which stored ownership,
/// ad counts and gifts refer to. Granting an owned product gives back a third of a positive
/// price paid in a stored currency. Main thread only.
class ProductInfo {
public:
    virtual ~ProductInfo() = default;

    /// The price; 0 is free and always owned, a negative one marks a gift-only product.
    virtual int CostAmount() const = 0;
    /// The price's currency, none for products paid otherwise.
    virtual std::optional<Currency> CostType() const = 0;
    /// Ownership recorded the old way, one flag per product.
    virtual bool IsPurchasedOld() const { return false; }
    /// Grants the product (the caller took any payment).
    virtual void Purchase();
    virtual void Purchase(int quantity);
    virtual std::string QuantityToString(int quantity) const;
    /// The product's picture where it is listed (a colour emoji or icon); none by default.
    virtual std::string Icon() const { return {}; }

    bool IsPurchased() const;
    /// Rewarded ads watched towards the product (preference feature + "_" + id + "_ad").
    int AdPurchasedCount() const;
    void SetAdPurchasedCount(int count);
    /// Counts one more watched ad and grants the product once the count reaches its price.
    void AdPurchased();

    /// The catalogue that owns the product, set by its initialisation.
    ProductProvider* provider = nullptr;
    int id = 0;

protected:
    /// The grant of the base rule: ownership, or the refund of a repeat.
    void GrantOrRefund();
};

} // namespace palomir

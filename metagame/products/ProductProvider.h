// A catalogue of products, with the player's ownership of them.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace palomir {

class ProductInfo;

/// A catalogue. Catalogues with ownership keep one bit per product in the preference
/// "PurchasedProducts" + feature id, merged at start with the server's copy of the feature
/// and pushed after a purchase. A product's id is its position. Main thread only.
class ProductProvider {
public:
    virtual ~ProductProvider() = default;

    virtual int FeatureId() const = 0;
    virtual size_t Count() const = 0;
    virtual ProductInfo* At(size_t index) = 0;
    /// Reads the stored ownership, numbers the products and merges the server's copy.
    virtual void Init();

    /// The product at that position, or nullptr.
    ProductInfo* operator[](int index);
    bool IsPurchased(const ProductInfo& product) const;
    void Purchase(ProductInfo& product);
    /// The server's ownership text of this feature, or none.
    void RequestRemoteData(std::function<void(std::optional<std::string>)> callback);
    /// Stores the ownership text.
    void Commit();
    /// Sends the ownership when it changed. It counts as sent once handed over; any answer but
    /// 200 marks it changed again, and under maintenance it stays marked.
    void Push();

    /// Ownership, bit i for product i; none for catalogues without ownership.
    std::optional<std::vector<bool>> purchasedProducts;
    bool isDirty = false;

protected:
    /// For catalogues without ownership: no bits and no numbering.
    void InitWithoutOwnership() { purchasedProducts.reset(); }
};

} // namespace palomir

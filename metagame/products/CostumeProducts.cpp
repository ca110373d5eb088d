/*
 * Wraps each costume part of the shared catalogue as a product that reads its price and currency
 * straight from the part.
 */
#include "metagame/products/CostumeProducts.h"

#include "metagame/costume/CostumePartData.h"
#include "metagame/costume/CostumePartDefine.h"
#include "ui/theme/Emoji.h"

namespace palomir {

int CostumeProduct::CostAmount() const
{
    return part->costAmount;
}

std::optional<Currency> CostumeProduct::CostType() const
{
    return part->costType;
}

std::string CostumeProduct::Icon() const
{
    return Emoji::SHIRT;
}

CostumeProducts::CostumeProducts(std::shared_ptr<const CostumePartDefine> catalogue)
    : catalogue(std::move(catalogue))
{
    // The parameter has the same name and is already moved from, so this-> is needed to test the
    // member.
    if (!this->catalogue) {
        return;
    }
    for (const auto& part : this->catalogue->Parts()) {
        products.push_back(std::make_unique<CostumeProduct>(*part));
    }
}

} // namespace palomir

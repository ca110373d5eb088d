// The costume catalogue: every part with its price, and random outfits for bots.
#pragma once

#include "metagame/costume/CostumeController.h"
#include "metagame/costume/CostumePartData.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace palomir {

/// Every costume part, in catalogue order: a part's product id is its position. Read from the
/// game's content at start-up and not changed afterwards.
class CostumePartDefine {
public:
    /// The product feature of costumes.
    static constexpr int FEATURE_ID = 2;
    /// The order in which random outfits fill the slots.
    static constexpr std::array<CostumeType, 8> costumePriority{
        CostumeType::Head, CostumeType::Shirt, CostumeType::Face,  CostumeType::Pants,
        CostumeType::Hand, CostumeType::Eyes,  CostumeType::Shoes, CostumeType::Back};
    /// The slots a random outfit never leaves empty.
    static constexpr std::array<CostumeType, 4> requiredCostumeTypes{
        CostumeType::Head, CostumeType::Face, CostumeType::Shirt, CostumeType::Pants};

    /// Appends a part and gives it the next product id.
    void Add(std::unique_ptr<CostumePartData> part);

    /// The first part with that text id, or nullptr.
    const CostumePartData* operator[](std::string_view costumeId) const;
    /// The first part with that product id, or nullptr.
    const CostumePartData* operator[](int productId) const;
    /// The part with that id; else the first part of `type`; else nullptr.
    const CostumePartData* SafeGetCostume(std::string_view costumeId, CostumeType type) const;
    /// The part with that product id, whatever its slot; else the first part whose slot is
    /// `type` taken as a 16-bit value; else nullptr.
    const CostumePartData* SafeGetCostume(int type, int productId) const;
    /// A random outfit within `budget` coins of value, with every required slot filled by a
    /// free part when the draw left it empty.
    CostumeSetIds GetCostumeSet(int budget) const;

    /// The parts of one slot, in catalogue order.
    std::vector<const CostumePartData*> PartsOf(CostumeType type) const;
    const std::vector<std::unique_ptr<CostumePartData>>& Parts() const { return costumePartDatas; }

private:
    std::vector<std::unique_ptr<CostumePartData>> costumePartDatas;
};

} // namespace palomir

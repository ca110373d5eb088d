// One costume part of the catalogue: a face picture or pieces that hang on a figure's bones.
#pragma once

#include "foundation/hub/Currency.h"
#include "metagame/costume/CostumeType.h"
#include "platform/render/BoxModel.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace palomir {

class CostumeController;
class Texture;

/// A costume part with its price. A price of 0 is free and always owned; a negative price is
/// for gifts only.
class CostumePartData {
public:
    virtual ~CostumePartData() = default;

    /// The stable text id, e.g. "dShirt".
    std::string costumeId;
    std::string displayName;
    CostumeType type = CostumeType::None;
    /// The price's currency; a part without one is valued at `UNPRICED_VALUE`.
    std::optional<Currency> costType;
    int costAmount = 0;
    /// The product id: the part's position in the catalogue.
    int id = 0;

    static constexpr int UNPRICED_VALUE = 5;
    static constexpr int COINS_PER_GEM = 120;

    const std::string& Id() const { return costumeId; }
    /// Only parts without a slot can be taken off.
    bool IsUnEquipable() const { return type == CostumeType::None; }
    /// What the part is worth in coins, for outfits drawn within a budget.
    int EstimateValue() const;

    /// The colour behind the part's icon in the shop.
    virtual glm::u8vec4 BgColor() const = 0;
    /// Puts the part on a figure's rig.
    virtual void EquipTo(CostumeController& rig) const = 0;
};

/// Pieces that hang on bones of the figure: a hat on the head, sleeves on the arms.
class CostumeBodyPartData : public CostumePartData {
public:
    /// One piece: the bone it hangs on (the rig itself when empty) and its boxes, in model units
    /// around the bone's pivot.
    struct Piece {
        std::string bone;
        BoxModelData model;
    };
    std::vector<Piece> attachmentList;

    glm::u8vec4 BgColor() const override { return {0, 0, 0, 0}; }
    void EquipTo(CostumeController& rig) const override;
};

/// A face picture for the figure's head.
class CostumeFaceData : public CostumePartData {
public:
    std::shared_ptr<Texture> face;

    static constexpr glm::u8vec4 SKIN_BACKGROUND{255, 203, 169, 255};
    glm::u8vec4 BgColor() const override { return SKIN_BACKGROUND; }
    void EquipTo(CostumeController& rig) const override;
};

} // namespace palomir

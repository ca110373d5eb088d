// The costume rig: dresses a character model from a costume set.
#pragma once

#include "metagame/costume/CostumePartData.h"
#include "metagame/costume/CostumeType.h"
#include "platform/Scene.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace palomir {

class CostumePartDefine;
class DaylightColoring;
class Material;
class TextureFaceController;

/// A costume set by text id, as the player's equipped set is kept.
using CostumeSetIds = std::vector<std::pair<CostumeType, std::string>>;
/// A costume set by slot value and product id, as other players' and bots' sets travel.
using CompactCostumeSet = std::vector<std::pair<uint16_t, uint16_t>>;

/// Sits on a character model and dresses it: each slot holds the pieces of one part. Parts
/// are looked up in `catalogue`, or in the root's catalogue when none is set. Main thread only.
class CostumeController : public Component {
public:
    /// Takes, once, the model's transforms by which bones are found.
    void Init();
    /// Replaces the pieces of `type` with copies of `attachments`, each under its bone.
    void Attach(CostumeType type, const std::vector<CostumeBodyPartData::Piece>& attachments);
    /// Puts one part on; nothing for none.
    void AttachCostume(const CostumePartData* costume);
    /// Puts each part of the set on, in order; slots the set does not name keep what they wear.
    void LoadCostumeSet(const CostumeSetIds& set);
    void LoadCostumeSet(const CompactCostumeSet& set);
    /// Takes every piece off at once; the face stays.
    void ClearCostume();
    void ClearThenLoadCostumeSet(const CompactCostumeSet& set);
    /// A random outfit for mini-game bots: one part, never a slot's first, for each of the
    /// slots Head, Shirt, Pants, ... up to `numberPartEquipedCostume` of them.
    void LoadMixCostumeSet(const CostumePartDefine& costumePartDefine,
                           int numberPartEquipedCostume);
    /// Takes everything off and puts on an outfit drawn within `budget` coins of value, every
    /// required slot filled (visitor bots), and answers it. Nothing without a catalogue.
    CostumeSetIds WearRandomOutfit(int budget);

    /// The material of costume pieces and bare figures: white, tinted by each box's colour.
    static std::shared_ptr<Material> PieceMaterial();

    /// The pieces worn in a slot now.
    const std::vector<Ref<SceneObject>>& Pieces(CostumeType type) const;

    std::shared_ptr<const CostumePartDefine> catalogue;
    Ref<TextureFaceController> textureFaceController;
    /// The figure's light tint, when it has one: it takes in the new pieces after each attach.
    Ref<DaylightColoring> daylightColoring;

private:
    const CostumePartDefine* Catalogue() const;
    SceneObject& BoneOrRoot(const std::string& bone);

    std::vector<Ref<SceneObject>> childs;
    std::map<CostumeType, std::vector<Ref<SceneObject>>> costumeModules;
    bool isInitiated = false;
};

} // namespace palomir

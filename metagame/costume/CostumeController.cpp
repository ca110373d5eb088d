/*
 * Dresses a figure by hanging box pieces under its bones and keeps one list of worn pieces per
 * slot. The set loaders look parts up in the catalogue and hand them to AttachCostume, where the
 * part itself decides the way: a body part comes back into Attach, a face goes to the face
 * controller. Attach takes the bone list through Init before it clears the slot and fills it
 * again. That list is taken once, so bones added or switched on later are not found by name.
 */
#include "metagame/costume/CostumeController.h"

#include "blocklogic/environment/DaylightColoring.h"
#include "foundation/root/GlobalData.h"
#include "metagame/costume/CostumePartDefine.h"
#include "metagame/costume/CostumePartModule.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Render.h"

namespace palomir {

namespace {

// Adds the object before its children, so the list runs depth first. An inactive object ends the
// walk for its whole branch, even where its children are switched on themselves.
void CollectActive(SceneObject& object, std::vector<Ref<SceneObject>>& out)
{
    if (!object.ActiveSelf()) {
        return;
    }
    out.emplace_back(object);
    for (int i = 0; i < object.ChildCount(); ++i) {
        CollectActive(object.Child(i), out);
    }
}

} // namespace

std::shared_ptr<Material> CostumeController::PieceMaterial()
{
    // A weak reference shares one material among the pieces without keeping it alive: once the
    // last holder lets go, the next call builds a new one.
    static std::weak_ptr<Material> cached;
    if (auto material = cached.lock()) {
        return material;
    }
    Image white(1, 1);
    uint8_t* p = white.At(0, 0);
    p[0] = p[1] = p[2] = p[3] = 255;
    auto material = Material::Create(Shader::Find("Standard"));
    material->SetTexture("uTexture", Texture::Create(white, {TextureFilter::Nearest}));
    cached = material;
    return material;
}

void CostumeController::Init()
{
    if (isInitiated) {
        return;
    }
    isInitiated = true;
    childs.clear();
    // The rig's own object may be switched off (the player's figure in first person): its
    // bones still count, only parts switched off themselves do not.
    childs.emplace_back(Owner());
    for (int i = 0; i < Owner().ChildCount(); ++i) {
        CollectActive(Owner().Child(i), childs);
    }
}

// The rig's own catalogue wins over the root's. The pointer does not own anything, and it is null
// when neither is there.
const CostumePartDefine* CostumeController::Catalogue() const
{
    if (catalogue) {
        return catalogue.get();
    }
    const Ref<GlobalData> root = GlobalData::Instance();
    return root ? root->costumePartDefine.get() : nullptr;
}

SceneObject& CostumeController::BoneOrRoot(const std::string& bone)
{
    if (bone.empty()) {
        return Owner();
    }
    // The first match in depth-first order wins when two bones share a name. An unknown bone is
    // logged and its piece hangs on the rig's own object instead.
    for (const Ref<SceneObject>& child : childs) {
        if (SceneObject* o = child.Get(); o && o->Name() == bone) {
            return *o;
        }
    }
    Log::Error("Cannot find bone {}", bone);
    return Owner();
}

void CostumeController::Attach(CostumeType type,
                               const std::vector<CostumeBodyPartData::Piece>& attachments)
{
    Init();
    std::vector<Ref<SceneObject>>& worn = costumeModules[type];
    for (const Ref<SceneObject>& piece : worn) {
        if (SceneObject* o = piece.Get()) {
            // Hidden before it is destroyed, so the old piece is out of sight whatever the moment
            // at which the destruction takes effect.
            o->SetActive(false);
            o->Destroy();
        }
    }
    worn.clear();
    const int layer = Owner().Layer();
    for (const CostumeBodyPartData::Piece& piece : attachments) {
        SceneObject& parent = BoneOrRoot(piece.bone);
        Ref<SceneObject> copy =
            BoxModel::Instantiate(piece.model, PieceMaterial(), Ref<SceneObject>(parent), "Piece");
        worn.push_back(copy);
        copy->SetLayer(layer, true);
        copy->AddComponent<AttachmentCostumeModule>().Bind(*this);
    }
    // Runs after the loop, when the new pieces are already under the figure and can be collected.
    if (DaylightColoring* tint = daylightColoring.Get()) {
        tint->CollectRenderers();
    }
}

void CostumeController::AttachCostume(const CostumePartData* costume)
{
    if (costume) {
        costume->EquipTo(*this);
    }
}

void CostumeController::LoadCostumeSet(const CostumeSetIds& set)
{
    const CostumePartDefine* parts = Catalogue();
    if (!parts) {
        return;
    }
    // An id the catalogue lacks falls back to the first part of the named slot, and an empty slot
    // gives null, which AttachCostume ignores. The part goes into its own slot, not the one named
    // in the set.
    for (const auto& [type, costumeId] : set) {
        AttachCostume(parts->SafeGetCostume(costumeId, type));
    }
}

void CostumeController::LoadCostumeSet(const CompactCostumeSet& set)
{
    const CostumePartDefine* parts = Catalogue();
    if (!parts) {
        return;
    }
    for (const auto& [type, productId] : set) {
        AttachCostume(parts->SafeGetCostume(type, productId));
    }
}

void CostumeController::ClearCostume()
{
    for (auto& [type, worn] : costumeModules) {
        for (const Ref<SceneObject>& piece : worn) {
            if (SceneObject* o = piece.Get()) {
                o->SetActive(false);
                o->Destroy();
            }
        }
    }
    costumeModules.clear();
}

void CostumeController::ClearThenLoadCostumeSet(const CompactCostumeSet& set)
{
    ClearCostume();
    LoadCostumeSet(set);
}

void CostumeController::LoadMixCostumeSet(const CostumePartDefine& costumePartDefine,
                                          int numberPartEquipedCostume)
{
    // Slots are single bits starting at bit 1: a count of 3 visits the slot values 2, 4 and 8.
    for (int i = 1; i <= numberPartEquipedCostume; ++i) {
        const auto slot = static_cast<CostumeType>(1u << i);
        const std::vector<const CostumePartData*> group = costumePartDefine.PartsOf(slot);
        // The first part of a slot is never drawn, so a slot needs a second one.
        if (group.size() < 2) {
            continue;
        }
        // Index 0 is left out of the draw: with three parts the pick is 1 or 2, with two it is 1.
        const int pick = Random::Global().Range(1, static_cast<int>(group.size()));
        AttachCostume(group[static_cast<size_t>(pick)]);
    }
}

CostumeSetIds CostumeController::WearRandomOutfit(int budget)
{
    // Checked before anything is taken off, so without a catalogue the figure keeps what it wears.
    const CostumePartDefine* parts = Catalogue();
    if (!parts) {
        return {};
    }
    ClearCostume();
    CostumeSetIds outfit = parts->GetCostumeSet(budget);
    LoadCostumeSet(outfit);
    return outfit;
}

const std::vector<Ref<SceneObject>>& CostumeController::Pieces(CostumeType type) const
{
    // A shared empty list stands for a slot never filled, so the answer can be a reference and the
    // lookup adds no entry. A reference to a filled slot is good until ClearCostume drops the
    // map's entries.
    static const std::vector<Ref<SceneObject>> none;
    const auto found = costumeModules.find(type);
    return found == costumeModules.end() ? none : found->second;
}

} // namespace palomir

/*
 * Checks the costume catalogue and the controller that dresses a figure from it. The catalogue
 * tests load the shipped file or parse small faulty texts, while the CostumeRig tests build a
 * mannequin from the shipped catalogue, change its outfit and look at the result. Pieces are
 * looked up by slot and checked for number, parent and state; the face is read from a material
 * instead, because a face part swaps a texture and makes no pieces. Ids such as dShirt, wizardHat
 * and wink come from the shipped data, so renaming them there breaks these tests.
 */
#include "metagame/costume/CostumeCatalogueLoader.h"
#include "metagame/costume/CostumeController.h"
#include "metagame/costume/CostumePartDefine.h"
#include "metagame/costume/Mannequin.h"
#include "metagame/costume/TextureFaceController.h"

#include "platform/Render.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace palomir {
namespace {

std::shared_ptr<CostumePartDefine> ShippedCatalogue()
{
    return CostumeCatalogueLoader::LoadFile(CostumeCatalogueLoader::DefaultFile(PALOMIR_ASSET_DIR));
}

TEST(CostumeCatalogue, EverySlotOffersFivePartsForEachKindOfPriceWithTheDefaultsFreeAndFirst)
{
    const auto catalogue = ShippedCatalogue();
    const std::map<CostumeType, std::string> defaults{{CostumeType::Shirt, "dShirt"},
                                                      {CostumeType::Pants, "dPant"},
                                                      {CostumeType::Face, "dEyes"},
                                                      {CostumeType::Head, "dHead"}};
    for (const CostumeType slot : CostumePartDefine::costumePriority) {
        const auto parts = catalogue->PartsOf(slot);
        ASSERT_GE(parts.size(), 5u) << static_cast<int>(slot);
        std::set<std::string> kinds;
        for (const CostumePartData* part : parts) {
            // Must hold before the type is dereferenced below, so a part without one ends the test
            // here.
            ASSERT_TRUE(part->costType.has_value()) << part->costumeId;
            // The amount is looked at before the type: -1 gives "gift" and 0 gives "free" whatever
            // the type is, and only a positive amount gives the type's number. A free part
            // therefore cannot stand in for a priced one when "0", "1" and "4" are looked up.
            kinds.insert(part->costAmount < 0    ? "gift"
                         : part->costAmount == 0 ? "free"
                                                 : std::to_string(int(*part->costType)));
        }
        EXPECT_TRUE(kinds.count("gift") && kinds.count("0") && kinds.count("1") && kinds.count("4"))
            << "coins, gems, adverts and gifts in slot " << static_cast<int>(slot);
        // Only the four slots in the map are held to a free first part. Their order matters
        // because an id the catalogue lacks falls back to the slot's first part, so whatever
        // stands in front is what that fallback puts on.
        if (defaults.count(slot)) {
            EXPECT_EQ(parts.front()->costumeId, defaults.at(slot));
            EXPECT_EQ(parts.front()->costAmount, 0);
        }
    }
    EXPECT_EQ((*catalogue)["dEyes"]->type, CostumeType::Face) << "the eyes are a face";
}

TEST(CostumeCatalogue, AFaultyEntryNamesTheFileAndField)
{
    const std::string palette = R"("palette": {".": "#FFFFFF"})";
    // Each text has a fault at one spot, and field is the path the message must carry: a slot that
    // is not known, a face of a single row, a cost that is not accepted, and a position of two
    // numbers instead of three.
    const struct {
        std::string parts;
        std::string field;
    } cases[] = {
        {R"([{"id": "a", "name": "A", "slot": "Hat", "amount": 0, "pieces": []}])",
         "parts[0].slot"},
        {R"([{"id": "a", "name": "A", "slot": "Face", "amount": 0, "face": ["........"]}])",
         "parts[0].face"},
        {R"([{"id": "a", "name": "A", "slot": "Head", "amount": 0, "cost": "Ticket",
              "pieces": [{"bone": "Head", "boxes": [{"at": [0,0,0], "size": [1,1,1],
              "colour": "#FF0000"}]}]}])",
         "parts[0].cost"},
        {R"([{"id": "a", "name": "A", "slot": "Head", "amount": 0, "pieces": [{"bone": "Head",
              "boxes": [{"at": [0,0], "size": [1,1,1], "colour": "#FF0000"}]}]}])",
         "parts[0].pieces[0].boxes[0].at"},
    };
    for (const auto& c : cases) {
        try {
            CostumeCatalogueLoader::Parse("{" + palette + R"(, "parts": )" + c.parts + "}",
                                          "costumes.json");
            // Reached only when Parse did not throw, so a loader that grows too lenient fails here
            // instead of passing silently.
            ADD_FAILURE() << "accepted " << c.parts;
        } catch (const std::runtime_error& e) {
            // Searches for the file name and path instead of comparing the whole message, which
            // leaves the wording after the path free to change.
            EXPECT_NE(std::string(e.what()).find("costumes.json: " + c.field), std::string::npos)
                << e.what();
        }
    }
}

TEST(CostumeCatalogue, ARandomOutfitStaysWithinItsBudgetAndFillsTheRequiredSlots)
{
    const auto catalogue = ShippedCatalogue();
    EXPECT_EQ((*catalogue)["monocle"]->EstimateValue(), 240) << "2 gems are worth 240 coins";
    // The outfit is drawn at random, so one good draw proves little; the rules are checked on
    // twenty.
    for (int draw = 0; draw < 20; ++draw) {
        const CostumeSetIds set = catalogue->GetCostumeSet(0);
        std::set<CostumeType> slots;
        int spent = 0;
        for (const auto& [slot, id] : set) {
            spent += (*catalogue)[id]->EstimateValue();
            slots.insert(slot);
        }
        // The limit applies to the sum, not to single parts. Gift-only parts have negative values,
        // so a total below 0 is as valid as 0 itself.
        EXPECT_LE(spent, 0) << "gift-only parts are valued below nothing";
        for (const CostumeType required : CostumePartDefine::requiredCostumeTypes) {
            EXPECT_TRUE(slots.count(required));
        }
    }
}

class CostumeRig : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        catalogue = ShippedCatalogue();
        // The template takes the same catalogue that the tests look ids up in, so parts compared
        // by pointer or texture are the same objects.
        figure = SceneObject::Instantiate(Mannequin::Template(catalogue), {}, "Mannequin");
        rig = Ref<CostumeController>(figure->GetComponent<CostumeController>());
    }
    // Returns the texture itself, so tests compare identity: two equal results mean the picture
    // was not replaced, not merely that it looks alike.
    std::shared_ptr<Texture> Face() const
    {
        MeshRenderer* plate = rig->textureFaceController->faceMesh.Get();
        return plate->materials.front()->GetTexture("uTexture");
    }
    std::shared_ptr<CostumePartDefine> catalogue;
    Ref<SceneObject> figure;
    Ref<CostumeController> rig;
};

TEST_F(CostumeRig, ASetChangesOnlyTheSlotsItNames)
{
    rig->LoadCostumeSet(
        CostumeSetIds{{CostumeType::Head, "dHead"}, {CostumeType::Shirt, "dShirt"}});
    // Kept to be tested again after the later sets: were the shirt removed and rebuilt, this
    // handle would no longer refer to a living piece.
    const Ref<SceneObject> shirt = rig->Pieces(CostumeType::Shirt).front();
    ASSERT_EQ(rig->Pieces(CostumeType::Shirt).size(), 3u) << "the body and both arms";
    EXPECT_EQ(shirt->Parent()->Name(), "Body");
    // An empty set names no slot and so must take nothing off.
    rig->LoadCostumeSet(CostumeSetIds{});
    rig->LoadCostumeSet(CostumeSetIds{{CostumeType::Head, "wizardHat"}});
    // Lets a frame pass so that a removal put off until then would show before the shirt is
    // checked.
    StepFrames(1);
    EXPECT_TRUE(shirt) << "the shirt stays";
    ASSERT_EQ(rig->Pieces(CostumeType::Head).size(), 1u);
    EXPECT_EQ(rig->Pieces(CostumeType::Head).front()->Parent()->Name(), "Head");

    // An unknown id falls back to the slot's first part; a compact pair follows the part's
    // own slot, whatever slot it names.
    rig->LoadCostumeSet(CostumeSetIds{{CostumeType::Pants, "noSuchPants"}});
    EXPECT_EQ(rig->Pieces(CostumeType::Pants).size(), 2u);
    // The compact form holds numbers, so the part is named by its numeric id. The pair below says
    // Back, yet the wand must land in Hand and leave Back empty.
    const int wand = (*catalogue)["magicWand"]->id;
    rig->LoadCostumeSet(
        CompactCostumeSet{{static_cast<uint16_t>(CostumeType::Back), static_cast<uint16_t>(wand)}});
    EXPECT_EQ(rig->Pieces(CostumeType::Hand).size(), 1u);
    EXPECT_TRUE(rig->Pieces(CostumeType::Back).empty());
}

TEST_F(CostumeRig, AFaceChangesOnlyThePictureAndOutlastsAClear)
{
    const auto smile = Face();
    ASSERT_TRUE(smile);
    rig->AttachCostume((*catalogue)["wink"]);
    EXPECT_NE(Face(), smile);
    EXPECT_TRUE(rig->Pieces(CostumeType::Face).empty()) << "a face makes no pieces";
    rig->LoadCostumeSet(CostumeSetIds{{CostumeType::Hand, "torch"}});
    const Ref<SceneObject> torch = rig->Pieces(CostumeType::Hand).front();
    rig->ClearCostume();
    // Checked without stepping a frame: the piece must be hidden as soon as ClearCostume returns,
    // even if the object itself still exists.
    EXPECT_FALSE(torch->ActiveSelf()) << "gone at once";
    EXPECT_EQ(Face(), static_cast<const CostumeFaceData*>((*catalogue)["wink"])->face);
}

TEST_F(CostumeRig, APieceForAMissingBoneHangsOnTheRigWithAnError)
{
    // A minimal valid piece, one root part (parent -1) with one box, so that the bone name is the
    // only thing wrong with it.
    CostumeBodyPartData::Piece piece;
    piece.bone = "Tail";
    piece.model.parts.push_back(ModelPart{"Piece", -1, {}, {}, {ModelBox{}}});
    // Announced before Attach, the call that raises the error.
    ExpectErrors(1);
    rig->Attach(CostumeType::Back, {piece});
    EXPECT_EQ(rig->Pieces(CostumeType::Back).front()->Parent(), figure.Get());
}

TEST_F(CostumeRig, ABotOutfitDressesEverySlotButTheFace)
{
    const auto smile = Face();
    rig->LoadMixCostumeSet(*catalogue, 7);
    // The slots are written out because Face has to stay out of the list: it makes no pieces and
    // would fail this check.
    for (const CostumeType slot :
         {CostumeType::Head, CostumeType::Shirt, CostumeType::Pants, CostumeType::Shoes,
          CostumeType::Hand, CostumeType::Eyes, CostumeType::Back}) {
        EXPECT_FALSE(rig->Pieces(slot).empty()) << static_cast<int>(slot);
    }
    EXPECT_EQ(Face(), smile) << "the face is never drawn";
}

} // namespace
} // namespace palomir

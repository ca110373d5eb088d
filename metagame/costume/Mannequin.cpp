/*
 * Assembles the figure that costumes are put on: a body stripped of headwear, a thin face plate on
 * its head, and the TextureFaceController and CostumeController that dress it. Template returns a
 * builder that does this for the root object it is given, and Body later finds the figure by the
 * name it was built under.
 */
#include "metagame/costume/Mannequin.h"

#include "actors/player/PlayerBuilder.h"
#include "metagame/costume/CostumeController.h"
#include "metagame/costume/CostumePartDefine.h"
#include "metagame/costume/TextureFaceController.h"
#include "platform/Render.h"

namespace palomir {

namespace {

constexpr const char* HEAD_BONE = "Head";
constexpr const char* BODY = "Figure";
constexpr const char* DEFAULT_FACE = "dEyes";
/// The face plate covers the head's front, a hair's breadth in front of it (model units).
constexpr float HEAD_HALF = 5.0f;
constexpr float HEAD_SIDE = 10.0f;
constexpr float PLATE_GAP = 0.06f;
constexpr float PLATE_DEPTH = 0.02f;

/// The figure with nothing on its head: hair and hats come from the Head slot.
BoxModelData BareFigure()
{
    BoxModelData figure = PlayerBuilder::Figure();
    for (ModelPart& part : figure.parts) {
        // Drops all but the head's first box and keeps the part, which the face plate needs as its
        // parent.
        if (part.name == HEAD_BONE && part.boxes.size() > 1) {
            part.boxes.resize(1);
        }
    }
    return figure;
}

// Spans x -5 to 5 and y 0 to 10, with z from 5.06 to 5.08; lying exactly on the head's front at 5
// would make the surfaces flicker. The 1 by 1 skin size makes the texels cover the whole picture,
// whatever its pixel size.
BoxModelData FacePlate()
{
    ModelBox plate;
    plate.origin = {-HEAD_HALF, 0.0f, HEAD_HALF + PLATE_GAP};
    plate.size = {HEAD_SIDE, HEAD_SIDE, PLATE_DEPTH};
    plate.faces.fill(FaceTexels{{0, 0}, {1, 1}});
    ModelPart part;
    part.name = "FacePlate";
    part.boxes.push_back(plate);
    BoxModelData model;
    model.parts.push_back(std::move(part));
    model.skinSize = {1, 1};
    return model;
}

} // namespace

SceneObject::Template Mannequin::Template(std::shared_ptr<const CostumePartDefine> catalogue)
{
    return [catalogue](SceneObject& root) {
        const Ref<SceneObject> self(&root);
        Ref<SceneObject> figure =
            BoxModel::Instantiate(BareFigure(), CostumeController::PieceMaterial(), self, BODY);
        SceneObject* head = figure->FindChild(HEAD_BONE);
        // A clone of its own, because SetFace changes the texture of this material and a shared
        // one would carry the face to other pieces.
        auto faceMaterial = CostumeController::PieceMaterial()->Clone();
        Ref<SceneObject> plate =
            BoxModel::Instantiate(FacePlate(), faceMaterial, Ref<SceneObject>(head), "Face");
        auto& faces = root.AddComponent<TextureFaceController>();
        faces.faceMesh = Ref<MeshRenderer>(plate->GetComponentInChildren<MeshRenderer>(true));
        auto& rig = root.AddComponent<CostumeController>();
        rig.catalogue = catalogue;
        rig.textureFaceController = Ref<TextureFaceController>(faces);
        if (catalogue) {
            rig.AttachCostume(catalogue->SafeGetCostume(DEFAULT_FACE, CostumeType::Face));
        }
    };
}

Ref<SceneObject> Mannequin::Body(SceneObject& mannequin)
{
    return Ref<SceneObject>(mannequin.FindChild(BODY));
}

} // namespace palomir

#include "blocklogic/decoration/DecorationModels.h"

#include "blocklogic/decoration/FishTankBehaviour.h"
#include "blocklogic/decoration/VisualOff.h"
#include "blocklogic/giftbox/GiftboxIngameObject.h"
#include "platform/Animation.h"
#include "platform/Image.h"
#include "platform/Render.h"
#include "platform/Ui.h"
#include "ui/theme/ThemeParts.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>

namespace palomir {

namespace {

constexpr int SKIN_SIDE = 4;
constexpr float PIXEL = 1.0f / 16.0f;

// The sign's board is 14 by 7 pixels; its text sheet leaves a margin.
constexpr glm::vec2 SIGN_SHEET{84.0f, 40.0f};
constexpr float SIGN_UNIT = 0.01f;
constexpr float SIGN_TEXT_SIZE = 9.0f;
constexpr float SIGN_OUTLINE = 1.0f;
constexpr float GIFT_OPEN_SECONDS = 0.8f;
constexpr float FLAG_WAVE_SECONDS = 1.6f;

std::shared_ptr<Material> PlainSkin()
{
    static std::weak_ptr<Material> cached;
    if (auto material = cached.lock()) {
        return material;
    }
    Image skin(SKIN_SIDE, SKIN_SIDE);
    for (int y = 0; y < SKIN_SIDE; ++y) {
        for (int x = 0; x < SKIN_SIDE; ++x) {
            uint8_t* p = skin.At(x, y);
            p[0] = p[1] = p[2] = p[3] = 255;
        }
    }
    auto material = Material::Create(Shader::Find("Standard"));
    material->SetTexture("uTexture", Texture::Create(skin, {TextureFilter::Nearest}));
    cached = material;
    return material;
}

glm::quat HalfTurn()
{
    return glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f));
}

/// A box in pixels of a cell, from its least corner.
ModelBox Cube(glm::vec3 from, glm::vec3 size, glm::vec4 colour)
{
    ModelBox box{from, size};
    box.faces.fill(FaceTexels{{0, 0}, {SKIN_SIDE, SKIN_SIDE}});
    box.color = colour;
    return box;
}

ModelPart Part(std::string name, glm::vec3 pivot, std::vector<ModelBox> boxes)
{
    ModelPart part;
    part.name = std::move(name);
    part.pivot = pivot;
    part.boxes = std::move(boxes);
    return part;
}

BoxModelData Model(std::vector<ModelPart> parts)
{
    BoxModelData model;
    model.parts = std::move(parts);
    model.skinSize = {SKIN_SIDE, SKIN_SIDE};
    model.unit = PIXEL;
    return model;
}

/// A small fish, its nose toward +z: a body, a tail, a fin and two eyes.
BoxModelData Fish(glm::vec4 body, glm::vec4 fin)
{
    const glm::vec4 eye{0.1f, 0.1f, 0.12f, 1.0f};
    return Model({Part("Fish", {0, 0, 0},
                       {Cube({-0.5f, -0.75f, -1.25f}, {1.0f, 1.5f, 2.5f}, body),
                        Cube({-0.25f, -0.75f, -2.25f}, {0.5f, 1.5f, 1.0f}, fin),
                        Cube({-0.25f, 0.75f, -0.75f}, {0.5f, 0.5f, 1.0f}, fin),
                        Cube({-0.6f, 0.0f, 0.5f}, {1.2f, 0.4f, 0.4f}, eye)})});
}

} // namespace

SceneObject::Template DecorationModels::SignLabel()
{
    return [](SceneObject& o) {
        // Decorations are turned half round, and a world sheet reads from behind its forward:
        // the text reads from the side of the board that faces whoever placed the sign, where
        // the sign's settings put the label.
        Ref<SceneObject> sheet = SceneObject::Create("Sheet", Ref(o), [](SceneObject& s) {
            s.AddComponent<Canvas>().SetWorldSpace(SIGN_SHEET, SIGN_UNIT);
            s.AddComponent<UiRect>();
        });
        Ref<SceneObject> text = ThemeParts::WorldText(sheet, "", SIGN_TEXT_SIZE);
        auto& label = *text->GetComponent<UiText>();
        label.SetOutline(Theme::WorldOutline(), SIGN_OUTLINE);
        label.SetAlignment({0.5f, 0.5f});
        auto& rect = *text->GetComponent<UiRect>();
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect.SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
    };
}

SceneObject::Template DecorationModels::FishTank()
{
    return [](SceneObject& o) {
        const glm::vec4 sand{0.93f, 0.84f, 0.60f, 1.0f};
        const glm::vec4 pebble{0.62f, 0.58f, 0.52f, 1.0f};
        const glm::vec4 weed{0.26f, 0.66f, 0.34f, 1.0f};
        const glm::vec4 weedDark{0.16f, 0.50f, 0.28f, 1.0f};
        const BoxModelData bed = Model(
            {Part("Bed", {0, 0, 0},
                  {Cube({1, 0.2f, 1}, {14, 1.8f, 14}, sand), Cube({3, 2, 10}, {2, 1, 2}, pebble),
                   Cube({11, 2, 4}, {3, 1, 2}, pebble), Cube({3, 2, 3}, {1, 7, 1}, weed),
                   Cube({4, 2, 4}, {1, 5, 1}, weedDark), Cube({12, 2, 11}, {1, 9, 1}, weed),
                   Cube({11, 2, 12}, {1, 6, 1}, weedDark)})});
        BoxModel::Instantiate(bed, PlainSkin(), Ref(o), "Bed");
        auto& tank = o.AddComponent<FishTankBehaviour>();
        const std::pair<glm::vec4, glm::vec4> colours[] = {
            {{1.0f, 0.55f, 0.15f, 1.0f}, {1.0f, 0.95f, 0.9f, 1.0f}},
            {{0.25f, 0.55f, 0.95f, 1.0f}, {1.0f, 0.85f, 0.2f, 1.0f}},
            {{0.98f, 0.85f, 0.2f, 1.0f}, {0.2f, 0.3f, 0.6f, 1.0f}}};
        const glm::vec3 starts[] = {{0.35f, 0.55f, 0.4f}, {0.6f, 0.4f, 0.6f}, {0.5f, 0.65f, 0.5f}};
        for (size_t k = 0; k < std::size(colours); ++k) {
            Ref<SceneObject> fish = BoxModel::Instantiate(Fish(colours[k].first, colours[k].second),
                                                          PlainSkin(), Ref(o), "Fish");
            fish->GetTransform().SetLocalPosition(starts[k]);
            tank.fishes.push_back(fish);
        }
    };
}

SceneObject::Template DecorationModels::GiftLid()
{
    return [](SceneObject& o) {
        const glm::vec4 lid{0.93f, 0.27f, 0.33f, 1.0f};
        const glm::vec4 ribbon{1.0f, 0.83f, 0.25f, 1.0f};
        const glm::vec4 knot{0.98f, 0.72f, 0.16f, 1.0f};
        // In pixels from the object, which stands 4 pixels up the box, at its middle; the box's
        // top is 7 pixels above. The lid hinges on its back edge.
        const BoxModelData model =
            Model({Part("Lid", {0, 6.8f, -6.5f},
                        {Cube({-6.5f, 6.6f, -6.5f}, {13, 2.6f, 13}, lid),
                         Cube({-1.2f, 6.5f, -6.6f}, {2.4f, 2.8f, 13.2f}, ribbon),
                         Cube({-6.6f, 6.5f, -1.2f}, {13.2f, 2.8f, 2.4f}, ribbon),
                         Cube({-3.5f, 9.2f, -1.0f}, {3, 2.2f, 2}, knot),
                         Cube({0.5f, 9.2f, -1.0f}, {3, 2.2f, 2}, knot),
                         Cube({-1, 9.2f, -1}, {2, 1.6f, 2}, ribbon)})});
        Ref<SceneObject> figure = BoxModel::Instantiate(model, PlainSkin(), Ref(o), "Lid");
        auto clip = std::make_shared<AnimationClip>("GiftOpen", GIFT_OPEN_SECONDS);
        clip->AddRotation("Lid", 0.0f, {0, 0, 0});
        clip->AddRotation("Lid", GIFT_OPEN_SECONDS * 0.7f, {-118, 0, 0});
        clip->AddRotation("Lid", GIFT_OPEN_SECONDS, {-105, 0, 0});
        auto& player = figure->AddComponent<ClipPlayer>();
        auto& box = o.AddComponent<GiftboxIngameObject>();
        box.animation = Ref<ClipPlayer>(player);
        box.openClip = clip;
    };
}

SceneObject::Template DecorationModels::Screen()
{
    return [](SceneObject& o) {
        const glm::vec4 sky{0.45f, 0.75f, 1.0f, 1.0f};
        const glm::vec4 hill{0.35f, 0.8f, 0.35f, 1.0f};
        const glm::vec4 hillFar{0.25f, 0.62f, 0.38f, 1.0f};
        const glm::vec4 sun{1.0f, 0.9f, 0.35f, 1.0f};
        const glm::vec4 cloud{1.0f, 1.0f, 1.0f, 1.0f};
        // The picture, a hair in front of the block's face, centred on the object.
        const BoxModelData picture = Model({Part(
            "Picture", {0, 0, 0},
            {Cube({-6, -5, 0}, {12, 10, 0.2f}, sky), Cube({-6, -5, -0.1f}, {7, 4, 0.2f}, hillFar),
             Cube({-2, -5, -0.2f}, {8, 3, 0.2f}, hill), Cube({2, 1, -0.1f}, {2, 2, 0.2f}, sun),
             Cube({-5, 2, -0.1f}, {3, 1, 0.2f}, cloud),
             Cube({-4, 3, -0.1f}, {1, 1, 0.2f}, cloud)})});
        // The screen shows while its forward points away from the camera: into the block.
        Ref<SceneObject> face = SceneObject::Create(
            "Face", Ref(o), [](SceneObject& f) { f.GetTransform().SetLocalRotation(HalfTurn()); });
        Ref<SceneObject> container = BoxModel::Instantiate(picture, PlainSkin(), face, "Picture");
        face->AddComponent<VisualOff>().container = container;
    };
}

SceneObject::Template DecorationModels::HintArrow(std::function<void(SceneObject&)> onModel)
{
    return [onModel = std::move(onModel)](SceneObject& o) {
        const glm::vec4 shaft{1.0f, 0.86f, 0.2f, 1.0f};
        const glm::vec4 head{1.0f, 0.55f, 0.12f, 1.0f};
        // In sixteenths along +z: a shaft over most of the cell, a head on its last quarter,
        // floating over the block it starts from so that a floor marker does not hide it.
        const BoxModelData model = Model({Part(
            "Arrow", {0, 0, 0},
            {Cube({-1, 10, 0}, {2, 2, 12}, shaft), Cube({-3, 9.5f, 10}, {6, 3, 2}, head),
             Cube({-2, 9.75f, 12}, {4, 2.5f, 2}, head), Cube({-1, 10, 14}, {2, 2, 2}, head)})});
        Ref<SceneObject> holder = SceneObject::Create("Hint", Ref(o));
        BoxModel::Instantiate(model, PlainSkin(), holder, "Arrow");
        if (onModel) {
            onModel(o);
        }
    };
}

SceneObject::Template DecorationModels::Flag()
{
    return [](SceneObject& o) {
        const glm::vec4 pole{0.93f, 0.93f, 0.90f, 1.0f};
        const glm::vec4 knob{1.0f, 0.83f, 0.25f, 1.0f};
        const glm::vec4 cloth{0.30f, 0.78f, 0.36f, 1.0f};
        const glm::vec4 stripe{1.0f, 1.0f, 1.0f, 1.0f};
        // In pixels from the pole's foot in the cell's corner; the pennant waves from the pole.
        const BoxModelData model = Model(
            {Part("Pole", {8, 0, 8},
                  {Cube({7, 0, 7}, {2, 30, 2}, pole), Cube({6.5f, 30, 6.5f}, {3, 3, 3}, knob)}),
             Part("Cloth", {9, 26, 8},
                  {Cube({9, 19, 7.5f}, {12, 8, 1}, cloth),
                   Cube({13, 22, 7.4f}, {4, 2, 1.2f}, stripe)})});
        Ref<SceneObject> figure = BoxModel::Instantiate(model, PlainSkin(), Ref(o), "Flag");
        auto clip = std::make_shared<AnimationClip>("Wave", FLAG_WAVE_SECONDS, ClipWrap::Loop);
        clip->AddRotation("Cloth", 0.0f, {0, -12, 0});
        clip->AddRotation("Cloth", FLAG_WAVE_SECONDS * 0.5f, {0, 12, 0});
        clip->AddRotation("Cloth", FLAG_WAVE_SECONDS, {0, -12, 0});
        auto& player = figure->AddComponent<ClipPlayer>();
        player.Play(clip);
    };
}

} // namespace palomir

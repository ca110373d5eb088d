#include "actors/bots/BotTemplates.h"

#include "actors/animation/CharacterAnimator.h"
#include "actors/bots/ChillingBot.h"
#include "actors/bots/DumbBot.h"
#include "actors/bots/IntelligentBot.h"
#include "actors/bots/ServerConnection.h"
#include "actors/movement/NeoMovingModule.h"
#include "foundation/root/GlobalData.h"
#include "metagame/costume/Mannequin.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/Ui.h"
#include "ui/player/NameLabel.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"
#include "voxel/collision/BlockbaseColliderSystem.h"

namespace palomir {

namespace {

/// The tag's sheet in canvas units, one unit a centimetre.
constexpr glm::vec2 TAG_SIZE{220.0f, 40.0f};
constexpr float TAG_UNIT = 0.01f;
constexpr float TAG_TEXT = 26.0f;

BotTemplates::Costumes OrGameCatalogue(BotTemplates::Costumes costumes)
{
    if (costumes) {
        return costumes;
    }
    const GlobalData* root = GlobalData::Instance().Get();
    return root ? root->costumePartDefine : nullptr;
}

void BuildNameTag(SceneObject& bot)
{
    Ref<SceneObject> tag =
        Canvas::CreateWorld("NameTag", TAG_SIZE, TAG_UNIT, Ref<SceneObject>(&bot));
    tag->GetTransform().SetLocalPosition({0.0f, BotTemplates::TAG_HEIGHT, 0.0f});
    auto& fade = tag->AddComponent<FadeGroup>();
    fade.SetInteractable(false);
    fade.SetBlocksPointer(false);
    Ref<SceneObject> text = ThemeParts::WorldText(tag, "", TAG_TEXT);
    text->GetComponent<UiRect>()->Stretch();
    auto& label = tag->AddComponent<NameLabel>();
    label.container = tag;
    label.nameLabel = Ref<UiText>(text->GetComponent<UiText>());
    label.canvasGroup = Ref<FadeGroup>(fade);
}

template<class Bot>
SceneObject::Template BotTemplate(BotTemplates::Costumes costumes)
{
    return [costumes](SceneObject& o) {
        const Ref<SceneObject> self(&o);
        auto& capsule = o.AddComponent<CharacterController>();
        capsule.SetHeight(BotTemplates::HEIGHT);
        capsule.SetRadius(BotTemplates::RADIUS);
        capsule.SetCenter({0, BotTemplates::HEIGHT * 0.5f, 0});
        o.AddComponent<BlockbaseColliderSystem>().controller = capsule;
        auto& module = o.AddComponent<NeoMovingModule>();
        module.characterController = capsule;
        auto& bot = o.AddComponent<Bot>();
        bot.movingModule = Ref<NeoMovingModule>(module);
        Ref<SceneObject> model =
            SceneObject::Instantiate(Mannequin::Template(OrGameCatalogue(costumes)), self, "Model");
        Ref<SceneObject> figure(model->FindChild("Figure"));
        figure->AddComponent<BlobShadow>();
        bot.model = model;
        bot.figure = figure;
        auto& animator = o.AddComponent<CharacterAnimator>();
        animator.animateTransform = figure;
        animator.velocityProvider = &module;
        Ref<Bot> ref(bot);
        animator.ridingMount = [ref]() -> MountModel* {
            return ref ? ref->CurrentMount() : nullptr;
        };
        bot.animator = Ref<CharacterAnimator>(animator);
        BuildNameTag(o);
    };
}

} // namespace

SceneObject::Template BotTemplates::Visiting(Costumes costumes)
{
    return BotTemplate<ChillingBot>(std::move(costumes));
}

SceneObject::Template BotTemplates::Wandering(Costumes costumes)
{
    return BotTemplate<DumbBot>(std::move(costumes));
}

SceneObject::Template BotTemplates::InstructionFollowing(Costumes costumes)
{
    return BotTemplate<IntelligentBot>(std::move(costumes));
}

SceneObject::Template BotTemplates::Builder(Costumes)
{
    // TODO: the builder bot's component.
    return {};
}

Ref<SceneObject> BotTemplates::BuildSpawner()
{
    return SceneObject::Create("ServerConnection", {}, [](SceneObject& o) {
        auto& spawner = o.AddComponent<ServerConnection>();
        spawner.npc = Visiting();
        spawner.dumbNPC = Wandering();
        spawner.intelligentNPC = InstructionFollowing();
    });
}

} // namespace palomir

/*
 * Builds bots as scene templates and offers them to the world's spawner and to the developers'
 * menu. One function template assembles the whole object and differs only in the bot component it
 * adds; the public functions pick that component. Parts are added in dependency order: the capsule
 * feeds the colliders and the movement module, and the module feeds the bot and the animator.
 * BuildSpawner installs the menu entries and then creates the object that holds the three visitor
 * templates.
 */
#include "actors/bots/BotTemplates.h"

#include "actors/animation/CharacterAnimator.h"
#include "actors/bots/ChillingBot.h"
#include "actors/bots/DumbBot.h"
#include "actors/bots/IntelligentBot.h"
#include "actors/bots/ServerConnection.h"
#include "actors/bots/SmortBot.h"
#include "actors/movement/NeoMovingModule.h"
#include "actors/player/Player.h"
#include "foundation/root/GlobalData.h"
#include "foundation/settings/DeveloperTools.h"
#include "metagame/costume/Mannequin.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/Ui.h"
#include "ui/player/NameLabel.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"
#include "voxel/collision/BlockbaseColliderSystem.h"

#include <algorithm>

namespace palomir {

namespace {

/// The tag's sheet in canvas units, one unit a centimetre.
constexpr glm::vec2 TAG_SIZE{220.0f, 40.0f};
// Scales the sheet to 2.2 by 0.4 world units.
constexpr float TAG_UNIT = 0.01f;
constexpr float TAG_TEXT = 26.0f;
constexpr float DEVELOPER_SPAWN_AHEAD = 3.0f;
// The entry names also serve as keys: InstallDeveloperEntries looks for them to avoid adding an
// entry twice.
constexpr const char* BUILDER_ENTRY = "Builder bot";
constexpr const char* VISITORS_ENTRY = "Visitor bots";

// May still return null, when there is no global data or it holds no catalogue; the mannequin
// template receives that null as it is.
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
    // The tag is for display only, so it neither reacts to the pointer nor keeps it from what lies
    // behind.
    fade.SetInteractable(false);
    fade.SetBlocksPointer(false);
    Ref<SceneObject> text = ThemeParts::WorldText(tag, "", TAG_TEXT);
    text->GetComponent<UiRect>()->Stretch();
    // On the bot, not the tag: a hidden tag is inactive, and it must still be shown again.
    auto& label = bot.AddComponent<NameLabel>();
    label.container = tag;
    label.nameLabel = Ref<UiText>(text->GetComponent<UiText>());
    label.canvasGroup = Ref<FadeGroup>(fade);
}

template<class Bot>
SceneObject::Template BotTemplate(const BotTemplates::Costumes& costumes)
{
    // The template can outlive this call, so it captures its own share of the catalogue. The
    // fallback to the game's catalogue is resolved when a bot is built, not when the template is
    // made, so templates may be created before the global data exists.
    return [costumes](SceneObject& o) {
        const Ref<SceneObject> self(&o);
        auto& capsule = o.AddComponent<CharacterController>();
        capsule.SetHeight(BotTemplates::HEIGHT);
        capsule.SetRadius(BotTemplates::RADIUS);
        // The centre at half height, 0.9, makes the capsule reach from 0 to 1.8, which puts the
        // object's origin at the feet. The tag height and the spawn positions count from there.
        capsule.SetCenter({0, BotTemplates::HEIGHT * 0.5f, 0});
        o.AddComponent<BlockbaseColliderSystem>().controller = capsule;
        auto& module = o.AddComponent<NeoMovingModule>();
        module.characterController = capsule;
        auto& bot = o.AddComponent<Bot>();
        bot.movingModule = Ref<NeoMovingModule>(module);
        Ref<SceneObject> model =
            SceneObject::Instantiate(Mannequin::Template(OrGameCatalogue(costumes)), self, "Model");
        // Relies on the mannequin having a child with exactly this name; the shadow, the bot and
        // the animator all use it.
        Ref<SceneObject> figure(model->FindChild("Figure"));
        figure->AddComponent<BlobShadow>();
        bot.model = model;
        bot.figure = figure;
        auto& animator = o.AddComponent<CharacterAnimator>();
        animator.animateTransform = figure;
        // The animator's mobilityPropertiesProvider stays unset, so its clips follow the module's
        // actual velocity rather than a wish.
        animator.velocityProvider = &module;
        animator.AddSoundSource();
        Ref<Bot> ref(bot);
        // The mount is looked up on each call, so the animator sees every change made by SetMount;
        // an empty reference yields no mount.
        animator.ridingMount = [ref]() -> MountModel* {
            return ref ? ref->CurrentMount() : nullptr;
        };
        bot.animator = Ref<CharacterAnimator>(animator);
        BuildNameTag(o);
    };
}

/// Developers' bots appear a few cells in front of the player.
void SpawnNearPlayer(const SceneObject::Template& templ, const char* name)
{
    const Player* player = Player::Instance();
    // Without a player there is no place to measure from, so nothing is spawned.
    if (!player) {
        return;
    }
    const Transform& at = player->GetTransform();
    Ref<SceneObject> bot = SceneObject::Instantiate(templ, {}, name);
    bot->GetTransform().SetPosition(at.Position() + at.Forward() * DEVELOPER_SPAWN_AHEAD);
    Log::Info("A {} comes in front of the player", name);
}

} // namespace

SceneObject::Template BotTemplates::Visiting(const Costumes& costumes)
{
    return BotTemplate<ChillingBot>(costumes);
}

SceneObject::Template BotTemplates::Wandering(const Costumes& costumes)
{
    return BotTemplate<DumbBot>(costumes);
}

SceneObject::Template BotTemplates::InstructionFollowing(const Costumes& costumes)
{
    return BotTemplate<IntelligentBot>(costumes);
}

SceneObject::Template BotTemplates::Builder(const Costumes& costumes)
{
    return BotTemplate<SmortBot>(costumes);
}

// Safe to repeat: an entry whose name is already listed is skipped. The templates are built when
// an entry is chosen, so each choice spawns new bots.
void BotTemplates::InstallDeveloperEntries()
{
    const auto& entries = DeveloperTools::MenuEntries();
    auto listed = [&](const char* name) {
        return std::any_of(entries.begin(), entries.end(),
                           [name](const auto& e) { return e.name == name; });
    };
    if (!listed(BUILDER_ENTRY)) {
        DeveloperTools::AddMenuEntry(BUILDER_ENTRY, [] { SpawnNearPlayer(Builder(), "SmortBot"); });
    }
    if (!listed(VISITORS_ENTRY)) {
        DeveloperTools::AddMenuEntry(VISITORS_ENTRY, [] {
            SpawnNearPlayer(Wandering(), "DumbBot");
            SpawnNearPlayer(Visiting(), "ChillingBot");
        });
    }
}

Ref<SceneObject> BotTemplates::BuildSpawner()
{
    InstallDeveloperEntries();
    // The templates are assigned inside the creation callback, so the component is filled in as
    // part of building its object.
    return SceneObject::Create("ServerConnection", {}, [](SceneObject& o) {
        auto& spawner = o.AddComponent<ServerConnection>();
        spawner.npc = Visiting();
        spawner.dumbNPC = Wandering();
        spawner.intelligentNPC = InstructionFollowing();
    });
}

} // namespace palomir

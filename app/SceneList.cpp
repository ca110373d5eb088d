/*
 * Registers a builder for each scene with the scene manager and puts together the objects that the
 * scenes consist of. The first scene hands the game's content to the `GlobalData` root and creates
 * the overlays and meta-game screens, and the Main scene builds the player, HUD, tools, camera,
 * world, sky and weather. Main takes its world from world storage or, failing that, from the setup
 * kept by `SetWorldToOpen`. The builders hold shared pointers to one set of content, parts of
 * which may be null.
 */
#include "app/SceneList.h"
#include "blocklogic/giftbox/GiftInputPopup.h"
#include "blocklogic/giftbox/GiftboxCounter.h"
#include "blocklogic/progress/ProgressModule.h"
#include "blocklogic/sign/SignInputPopup.h"

#include <optional>

#include "actors/bots/BotTemplates.h"
#include "actors/camera/CameraSystem.h"
#include "actors/items/FunctionalItemDefine.h"
#include "actors/player/PlayerBuilder.h"
#include "app/DeveloperKeyPoller.h"
#include "blocklogic/environment/DaylightColoring.h"
#include "blocklogic/environment/SkyScene.h"
#include "blocklogic/multicell/StructureItems.h"
#include "blocklogic/sound/SFXHub.h"
#include "blocklogic/sound/SoundPool.h"
#include "blocklogic/weather/WeatherScene.h"
#include "blueprints/capture/BlueprintCaptureUI.h"
#include "blueprints/devtools/BlueprintImportTool.h"
#include "blueprints/editor/EditorModeView.h"
#include "blueprints/picker/BlueprintPickerBuiltinView.h"
#include "blueprints/preview/ModelViewer.h"
#include "community/event/EventWorldView.h"
#include "community/hint/HintView.h"
#include "community/profile/ProfileView.h"
#include "community/timer/TimerView.h"
#include "foundation/root/GlobalData.h"
#include "foundation/root/LoadingScene.h"
#include "foundation/settings/DeveloperTools.h"
#include "metagame/achievements/AchievementView.h"
#include "metagame/achievements/AchivementObserver.h"
#include "metagame/costume/CostumeShopView.h"
#include "metagame/gifts/DailyGiftView.h"
#include "metagame/gifts/GiftCatalogue.h"
#include "metagame/gifts/OnlineGiftView.h"
#include "metagame/invites/InviteView.h"
#include "metagame/mail/MailView.h"
#include "metagame/mounts/MountShopView.h"
#include "metagame/quests/QuestObserver.h"
#include "metagame/quests/QuestView.h"
#include "metagame/wheel/FortuneWheelView.h"
#include "online/ads/HouseAdCard.h"
#include "online/ads/NativeHolder.h"
#include "online/profile/ChangeNameGender.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "storage/home/HomeView.h"
#include "storage/home/PurchaseView.h"
#include "storage/preset/PresetCities.h"
#include "storage/startup/ConnectionValidatePopup.h"
#include "storage/world/WorldDataHandler.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
#include "ui/changelog/ChangeLogView.h"
#include "ui/developer/DeveloperMenuView.h"
#include "ui/hud/HudView.h"
#include "ui/loading/LoadingPanel.h"
#include "ui/loading/OverlayOrder.h"
#include "ui/loading/SoftLoading.h"
#include "ui/naming/NamingPanel.h"
#include "ui/notice/StackedNoticeController.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/popups/GlobalCameraOverlayUI.h"
#include "ui/popups/GlobalUI.h"
#include "ui/popups/InputPopup.h"
#include "ui/popups/NumberSetPopup.h"
#include "ui/popups/WarningConfirmPopup.h"
#include "ui/reward/ReceiveOverlayController.h"
#include "ui/settings/SettingPopup.h"
#include "ui/tooltip/TooltipController.h"
#include "ui/widgets/DebugTouchTrigger.h"
#include "ui/widgets/FXBubbleItem.h"
#include "voxel/data/VoxelData.h"
#include "voxel/debug/DebugScreen.h"
#include "voxel/palette/BlockIcons.h"
#include "voxel/palette/InventoryItems.h"
#include "voxel/terrain/BiomeCatalogue.h"
#include "voxel/terrain/BiomeEviromentRule.h"
#include "voxel/world/ChunkMaterials.h"
#include "voxel/world/World.h"
#include "voxel/world/WorldAir.h"

namespace palomir {

namespace {

// The angles the camera has when the Main scene opens. `SetRotation` is given the yaw first, then
// the pitch.
constexpr float CAMERA_PITCH = 25.0f;
constexpr float CAMERA_YAW = 45.0f;

// Holds the setup that `SetWorldToOpen` stores; empty until then. Reading does not clear it, so a
// later Main scene without an open world in storage gets the same setup again.
std::optional<WorldSetup>& WorldToOpen()
{
    static std::optional<WorldSetup> setup;
    return setup;
}

/// The meta-game's counters and screens, which every scene shares.
void BuildMetaGame(const GameContent& content)
{
    SceneObject::Create("QuestObserver", {}, [&](SceneObject& o) {
        o.AddComponent<QuestObserver>().catalogue = content.quests;
    });
    SceneObject::Create("AchivementObserver", {}, [&](SceneObject& o) {
        o.AddComponent<AchivementObserver>().achivementList = content.achievements;
    });
    // One below the order of the change-log canvas, so the two do not share a place in the
    // stacking.
    Ref<SceneObject> canvas = Canvas::CreateScreen("MetaGameCanvas", OverlayOrder::POPUPS - 1);
    canvas->KeepAcrossScenes();
    QuestView::Build(canvas);
    AchievementView::Build(canvas);
    CostumeShopView::Build(canvas, content.costumes);
    MountShopView::Build(canvas);
    MailView::Build(canvas);
    InviteView::Build(canvas, content.invites);
    PurchaseView::Build(canvas);
    // The three gift screens take parts of the catalogue, so they are left out when there is none.
    // The screens above receive their pointers as they are, null included.
    if (content.gifts) {
        OnlineGiftView::Build(canvas, content.gifts->onlineGifts);
        DailyGiftView::Build(canvas, content.gifts->sevenDay);
        FortuneWheelView::Build(canvas, content.gifts->wheel);
    }
}

// The root object is made first because two later steps find it through `GlobalData::Instance()`:
// the naming panel and the start-up condition. Both are skipped when there is no root.
void BuildFirstScene(const GameContent& content)
{
    SceneObject::Create("GlobalData", {}, [&](SceneObject& o) {
        auto& root = o.AddComponent<GlobalData>();
        root.blockPallete = content.palette;
        root.biomeEviromentRules = content.biomes;
        root.mountDefine = content.mounts;
        root.gestureDataset = content.emotes;
        root.costumePartDefine = content.costumes;
        root.builtinBlueprintDefine = content.blueprints;
    });
    ModelViewer::Create();
    if (const Ref<GlobalData> root = GlobalData::Instance()) {
        root->namingPanel = NamingPanel::Build(content.costumes);
    }
    // The overlays every screen calls; they outlive this scene.
    LoadingPanel::Create();
    SoftLoading::Create();
    StackedNoticeController::Create();
    ConfirmPopup::Create();
    NumberSetPopup::Create();
    InputPopup::Create();
    SignInputPopup::Create();
    GiftInputPopup::Create();
    WarningConfirmPopup::Create();
    HouseAdCard::Create();
    // The full-screen native ad; the gallery and the UI's native-ad action ask it to show.
    if (const Ref<NativeHolder> nativeAd = NativeHolder::Create()) {
        nativeAd->Owner().KeepAcrossScenes();
    }
    SFXHub::Create();
    SoundPool::Create();
    SceneObject::Create("GlobalUI", {}, [](SceneObject& o) { o.AddComponent<GlobalUI>(); });
    // Asked once, while the scene is built: turning the tools on later does not add the gesture by
    // itself.
    if (DeveloperTools::Enabled()) {
        // Four fingers at once open the developers' menu on a touch screen, as F10 does.
        SceneObject::Create("DeveloperGesture", {}, [](SceneObject& o) {
            o.KeepAcrossScenes();
            o.AddComponent<DebugTouchTrigger>().OnTouch.Subscribe(
                o, [] { DeveloperTools::OpenMenu(); });
        });
    }
    EventWorldView::Build();
    ReceiveOverlayController::Build();
    ChangeNameGender::Create();
    BuildMetaGame(content);
    ProfileView::Build(content.costumes);
    SceneObject::Create("GlobalCameraOverlayUI", {}, [](SceneObject& o) {
        o.AddComponent<GlobalCameraOverlayUI>();
        o.KeepAcrossScenes();
    });
    Ref<SceneObject> changeLog = Canvas::CreateScreen("ChangeLogCanvas", OverlayOrder::POPUPS);
    changeLog->KeepAcrossScenes();
    ChangeLogView::Build(changeLog);
    SceneObject::Create("LoadingScene", {}, [](SceneObject& o) { o.AddComponent<LoadingScene>(); });
    // The start-up waits until the server has been reached, offering a retry when it is not.
    if (const Ref<GlobalData> root = GlobalData::Instance()) {
        // The popup is kept under the provider's type, so its reference is unwrapped and wrapped
        // again.
        root->initConditionProvider =
            Ref<GlobalData::InitConditionProvider>(ConnectionValidatePopup::Create().Get());
    }
}

/// The world the Main scene opens: the current world of world storage, else the one the
/// developer's launch option asked for.
std::optional<WorldSetup> SetupToOpen()
{
    // Storage goes first, so a launch option has no effect while a world is open there. The
    // pointers below are dereferenced without a check of their own and rely on this test.
    if (WorldState::IsReady()) {
        const WorldDataHandler& data = *WorldState::WorldData();
        WorldSetup setup;
        setup.seed = data.seed;
        setup.biomeName = data.biomeName;
        setup.worldId = data.id;
        setup.serializeVersion = WorldState::WorldModelData()->serializeVersion;
        setup.spawnPoint = WorldState::SpawnPoint();
        return setup;
    }
    // May be empty as well; `BuildMainScene` then logs an error and builds nothing.
    return WorldToOpen();
}

// The order follows what the parts need from each other. The viewpoint comes before the milestone
// arrow and the world, which are given it; the HUD comes before the counters that attach to its
// object; the world comes before the sky, which takes a reference to it.
void BuildMainScene(const GameContent& content)
{
    const std::optional<WorldSetup> toOpen = SetupToOpen();
    // Checked before anything is created, so a failure leaves no half-built scene. The palette is
    // required because it is dereferenced for the chunk materials; the biomes may be null and are
    // tested where they are used.
    if (!toOpen || !content.palette) {
        Log::Error("There is no world to open");
        return;
    }
    // Refers into the local `toOpen`, a copy of its own, so a call of `SetWorldToOpen` does not
    // change the world being built.
    const WorldSetup& setup = *toOpen;
    BlockIcons::Load(PALOMIR_BAKED_DIR);
    // The same object later becomes the world's `player`.
    Ref<SceneObject> viewpoint = PlayerBuilder::Build(setup.spawnPoint);
    viewpoint->AddComponent<DaylightColoring>();
    const Ref<HudView> hud = HudView::Build();
    // The course's bars and gift count keep to the HUD's top edge.
    ProgressModule::Build(Ref<SceneObject>(hud->Owner()));
    GiftboxCounter::Build(Ref<SceneObject>(hud->Owner()));
    TimerView::Build(Ref<SceneObject>(hud->Owner()));
    HintView::Build(Ref<SceneObject>(hud->Owner()));
    HintView::BuildMilestoneArrow(viewpoint);
    TimerView::BuildFlag();
    EditorModeView::Build();
    BlueprintCaptureUI::Build();
    BlueprintImportTool::Build();
    BlueprintPickerBuiltinView::Build();
    // Without a root object the first scene was skipped, and this scene brings a key poller of its
    // own.
    if (!GlobalData::Instance()) {
        SceneObject::Create("DeveloperKeys")->AddComponent<DeveloperKeyPoller>();
    }
    TooltipController::Build();
    FunctionalItemDefine::BuildSpawnPointFlag();
    BotTemplates::BuildSpawner();
    if (CameraSystem* cameras = CameraSystem::Instance()) {
        // Stays null without a catalogue, and is passed on like that.
        const BiomeEviromentRule* biome =
            content.biomes ? content.biomes->Find(setup.biomeName) : nullptr;
        WorldAir::FitAll(biome);
        // The settings are read by now: when the popup registry started, or by the HUD when
        // the developers skip the first scene.
        const auto& props = SettingPopup::SettingProps();
        // A missing "FOV" entry falls back to the popup's default, so the lookup must not be
        // dereferenced before the comparison with `end()`.
        const auto fov = props.find("FOV");
        cameras->SetCamFOV(
            static_cast<float>(fov != props.end() ? fov->second : SettingPopup::DEFAULT_FOV));
        cameras->SetRotation(CAMERA_YAW, CAMERA_PITCH);
    }
    // Declared outside the callback, which fills it, so that the sky can be given the world
    // afterwards.
    Ref<World> theWorld;
    SceneObject::Create("World", {}, [&](SceneObject& o) {
        auto& world = o.AddComponent<World>();
        theWorld = Ref<World>(world);
        world.blocktypes = content.palette;
        world.biomes = content.biomes;
        world.player = viewpoint;
        world.setup = setup;
        world.debugScreen = DebugScreen::Build();
        world.fxBubbleItemTemplate = FXBubbleItem::Template();
        std::string error;
        world.chunkMaterials =
            ChunkMaterials::FromBakedAtlases(PALOMIR_BAKED_DIR, *content.palette, &error);
        // Empty materials are logged and do not stop the build: the `World` object stays, and the
        // sky and the weather still follow.
        if (world.chunkMaterials.empty()) {
            Log::Error("The world cannot be drawn: {}", error);
        }
    });
    SkyScene::Build(content.biomes ? content.biomes->Find(setup.biomeName) : nullptr, theWorld);
    WeatherScene::Build();
}

} // namespace

// Replaces an earlier setup. Call it before the Main scene is built, since the setup is read at
// that moment; while world storage has an open world it is not read at all.
void SetWorldToOpen(const WorldSetup& setup)
{
    WorldToOpen() = setup;
}

// Takes `content` by value: the first scene's builder keeps a copy and Main's takes the rest.
// Copies are cheap and share the same data, as the members are shared pointers.
void RegisterScenes(GameContent content)
{
    InventoryItems::Bake(content.palette);
    DeveloperMenuView::Install();
    FunctionalItemDefine::Install();
    // `Install` takes a reference, so a null palette must not reach it, whereas `Bake` above is
    // handed the pointer itself.
    if (content.palette) {
        StructureItems::Install(*content.palette);
    }
    PresetCities::Load(std::string(PALOMIR_BAKED_DIR) + "/cities/");
    SceneManager::Register(std::string(FIRST_SCENE), [content] { BuildFirstScene(content); });
    SceneManager::Register("Home", [] { HomeView::Build(); });
    // Moves `content` away, so anything that needs it has to stand above this line.
    SceneManager::Register("Main", [content = std::move(content)] { BuildMainScene(content); });
    // Passed through when switching worlds, so that the old world is gone before the next.
    SceneManager::Register("EmptyScene", [] { HomeView::BuildBackdrop(); });
}

} // namespace palomir

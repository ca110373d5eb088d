#include "app/Application.h"

#include "app/DataFolderLock.h"
#include "app/DriverChannel.h"
#include "app/LaunchOptions.h"
#include "app/SceneList.h"
#include "blocklogic/function/BlockFunctionBinder.h"
#include "blocklogic/sound/BlockSoundSynth.h"
#include "blocklogic/sound/SFXHub.h"
#include "blocklogic/weather/SnowJob.h"
#include "blueprints/catalogue/BuiltinBlueprintDefine.h"
#include "blueprints/catalogue/BuiltinCatalogueLoader.h"
#include "blueprints/model/BluePrint.h"
#include "foundation/codecs/ByteEncoder.h"
#include "foundation/root/GlobalData.h"
#include "foundation/settings/DataFolder.h"
#include "foundation/settings/Settings.h"
#include "metagame/achievements/AchievementCatalogue.h"
#include "metagame/costume/CostumeCatalogueLoader.h"
#include "metagame/costume/CostumePartDefine.h"
#include "metagame/emotes/GestureDataset.h"
#include "metagame/gifts/GiftCatalogue.h"
#include "metagame/invites/InviteCatalogue.h"
#include "metagame/mounts/MountDefine.h"
#include "metagame/quests/QuestBlueprints.h"
#include "metagame/quests/QuestCatalogue.h"
#include "online/OnlineServices.h"
#include "online/net/DataCenter.h"
#include "online/sync/DataSynchronizer.h"
#include "platform/Analytics.h"
#include "platform/Credentials.h"
#include "platform/Engine.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/RemoteConfig.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "server/GameServer.h"
#include "storage/creatures/CreatureDataCentral.h"
#include "storage/world/WorldCaches.h"
#include "storage/world/WorldState.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/BlockPalleteLoader.h"
#include "voxel/palette/ContentError.h"
#include "voxel/terrain/BiomeBlocks.h"
#include "voxel/terrain/BiomeCatalogue.h"
#include "voxel/world/World.h"

#include <filesystem>
#include <optional>

#include <cstdio>

namespace palomir {

namespace {

constexpr int EXIT_FAILED_START = 1;
constexpr const char* SETTINGS_FILE = "/settings.json";
constexpr const char* LOG_FILE = "/palomir.log";
constexpr const char* PREFS_FILE = "/prefs.json";
/// The worlds a new server holds from the start, under the baked content.
constexpr const char* BAKED_WORLDS_FOLDER = "/worlds";
/// Keys and other small secrets, encrypted and readable by this user only.
constexpr const char* CREDENTIALS_FILE = "/credentials.bin";
constexpr const char* SHIPPED_REMOTE_CONFIG = "/config/remote_config.json";
constexpr const char* LOCAL_REMOTE_CONFIG = "/remote_config.json";
constexpr const char* ANALYTICS_LOG = "/analytics.log";
constexpr size_t ANALYTICS_LOG_BYTES = size_t{256} << 10;

constexpr const char* SERVER_FOLDER = "/server";
/// Where the developers' look at a world starts: above the middle of the map.
constexpr glm::vec3 DEVELOPER_VIEWPOINT{4800.0f, 60.0f, 4800.0f};
/// The global generator's seed in a driven game, so that its runs repeat.
constexpr int64_t DRIVER_SEED = 1;
/// How long a quit waits for the open world's upload: a window must close promptly, and the
/// device copy is written whatever the server does.
constexpr double QUIT_PUSH_SECONDS = 3.0;

// Names under which the server's addresses reach the online services and the probes.
constexpr std::string_view SERVER_URL = "server_url";
constexpr std::string_view API_BASE_URL = "api_base_url";
constexpr std::string_view MAINTAIN_STATE_URL = "maintain_state_url";
constexpr std::string_view PRIMARY_PROBE = "connectivity_probe_primary";
constexpr std::string_view SECONDARY_PROBE = "connectivity_probe_secondary";

// Where every game server answers: the API, its maintenance document, and a probe that answers
// whatever the API's state.
constexpr std::string_view API_PATH = "/api/v";
constexpr std::string_view MAINTENANCE_DOCUMENT = "/jsons/server_mantain.json";
constexpr std::string_view PROBE_PATH = "/probe";

int Refuse(const std::string& sentence)
{
    std::fprintf(stderr, "%s\n", sentence.c_str());
    return EXIT_FAILED_START;
}

void SetUnlessGiven(std::string_view name, const std::string& value)
{
    if (!Settings::Has(name)) {
        Settings::SetString(name, value);
    }
}

/// Points the server's addresses at the server of this run, and what the settings file leaves
/// open of the probes and the maintenance document too.
void UseServer(const std::string& baseUrl)
{
    Settings::SetString(SERVER_URL, baseUrl);
    Settings::SetString(API_BASE_URL, baseUrl + std::string(API_PATH));
    SetUnlessGiven(MAINTAIN_STATE_URL, baseUrl + std::string(MAINTENANCE_DOCUMENT));
    SetUnlessGiven(PRIMARY_PROBE, baseUrl + std::string(PROBE_PATH));
    SetUnlessGiven(SECONDARY_PROBE, baseUrl + std::string(PROBE_PATH));
}

/// Starts the game server inside this process, on a loopback port, with its data beside the
/// player's.
bool StartEmbeddedServer(GameServer& server, const std::string& folder, std::string* error)
{
    GameServerOptions options;
    options.dataDir = folder + SERVER_FOLDER;
    options.deviceKey = DataCenter::DeviceLoginKey();
    options.unixMillis = [] { return Clock::UnixMillis(); };
    options.importDir = std::string(PALOMIR_BAKED_DIR) + BAKED_WORLDS_FOLDER;
    if (!server.Start(options)) {
        *error =
            fmt::format("The game's own server could not start; {} says why.", folder + LOG_FILE);
        return false;
    }
    return true;
}

/// The block palette from the game's content; empty when there is no block content yet.
bool LoadPalette(std::shared_ptr<const BlockPallete>* palette, std::string* error)
{
    const std::string folder = BlockPalleteLoader::DefaultBlockFolder(PALOMIR_ASSET_DIR);
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        return true;
    }
    try {
        BlockPallete loaded = BlockPalleteLoader::LoadFolder(
            folder, BlockPalleteLoader::DefaultTileIndex(PALOMIR_BAKED_DIR));
        BlockFunctionBinder::Game().Bind(loaded);
        *palette = std::make_shared<const BlockPallete>(std::move(loaded));
    } catch (const std::exception& e) {
        *error = fmt::format("The game's block content cannot be used: {}", e.what());
        return false;
    }
    return true;
}

/// Closing the game keeps the open world: its edits reach the device at once, and the server
/// when it answers within a short wait.
void SaveOpenWorld()
{
    if (!World::Instance() || !WorldState::IsInWorld()) {
        return; // Home: leaving the world has saved it already
    }
    // Like leaving the world: whatever is pending is written, even what marked nothing dirty.
    WorldState::MarkAsDirty();
    WorldState::Commit(true);
    // The animals keep their file beside the world's edits: written now, and sent with them.
    bool creaturesUnsent = false;
    if (CreatureDataCentral* creatures = CreatureDataCentral::Instance()) {
        creatures->Commit();
        creaturesUnsent = CreatureDataCentral::UnsentMark(creatures->WorldId()) != 0;
    }
    if (!WorldState::CanPush() || (WorldState::ModifiedCount() == 0 && !creaturesUnsent)) {
        return;
    }
    auto pushed = std::make_shared<bool>(false);
    WorldState::Push([pushed] { *pushed = true; });
    if (!Engine::Drain([pushed] { return *pushed; }, QUIT_PUSH_SECONDS)) {
        Log::Warning("The world's upload did not finish before the game closed; it is sent at the "
                     "next visit");
    }
}

/// Commits the synchronised models and waits briefly for the upload of what the server lacks.
void SendPlayerData()
{
    DataSynchronizer::Push();
    if (!Engine::Drain([] { return !DataSynchronizer::IsPushing(); }, QUIT_PUSH_SECONDS)) {
        Log::Warning("The player's last changes were not uploaded before the game closed; the "
                     "device keeps them");
    }
}

/// The costume catalogue from the game's content. Its faces are textures, so the engine runs.
bool LoadCostumes(std::shared_ptr<const CostumePartDefine>* costumes, std::string* error)
{
    try {
        *costumes = CostumeCatalogueLoader::LoadFile(
            CostumeCatalogueLoader::DefaultFile(PALOMIR_ASSET_DIR));
    } catch (const std::exception& e) {
        *error = fmt::format("The game's costumes cannot be used: {}", e.what());
        return false;
    }
    return true;
}

/// Takes the data folder for this process and opens what lives in it: the log, the settings,
/// the device's id, the preferences and credentials, and the local configuration files.
bool OpenDataFolder(const std::string& folder, bool developer, DataFolderLock& lock,
                    std::string* error)
{
    if (!lock.Acquire(folder, error)) {
        return false;
    }
    DataFolder::SetPath(folder);
    // The log opens first, so that what the settings file warns of is kept too.
    Log::OpenFile(folder + LOG_FILE);
    if (!Settings::Load(folder + SETTINGS_FILE, error)) {
        return false;
    }
    Settings::SetDeveloper(developer);
    std::string deviceId;
    if (!DataFolderLock::LoadOrCreateDeviceId(folder, &deviceId, error)) {
        return false;
    }
    DataFolder::SetDeviceId(deviceId);
    ByteEncoder::SetDeviceIdentifier(deviceId);
    Prefs::Open(folder + PREFS_FILE);
    Credentials::Open(folder + CREDENTIALS_FILE);
    // Remote configuration: the built-in defaults, then the shipped values, then the player's
    // own file, if any.
    RemoteConfig::SetSources(
        {std::string(PALOMIR_ASSET_DIR) + SHIPPED_REMOTE_CONFIG, folder + LOCAL_REMOTE_CONFIG});
    Analytics::SetLocalLog(folder + ANALYTICS_LOG, ANALYTICS_LOG_BYTES);
    return true;
}

/// The game's content that needs no window: blocks, biomes, catalogues, quests and sounds.
/// False with one sentence in `error` when a file of it is damaged.
bool LoadContent(GameContent& content, std::string* error)
{
    if (!LoadPalette(&content.palette, error)) {
        return false;
    }
    if (content.palette) {
        content.biomes =
            std::make_shared<const BiomeCatalogue>(BiomeBlocks::FromPalette(*content.palette));
    }
    try {
        content.mounts =
            MountCatalogueLoader::LoadFile(MountCatalogueLoader::DefaultFile(PALOMIR_ASSET_DIR));
        content.emotes = GestureCatalogueLoader::LoadFile(
            GestureCatalogueLoader::DefaultFile(PALOMIR_ASSET_DIR));
        content.invites =
            InviteCatalogue::LoadFile(InviteCatalogue::DefaultFile(PALOMIR_ASSET_DIR));
        SFXHub::UseRecipes(
            BlockSoundSynth::LoadFile(BlockSoundSynth::DefaultFile(PALOMIR_ASSET_DIR)));
        content.blueprints =
            BuiltinCatalogueLoader::LoadFiles(PALOMIR_ASSET_DIR, PALOMIR_BAKED_DIR);
        content.quests = QuestCatalogue::LoadFile(QuestCatalogue::DefaultFile(PALOMIR_ASSET_DIR),
                                                  content.palette);
        content.achievements =
            AchievementCatalogue::LoadFile(AchievementCatalogue::DefaultFile(PALOMIR_ASSET_DIR));
        content.gifts = GiftCatalogue::LoadFile(GiftCatalogue::DefaultFile(PALOMIR_ASSET_DIR),
                                                content.palette.get());
    } catch (const std::exception& e) {
        *error = e.what();
        return false;
    }
    QuestBlueprints::SetSource([] {
        std::vector<QuestBlueprint> entries;
        if (const BuiltinBlueprintDefine* catalogue = BuiltinBlueprintDefine::Current()) {
            for (const BuiltinBlueprintInfo& info : catalogue->builtinBlueprintInfos) {
                if (info.blueprint) {
                    entries.push_back({info.blueprint->UniqueId(), info.displayName});
                }
            }
        }
        return entries;
    });
    return true;
}

/// Parses the command line; an exit code when there is nothing to run, such as after the help.
std::optional<int> ParseOrAnswer(int argc, const char* const* argv, LaunchOptions& options)
{
    const LaunchParse parse = ParseLaunchOptions(argc, argv, options);
    if (parse.run) {
        return std::nullopt;
    }
    std::fputs(parse.message.c_str(), parse.exitCode == 0 ? stdout : stderr);
    if (parse.exitCode != 0) {
        std::fputc('\n', stderr);
    }
    return parse.exitCode;
}

/// A driven game keeps time by its frames alone, on a fixed calendar the server reads too.
bool ConnectDriver(DriverChannel& driver, const LaunchOptions& options, std::string* error)
{
    if (!driver.Connect(options.driverSocket, error)) {
        return false;
    }
    Clock::SetManual(true, options.driverEpochMillis);
    Random::Global().Seed(DRIVER_SEED);
    return true;
}

EngineOptions EngineOptionsFor(const LaunchOptions& options, bool driven)
{
    EngineOptions engineOptions;
    engineOptions.width = options.width;
    engineOptions.height = options.height;
    engineOptions.fullscreen = options.fullscreen;
    if (driven) {
        // A journey's game keeps a clock of its own; it plays in silence.
        engineOptions.targetFrameRate = 0;
        engineOptions.sound = false;
    }
    return engineOptions;
}

/// Points the game at the server it was given, or at one it starts in this process.
bool ReachServer(GameServer& embedded, const LaunchOptions& options, const std::string& folder,
                 std::string* error)
{
    if (!options.serverUrl.empty()) {
        UseServer(options.serverUrl);
        return true;
    }
    if (!StartEmbeddedServer(embedded, folder, error)) {
        return false;
    }
    UseServer(embedded.BaseUrl());
    return true;
}

/// Installs the online services, the caches and the scenes, and loads the first scene: the
/// start-up, or for the developers' look at a world, that world.
void StartGame(GameContent content, const LaunchOptions& options)
{
    OnlineServices::Install();
    // The blocks snow never settles on, baked with the root's block tables.
    const auto bakeSnowTables = [palette = content.palette] {
        SnowJob::BakeNonSnowableBlocks(*palette);
    };
    GlobalData::AddTableBaker(bakeSnowTables);
    WorldCaches::Install();
    RegisterScenes(std::move(content));
    if (options.openWorld.empty()) {
        SceneManager::Load(FIRST_SCENE);
        return;
    }
    // The developers' look at a world skips the start-up and its bakes.
    bakeSnowTables();
    WorldSetup setup;
    setup.seed = options.openWorldSeed;
    setup.biomeName = options.openWorld;
    setup.spawnPoint = DEVELOPER_VIEWPOINT;
    SetWorldToOpen(setup);
    SceneManager::Load("Main");
}

/// Keeps what the player did, then closes the engine, the stores and the embedded server.
void CloseGame(GameServer& embedded)
{
    SaveOpenWorld();
    SendPlayerData();
    Engine::Shutdown();
    Prefs::Close();
    Credentials::Close();
    embedded.Stop();
}

} // namespace

int RunApplication(int argc, const char* const* argv)
{
    LaunchOptions options;
    if (const std::optional<int> exitCode = ParseOrAnswer(argc, argv, options)) {
        return *exitCode;
    }
    const std::string folder = options.dataDir.empty()
                                   ? DataFolderLock::DefaultFolder(options.serverUrl)
                                   : options.dataDir;
    DataFolderLock lock;
    std::string error;
    if (!OpenDataFolder(folder, options.developer, lock, &error)) {
        return Refuse(error);
    }
    const bool driven = !options.driverSocket.empty();
    DriverChannel driver;
    if (driven && !ConnectDriver(driver, options, &error)) {
        return Refuse(error);
    }
    GameContent content;
    if (!LoadContent(content, &error)) {
        return Refuse(error);
    }
    if (!Engine::Init(EngineOptionsFor(options, driven), &error)) {
        return Refuse(error);
    }
    // The embedded server listens before the root object starts, so that the start-up's
    // connectivity check and login find it; and after the window opens, so that a start
    // without a display says only that.
    GameServer embedded;
    if (!ReachServer(embedded, options, folder, &error)) {
        Engine::Shutdown();
        return Refuse(error);
    }
    if (!LoadCostumes(&content.costumes, &error)) {
        Engine::Shutdown();
        embedded.Stop();
        return Refuse(error);
    }
    StartGame(std::move(content), options);
    if (driven) {
        driver.Run();
    } else {
        Engine::Run();
    }
    CloseGame(embedded);
    return 0;
}

} // namespace palomir

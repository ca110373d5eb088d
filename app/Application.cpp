#include "app/Application.h"

#include "app/DataFolderLock.h"
#include "app/LaunchOptions.h"
#include "app/SceneList.h"
#include "foundation/settings/DataFolder.h"
#include "foundation/settings/Settings.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/BlockPalleteLoader.h"
#include "voxel/palette/ContentError.h"

#include <filesystem>

#include <cstdio>

namespace palomir {

namespace {

constexpr int EXIT_FAILED_START = 1;
constexpr const char* SETTINGS_FILE = "/settings.json";
constexpr const char* LOG_FILE = "/palomir.log";
constexpr const char* PREFS_FILE = "/prefs.json";

// Names under which the server's address reaches the online services and the probes.
constexpr std::string_view SERVER_URL = "server_url";
constexpr std::string_view PRIMARY_PROBE = "connectivity_probe_primary";
constexpr std::string_view SECONDARY_PROBE = "connectivity_probe_secondary";

int Refuse(const std::string& sentence)
{
    std::fprintf(stderr, "%s\n", sentence.c_str());
    return EXIT_FAILED_START;
}

/// Points what the settings file leaves open at the server of this run.
void UseServer(const std::string& baseUrl)
{
    Settings::SetString(SERVER_URL, baseUrl);
    for (std::string_view probe : {PRIMARY_PROBE, SECONDARY_PROBE}) {
        if (!Settings::Has(probe)) {
            Settings::SetString(probe, baseUrl + "/");
        }
    }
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
        *palette = std::make_shared<const BlockPallete>(BlockPalleteLoader::LoadFolder(
            folder, BlockPalleteLoader::DefaultTileIndex(PALOMIR_BAKED_DIR)));
    } catch (const std::exception& e) {
        *error = fmt::format("The game's block content cannot be used: {}", e.what());
        return false;
    }
    return true;
}

} // namespace

int RunApplication(int argc, const char* const* argv)
{
    LaunchOptions options;
    const LaunchParse parse = ParseLaunchOptions(argc, argv, options);
    if (!parse.run) {
        std::fputs(parse.message.c_str(), parse.exitCode == 0 ? stdout : stderr);
        if (parse.exitCode != 0) {
            std::fputc('\n', stderr);
        }
        return parse.exitCode;
    }

    const std::string folder = options.dataDir.empty()
                                   ? DataFolderLock::DefaultFolder(options.serverUrl)
                                   : options.dataDir;
    DataFolderLock lock;
    std::string error;
    if (!lock.Acquire(folder, &error)) {
        return Refuse(error);
    }
    DataFolder::SetPath(folder);
    if (!Settings::Load(folder + SETTINGS_FILE, &error)) {
        return Refuse(error);
    }
    Settings::SetDeveloper(options.developer);
    std::string deviceId;
    if (!DataFolderLock::LoadOrCreateDeviceId(folder, &deviceId, &error)) {
        return Refuse(error);
    }
    DataFolder::SetDeviceId(deviceId);
    Log::OpenFile(folder + LOG_FILE);
    Prefs::Open(folder + PREFS_FILE);

    if (options.serverUrl.empty()) {
        // TODO: start the embedded game server on a loopback port, with its data in this
        // folder, and use its address, once the server library lands; it must listen before
        // the root object starts.
    } else {
        UseServer(options.serverUrl);
    }

    std::shared_ptr<const BlockPallete> palette;
    if (!LoadPalette(&palette, &error)) {
        return Refuse(error);
    }

    EngineOptions engineOptions;
    engineOptions.width = options.width;
    engineOptions.height = options.height;
    engineOptions.fullscreen = options.fullscreen;
    if (!Engine::Init(engineOptions, &error)) {
        return Refuse(error);
    }
    RegisterScenes(std::move(palette));
    SceneManager::Load(FIRST_SCENE);
    Engine::Run();
    Engine::Shutdown();
    Prefs::Close();
    // TODO: stop the embedded server here, after the last frame, once it lands.
    return 0;
}

} // namespace palomir

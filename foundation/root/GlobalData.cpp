#include "foundation/root/GlobalData.h"

#include "foundation/commons/Commons.h"
#include "foundation/hub/SignalHub.h"
#include "foundation/settings/DataFolder.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Routine.h"
#include "platform/Time.h"
#include "voxel/data/VoxelData.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <mutex>

namespace palomir {

namespace {

constexpr float SETTLE_AFTER_IDENTITY_SECONDS = 0.5f;
constexpr float SETTLE_BEFORE_WAKE_SECONDS = 0.1f;
constexpr float FIRST_COSTUME_REFRESH_SECONDS = 4.0f;
constexpr float SECOND_COSTUME_REFRESH_SECONDS = 13.0f;
constexpr float NATIVE_AD_CLEANUP_SECONDS = 30.0f;
constexpr float OWNERSHIP_PUSH_SECONDS = 10.1f;
constexpr float CACHE_CLEANUP_AFTER_SECONDS = 300.0f;
constexpr double CACHE_MAX_AGE_DAYS = 3.0;
constexpr double SECONDS_PER_DAY = 86400.0;
constexpr std::string_view WORLD_CACHE_FOLDER = "/NeoCache/";

struct RootState {
    bool wakeUp = false;
    std::mutex queueLock;
    std::deque<std::function<void()>> mainThreadQueue;
    GlobalData::UnmergedTest unmerged;
};

RootState& State()
{
    static RootState state;
    return state;
}

void SetViewDistanceByMemory()
{
    const GlobalData::ViewDistance view =
        GlobalData::ViewDistanceForMemory(Device::SystemMemoryMegabytes());
    VoxelData::ViewDistanceInChunks = view.viewDistanceInChunks;
    VoxelData::SqrViewDistanceInChunks = view.sqrViewDistanceInChunks;
    VoxelData::PrebuildChunkCount = view.prebuildChunkCount;
}

std::function<void()> TakeQueued()
{
    auto& s = State();
    std::lock_guard lock(s.queueLock);
    if (s.mainThreadQueue.empty()) {
        return {};
    }
    auto action = std::move(s.mainThreadQueue.front());
    s.mainThreadQueue.pop_front();
    return action;
}

/// Seconds since 1970 when the file was made: its birth time where the file system keeps
/// one, else the last change of its contents.
std::optional<double> CreationSeconds(const std::filesystem::path& file)
{
    struct statx info{};
    if (statx(AT_FDCWD, file.c_str(), 0, STATX_BTIME | STATX_MTIME, &info) != 0) {
        return std::nullopt;
    }
    const auto& stamp = (info.stx_mask & STATX_BTIME) ? info.stx_btime : info.stx_mtime;
    return static_cast<double>(stamp.tv_sec) + stamp.tv_nsec * 1e-9;
}

void RefreshCostume()
{
    // TODO: drop the cached player icon (the player info strip's RefreshIcon) once the HUD lands.
    SignalHub::OnCostumeUpdateRequest().Raise();
}

} // namespace

GlobalData::ViewDistance GlobalData::ViewDistanceForMemory(int64_t megabytes)
{
    constexpr int64_t SMALL = 2000;
    constexpr int64_t MEDIUM = 3000;
    constexpr int64_t LARGE = 4000;
    if (megabytes < SMALL) {
        return {6, 36, 100};
    }
    if (megabytes < MEDIUM) {
        return {7, 49, 196};
    }
    if (megabytes < LARGE) {
        return {8, 64, 250};
    }
    return {9, 81, 500};
}

bool GlobalData::IsWakeUp()
{
    return State().wakeUp;
}

void GlobalData::ExecuteOnMainThread(std::function<void()> action)
{
    auto& s = State();
    std::lock_guard lock(s.queueLock);
    s.mainThreadQueue.push_back(std::move(action));
}

void GlobalData::SetUnmergedTest(UnmergedTest test)
{
    State().unmerged = std::move(test);
}

void GlobalData::OnStart()
{
    SetViewDistanceByMemory();
    {
        std::lock_guard lock(State().queueLock);
        State().mainThreadQueue.clear();
    }
    // TODO: once the online services land: have the ad network deliver its callbacks on the main
    // thread, clear the cached native ads, and forget the server access token.
    State().wakeUp = false;
    // TODO: clear the community screens' cached event world once they land.
    StartRoutine(InitData());
    // The loading overlay registered itself as an overlay owner in the first step; that
    // registration is dropped here on purpose, without telling anyone.
    SignalHub::ClearOverlays();
    // TODO: clear the built avatar sprites and forget the loaded mail list once the meta-game
    // lands.
}

Routine GlobalData::InitData()
{
    // TODO: start the online services: the ad services at once, analytics and then remote
    // configuration once analytics' dependency check completes; then clear the maintenance
    // flags and the cached texture downloads.
    // TODO: set the tween library to advance in the normal update, ignoring the time scale, and
    // keep the screen from dimming, once the tween and window pieces offer it.
    // TODO: lock the loading overlay with "networkCheck", "PlayerInfoInit" and "GlobalDataInit",
    // in this order, once the UI services land.
    if (initConditionProvider.IsSet()) {
        const Ref<InitConditionProvider> provider = initConditionProvider;
        co_await WaitUntil([provider] { return provider && provider->IsReady(); });
    } else {
        co_await NextFrame();
    }

    // TODO: unlock "networkCheck".
    // TODO: initialise the chunk parasites and the data synchronizer once they land.
    // TODO: bake the block lookups (inventory items, decorations, load-time functions, offset
    // hit boxes, non-snowable blocks, walk-through blocks, block attributes) and initialise the
    // product catalogues once the palette and the catalogues land.
    // TODO: check the server state and load the player's identity, then wait until it is known.
    co_await WaitRealSeconds(SETTLE_AFTER_IDENTITY_SECONDS);

    // TODO: unlock "PlayerInfoInit"; load the owned blueprints.
    // TODO: build the palette's light levels and the lighting and path-finding direction tables
    // once the palette, lighting and path finding land.
    // TODO: load the local blueprint collection.
    Log::Info("Global data initialized");
    VoxelData::Init();
    // TODO: unlock "GlobalDataInit".
    co_await WaitRealSeconds(SETTLE_BEFORE_WAKE_SECONDS);

    // TODO: when the first-run naming panel shows itself, wait until it has closed.

    State().wakeUp = true;
    Commons::SetTimeoutUnscaledTime(*this, RefreshCostume, FIRST_COSTUME_REFRESH_SECONDS);
    Commons::SetTimeoutUnscaledTime(*this, RefreshCostume, SECOND_COSTUME_REFRESH_SECONDS);
    SceneManager::Load("Home");
    // TODO: upload the worlds made on this device during a maintenance, once world storage lands.
    Log::Info("World saved and exit 5");
    StartApplicationTimers();
}

void GlobalData::StartApplicationTimers()
{
    Commons::SetIntervalUnscaledTime(
        *this,
        [] {
            // TODO: drop the outdated native ads once the ad services land.
        },
        NATIVE_AD_CLEANUP_SECONDS);
    Commons::SetIntervalUnscaledTime(
        *this,
        [] {
            // TODO: push every product catalogue's ownership, in catalogue order, once they land.
        },
        OWNERSHIP_PUSH_SECONDS);
    Commons::SetTimeoutUnscaledTime(*this, [] { CleanUpData(); }, CACHE_CLEANUP_AFTER_SECONDS);
}

void GlobalData::CleanUpData()
{
    namespace fs = std::filesystem;
    const fs::path folder = DataFolder::Path() + std::string(WORLD_CACHE_FOLDER);
    std::error_code ec;
    fs::create_directories(folder, ec);
    const auto& unmerged = State().unmerged;
    if (!unmerged) {
        return; // nobody can tell yet which caches are safe to drop
    }
    const double now = static_cast<double>(Clock::UnixMillis()) / 1000.0;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec)) {
            continue;
        }
        const auto created = CreationSeconds(entry.path());
        if (!created) {
            continue;
        }
        const double ageDays = (now - *created) / SECONDS_PER_DAY;
        if (ageDays > CACHE_MAX_AGE_DAYS && !unmerged(entry.path().string())) {
            fs::remove(entry.path(), ec);
            if (ec) {
                Log::Warning("The old world cache {} could not be deleted: {}",
                             entry.path().string(), ec.message());
            }
        }
    }
}

void GlobalData::OnFrame()
{
    while (auto action = TakeQueued()) {
        CallGuarded(action);
    }
}

void GlobalData::OnPhysicsStep()
{
    // TODO: compare the engine's current camera with the last one announced and raise
    // SignalHub::OnMainCameraChanged for a new one, once cameras land.
}

void GlobalData::OnFocus(bool focused)
{
    if (!focused) {
        // TODO: push the batched analytics counts, then the currency values, once the online
        // services land.
    }
}

} // namespace palomir

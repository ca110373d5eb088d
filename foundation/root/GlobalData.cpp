/*
 * Runs the game's start-up and the work that goes on after it. The start hook clears shared state
 * and launches a routine that takes the loading locks, waits for its condition, bakes block
 * lookups, starts the product catalogues, waits for the identity, loads world data and finally
 * opens the Home scene. Progress and the wake-up flag are published along the way for other code
 * to poll. Afterwards the frame hook drains actions queued by other threads, the physics hook
 * watches for a change of main camera, and timers push ownership and remove old cache files.
 * Online features plug in through optional hooks.
 */
#include "foundation/root/GlobalData.h"

#include "blueprints/collection/BlueprintCollection.h"
#include "community/event/EventWorldBtn.h"
#include "foundation/commons/Commons.h"
#include "foundation/hub/SignalHub.h"
#include "foundation/settings/DataFolder.h"
#include "foundation/settings/DeveloperTools.h"
#include "metagame/costume/CostumeAvatarBuilder.h"
#include "metagame/emotes/GestureDataset.h"
#include "metagame/mail/MailController.h"
#include "metagame/mounts/MountDefine.h"
#include "metagame/products/CostumeProducts.h"
#include "metagame/products/CurrencyProducts.h"
#include "metagame/products/ProductInfo.h"
#include "metagame/products/ProductProvider.h"
#include "online/ads/NativeStream.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/Routine.h"
#include "platform/Time.h"
#include "storage/worlds/WorldsModel.h"
#include "ui/loading/LoadingPanel.h"
#include "ui/naming/NamingPanel.h"
#include "voxel/data/VoxelData.h"
#include "voxel/palette/BlockFunction.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/VertData.h"
#include "voxel/terrain/BiomeCatalogue.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <deque>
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
constexpr double MILLIS_PER_SECOND = 1000.0;
constexpr int HOME_DRAWN_FRAME_ENDS = 2;
constexpr std::string_view WORLD_CACHE_FOLDER = "/NeoCache";

// How far the start-up has come after each of its waits.
/// The start-up holds the loading panel with these owners, released step by step.
constexpr const char* NETWORK_CHECK_LOCK = "networkCheck";
constexpr const char* PLAYER_INFO_LOCK = "PlayerInfoInit";
constexpr const char* GLOBAL_DATA_LOCK = "GlobalDataInit";
constexpr float PROGRESS_CONDITION_MET = 0.25f;
constexpr float PROGRESS_IDENTITY_KNOWN = 0.6f;
constexpr float PROGRESS_DATA_READY = 0.85f;
constexpr float PROGRESS_AWAKE = 1.0f;

// One copy serves the whole process, not each root object. The lock guards the action queue alone;
// the other fields have no protection and belong to the main thread. A new start resets the flag,
// the progress and the queue, while the hooks, the unmerged test and the table bakers stay
// registered.
struct RootState {
    bool wakeUp = false;
    float progress = 0.0f;
    std::mutex queueLock;
    std::deque<std::function<void()>> mainThreadQueue;
    GlobalData::UnmergedTest unmerged;
    GlobalData::OnlineHooks online;
    std::vector<std::function<void()>> tableBakers;
};

// Results of the bake steps. The offset tables run parallel to the hitbox ids: entry i of each
// facing's list belongs to entry i of offsetHitboxBlocks, so they must be filled and replaced
// together.
struct BakedLookups {
    std::vector<int> vfxBlockIds;
    std::vector<int> initFunctionBlockIds;
    std::vector<int> offsetHitboxBlocks;
    std::array<std::vector<int>, 4> bakedOffsets;
    std::vector<uint16_t> walkThroughBlockIds;
};

BakedLookups& Baked()
{
    // The accessors hand out references into this object. A new bake replaces the vectors'
    // contents, so a reference stays usable but iterators and element pointers do not.
    static BakedLookups baked;
    return baked;
}

/// Every present block type in palette order.
template<class Visit>
void ForEachBlockType(const BlockPallete* palette, Visit visit)
{
    if (!palette) {
        return;
    }
    for (int id = 0; id < palette->Count(); ++id) {
        if (const BlockType* type = palette->GetUnsafeBlock(id)) {
            visit(*type);
        }
    }
}

bool Contains(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

RootState& State()
{
    // Built on first use, so hooks and bakers can be registered before the root object exists.
    static RootState state;
    return state;
}

void SetViewDistanceByMemory()
{
    const GlobalData::ViewDistance view =
        GlobalData::ViewDistanceForMemory(Device::SystemMemoryMegabytes());
    // The player's render distance setting takes its share of this.
    VoxelData::SetDeviceViewDistance(view.viewDistanceInChunks);
    VoxelData::PrebuildChunkCount = view.prebuildChunkCount;
}

std::function<void()> TakeQueued()
{
    auto& s = State();
    // The lock covers only the removal. The caller runs the action after it is released, so an
    // action may itself queue more work without deadlock.
    std::lock_guard lock(s.queueLock);
    if (s.mainThreadQueue.empty()) {
        return {};
    }
    auto action = std::move(s.mainThreadQueue.front());
    s.mainThreadQueue.pop_front();
    return action;
}

void RefreshCostume()
{
    // The player strip draws its portrait again when it hears this.
    SignalHub::OnCostumeUpdateRequest().Raise();
}

} // namespace

// Each bound belongs to the tier above it: 1999 gives the first row, 2000 the second, and 4000 the
// last. In every row the second number is the square of the first, so change the two together.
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

float GlobalData::StartUpProgress()
{
    return State().progress;
}

// May be called from any thread. Actions run in the order they arrived, on a later pass of the
// frame hook, or in the current pass if an action queues them. Those still waiting when the root
// starts are discarded.
void GlobalData::ExecuteOnMainThread(std::function<void()> action)
{
    auto& s = State();
    std::lock_guard lock(s.queueLock);
    s.mainThreadQueue.push_back(std::move(action));
}

// Bakers run in the order they were added, during start-up. One added after that step waits for
// the next start-up, and none is ever removed.
void GlobalData::AddTableBaker(std::function<void()> bake)
{
    State().tableBakers.push_back(std::move(bake));
}

void GlobalData::SetOnlineHooks(OnlineHooks hooks)
{
    // The whole set is replaced, so hooks missing from the new one are switched off. Every hook is
    // tested before it is called and may be left empty.
    State().online = std::move(hooks);
}

void GlobalData::SetUnmergedTest(UnmergedTest test)
{
    // Until a test is set, the cache clean-up deletes nothing.
    State().unmerged = std::move(test);
}

const std::vector<int>& GlobalData::HaveVFXBlockIds()
{
    return Baked().vfxBlockIds;
}

const std::vector<int>& GlobalData::HaveInitFunctionBlockIds()
{
    return Baked().initFunctionBlockIds;
}

const std::vector<int>& GlobalData::HaveOffsetHitboxBlocks()
{
    return Baked().offsetHitboxBlocks;
}

const std::array<std::vector<int>, 4>& GlobalData::BakedOffsets()
{
    return Baked().bakedOffsets;
}

const std::vector<uint16_t>& GlobalData::CanBeWalkThroughBlockIds()
{
    return Baked().walkThroughBlockIds;
}

// Turns a hitbox offset into a signed step through a flat cell array, one for each facing. One
// step in z counts 1, in x 16 and in y 256, so a turned offset of (1, 2, 3) gives 512 + 16 + 3 =
// 531.
std::array<int, 4> GlobalData::OffsetsForFacings(glm::ivec3 offset)
{
    constexpr float ROW = 16.0f;
    constexpr float LAYER = 256.0f;
    std::array<int, 4> offsets{};
    for (size_t f = 0; f < offsets.size(); ++f) {
        const glm::vec3 v = VertData::EULER_DIRECTIONS[f] * glm::vec3(offset);
        const float index = v.y * LAYER + (v.z + v.x * ROW);
        // Turning can leave a component slightly below its whole number, and a bare cast would
        // then cut 530.99 to 530.
        offsets[f] = static_cast<int>(std::nearbyint(index));
    }
    return offsets;
}

void GlobalData::BakeVFXBlocks()
{
    std::vector<int> ids;
    ForEachBlockType(blockPallete.get(), [&](const BlockType& type) {
        if (type.blockVisual && !Contains(ids, type.blockId)) {
            ids.push_back(type.blockId);
        }
    });
    // The list is built aside and stored only when complete, so an exception during the walk
    // leaves the earlier table in place.
    Baked().vfxBlockIds = std::move(ids);
}

void GlobalData::BakeInitFunctionBlocks()
{
    std::vector<int> ids;
    ForEachBlockType(blockPallete.get(), [&](const BlockType& type) {
        // The init flag alone is not enough: a type without a block function is left out.
        if (type.blockFunction && type.blockInitFunction && !Contains(ids, type.blockId)) {
            ids.push_back(type.blockId);
        }
    });
    Baked().initFunctionBlockIds = std::move(ids);
}

void GlobalData::BakeOffsetBlocks()
{
    std::vector<int> ids;
    std::array<std::vector<int>, 4> offsets;
    ForEachBlockType(blockPallete.get(), [&](const BlockType& type) {
        if (!type.blockFunction || Contains(ids, type.blockId)) {
            return;
        }
        const glm::ivec3 offset = type.blockFunction->OffsetHitbox();
        // A zero offset is skipped before its id is recorded. If several types share an id, the
        // first one with a real offset decides.
        if (offset == glm::ivec3(0)) {
            return;
        }
        ids.push_back(type.blockId);
        const std::array<int, 4> turned = OffsetsForFacings(offset);
        // One entry goes to every facing for the id just added, which keeps the lists aligned.
        for (size_t f = 0; f < offsets.size(); ++f) {
            offsets[f].push_back(turned[f]);
        }
    });
    Baked().offsetHitboxBlocks = std::move(ids);
    Baked().bakedOffsets = std::move(offsets);
}

void GlobalData::BakeCanBeWalkThroughBlocks()
{
    std::vector<uint16_t> ids;
    ForEachBlockType(blockPallete.get(), [&](const BlockType& type) {
        if (type.canBeWalkThrough) {
            ids.push_back(type.blockId);
        }
    });
    Baked().walkThroughBlockIds = std::move(ids);
}

const BiomeEviromentRule* GlobalData::GetBiome(std::string_view name) const
{
    return biomeEviromentRules ? biomeEviromentRules->Find(name) : nullptr;
}

int GlobalData::GetIcon(int itemId) const
{
    // Both an id below 1 and a palette not yet loaded answer -1, the same as an id without a block
    // type.
    if (itemId < 1 || !blockPallete) {
        return -1;
    }
    const BlockType* type = blockPallete->GetUnsafeBlock(itemId);
    return type ? type->Icon() : -1;
}

void GlobalData::OnStart()
{
    SetViewDistanceByMemory();
    {
        std::lock_guard lock(State().queueLock);
        // The clearing comes before the root-start hook, so actions that the hook queues are kept.
        State().mainThreadQueue.clear();
    }
    // The ad network of this build raises its events on the main thread already.
    NativeStream::ClearCache();
    if (State().online.onRootStart) {
        State().online.onRootStart(*this);
    }
    // These must be reset before the routine starts, because the routine is what raises them
    // again.
    State().wakeUp = false;
    State().progress = 0.0f;
    EventWorldBtn::SetEventWorld(nullptr);
    StartRoutine(InitData());
    // The loading overlay registered itself as an overlay owner in the first step; that
    // registration is dropped here on purpose, without telling anyone.
    SignalHub::ClearOverlays();
    CostumeAvatarBuilder::ClearCache();
    MailController::Reset();
}

// The order of the steps is the contract here. Progress goes from 0.25 through 0.6 and 0.85 to 1,
// each value set only once the work before it is done, and the three loading locks are released at
// separate points so that the panel stays up until the last is gone.
Routine GlobalData::InitData()
{
    // The online services start (ads at once, analytics and then remote configuration once
    // analytics' dependency check completes) and the maintenance flags are cleared.
    if (State().online.onStartUp) {
        State().online.onStartUp(*this);
    }
    // Tweens step in every frame on real time, so paused screens still move, and the window
    // keeps the screen from dimming while it is open (the windowing library's default); both
    // need nothing here.
    LoadingPanel::Lock(NETWORK_CHECK_LOCK);
    LoadingPanel::Lock(PLAYER_INFO_LOCK);
    LoadingPanel::Lock(GLOBAL_DATA_LOCK);
    if (initConditionProvider.IsSet()) {
        // The wait holds its own reference and tests it on every check, so start-up goes on only
        // when a live provider reports that it is ready.
        const Ref<InitConditionProvider> provider = initConditionProvider;
        co_await WaitUntil([provider] { return provider && provider->IsReady(); });
    } else {
        // Even without a condition one frame passes, so the baking and everything after it run
        // once the start hook has finished its own clearing.
        co_await NextFrame();
    }
    State().progress = PROGRESS_CONDITION_MET;

    LoadingPanel::Unlock(NETWORK_CHECK_LOCK);
    // The free-object templates and the inventory item table were set up with the content,
    // before the first scene.
    if (State().online.startSynchronizer) {
        State().online.startSynchronizer(*this);
    }
    BakeVFXBlocks();
    BakeInitFunctionBlocks();
    BakeOffsetBlocks();
    for (const auto& bake : State().tableBakers) {
        bake();
    }
    BakeCanBeWalkThroughBlocks();
    // The palette's own light, culling and collider tables were baked when it was loaded.
    InitProduct();
    if (State().online.loadIdentity) {
        // The routine pauses here until the identity hook's own routine ends. Without that hook it
        // goes straight on.
        co_await State().online.loadIdentity(*this);
    }
    State().progress = PROGRESS_IDENTITY_KNOWN;
    co_await WaitRealSeconds(SETTLE_AFTER_IDENTITY_SECONDS);

    LoadingPanel::Unlock(PLAYER_INFO_LOCK);
    if (State().online.afterIdentity) {
        State().online.afterIdentity(*this);
    }
    // The lighting and path-finding direction tables are constant tables; the palette's light
    // levels were baked with it.
    BlueprintCollection::LoadAllBluePrint();
    Log::Info("Global data initialized");
    VoxelData::Init();
    // The last lock goes only after the blueprints and voxel data are loaded, so the panel cannot
    // vanish over unfinished data.
    LoadingPanel::Unlock(GLOBAL_DATA_LOCK);
    State().progress = PROGRESS_DATA_READY;
    co_await WaitRealSeconds(SETTLE_BEFORE_WAKE_SECONDS);

    if (NamingPanel* panel = namingPanel.Get(); panel && panel->NamingCheck()) {
        // The wait captures a reference and not the raw pointer, since the panel may be destroyed
        // meanwhile. Either a destroyed or a hidden panel ends the wait.
        const Ref<NamingPanel> shown = namingPanel;
        co_await WaitUntil([shown] { return !shown || !shown->Owner().ActiveSelf(); });
    }

    // Set before Home is loaded, so objects in that scene already find the game awake.
    State().wakeUp = true;
    State().progress = PROGRESS_AWAKE;
    // Both delays count from this moment, so the second refresh comes nine seconds after the
    // first.
    Commons::SetTimeoutUnscaledTime(*this, RefreshCostume, FIRST_COSTUME_REFRESH_SECONDS);
    Commons::SetTimeoutUnscaledTime(*this, RefreshCostume, SECOND_COSTUME_REFRESH_SECONDS);
    SceneManager::Load("Home");
    // The scene changes at the end of this frame and Home is drawn in the next one.
    Commons::WaitSomeFrames(*this, HOME_DRAWN_FRAME_ENDS, [] {
        Log::Info("Home shown {:.0f} ms after start", Clock::RealTime() * MILLIS_PER_SECOND);
    });
    WorldsModel::CheckThenPushLocal();
    Log::Info("World saved and exit 5");
    StartApplicationTimers();
}

void GlobalData::InitProduct()
{
    // Emptying the list first keeps a second start from registering providers twice. The order
    // below matters to GetProduct, which asks the first provider with a matching feature id.
    productProviders.clear();
    if (mountDefine) {
        productProviders.push_back(mountDefine);
    }
    if (costumePartDefine) {
        productProviders.push_back(std::make_shared<CostumeProducts>(costumePartDefine));
    }
    if (gestureDataset) {
        productProviders.push_back(gestureDataset);
    }
    productProviders.push_back(std::make_shared<SingleCurrencyProvider>());
    for (const auto& provider : productProviders) {
        try {
            provider->Init();
        } catch (const std::exception& e) {
            Log::Error("The product catalogue of feature {} could not start: {}",
                       provider->FeatureId(), e.what());
            // The first failure ends the loop: providers further down stay in the list without
            // having been initialised.
            return;
        }
    }
}

ProductInfo* GlobalData::GetProduct(int featureId, int productId) const
{
    for (const auto& provider : productProviders) {
        if (provider->FeatureId() == featureId) {
            // Only the first matching provider is asked, and its answer is final even if it has no
            // such product.
            return (*provider)[productId];
        }
    }
    return nullptr;
}

void GlobalData::StartApplicationTimers()
{
    Commons::SetIntervalUnscaledTime(
        *this, [] { NativeStream::RemoveOutdateAd(); }, NATIVE_AD_CLEANUP_SECONDS);
    Commons::SetIntervalUnscaledTime(
        *this,
        [root = Ref<GlobalData>(this)] {
            // The callback holds a reference that reads as empty once the root object is
            // destroyed, so a late tick does nothing.
            if (!root) {
                return;
            }
            for (const auto& provider : root->ProductProviders()) {
                provider->Push();
            }
        },
        OWNERSHIP_PUSH_SECONDS);
    // This one is a timeout and not an interval: the clean-up runs once per start, five minutes
    // after the timers begin.
    Commons::SetTimeoutUnscaledTime(*this, [] { CleanUpData(); }, CACHE_CLEANUP_AFTER_SECONDS);
}

void GlobalData::CleanUpData()
{
    const std::string folder = DataFolder::Path() + std::string(WORLD_CACHE_FOLDER);
    std::vector<FileInfo> files;
    try {
        // The folder is created first so that listing it also works where no world cache was ever
        // written.
        Files::CreateFolder(folder);
        files = Files::List(folder);
    } catch (const FileError& e) {
        Log::Warning("The old world caches could not be cleaned up: {}", e.what());
        return;
    }
    const auto& unmerged = State().unmerged;
    if (!unmerged) {
        return; // nobody can tell yet which caches are safe to drop
    }
    const double now = static_cast<double>(Clock::UnixMillis()) / MILLIS_PER_SECOND;
    for (const FileInfo& file : files) {
        if (file.isFolder) {
            continue;
        }
        const double created =
            std::chrono::duration<double>(file.created.time_since_epoch()).count();
        // Both times are seconds since 1970, so a file made 345600 seconds ago is 4 days old.
        const double ageDays = (now - created) / SECONDS_PER_DAY;
        // A file exactly three days old is still kept. The age is tested first, so the unmerged
        // test is asked only about files old enough to go.
        if (ageDays <= CACHE_MAX_AGE_DAYS || unmerged(file.path)) {
            continue;
        }
        try {
            Files::Delete(file.path);
        } catch (const FileError& e) {
            // The failure is caught inside the loop, so one stubborn file does not stop the others
            // from being removed.
            Log::Warning("An old world cache could not be deleted: {}", e.what());
        }
    }
}

void GlobalData::RunQueuedActions()
{
    // The queue is read afresh each time, so actions added by a running action also run in this
    // pass. An action that always queues itself again would keep the loop from ending.
    while (auto action = TakeQueued()) {
        CallGuarded(action);
    }
}

void GlobalData::OnFrame()
{
    RunQueuedActions();
    DeveloperTools::Poll();
}

Camera* GlobalData::CurrentCam()
{
    return Camera::Main();
}

void GlobalData::OnPhysicsStep()
{
    // The camera is polled on physics steps and compared with the one remembered last time, so
    // listeners hear of a change on the next step and not at the moment it happens.
    const Ref<Camera> current(CurrentCam());
    if (current == lastMainCam) {
        return;
    }
    // Losing the camera is remembered but not announced, so the next camera, even the same
    // one again, is announced.
    lastMainCam = current;
    if (current) {
        SignalHub::OnMainCameraChanged().Raise(current);
    }
}

void GlobalData::OnFocus(bool focused)
{
    if (!focused) {
        // Only losing the focus is passed on; gaining it does nothing here.
        if (State().online.onFocusLost) {
            State().online.onFocusLost();
        }
    }
}

} // namespace palomir

// The root object: the road from process start to Home, and the application's own timers.
#pragma once

#include "foundation/lifetime/Singleton.h"
#include "platform/Ref.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace palomir {

class BiomeCatalogue;
class BiomeEviromentRule;
class BlockPallete;
class BuiltinBlueprintDefine;
class Camera;
class CostumePartDefine;
class GestureDataset;
class Material;
class MountDefine;
class ProductInfo;
class ProductProvider;
class NamingPanel;

/// The root of the application. It sits in the first scene with the loading screen, becomes
/// the singleton instance, survives every scene change and lives until the process ends. At
/// its start it sizes the view distance by device memory and runs the start-up sequence
/// `InitData`, which ends by setting `IsWakeUp` and asking for the "Home" scene. It hosts the
/// application-long routines, and each frame runs what other threads queued with
/// `ExecuteOnMainThread`.
class GlobalData : public Singleton<GlobalData> {
public:
    /// What the start-up waits for before it goes on; the connectivity popup is one.
    class InitConditionProvider : public Component {
    public:
        virtual bool IsReady() const = 0;
    };

    /// The three view settings of the world engine for a device's memory.
    struct ViewDistance {
        int viewDistanceInChunks;
        int sqrViewDistanceInChunks;
        int prebuildChunkCount;
        bool operator==(const ViewDistance&) const = default;
    };
    static ViewDistance ViewDistanceForMemory(int64_t megabytes);

    /// False from the root's start until the start-up has finished, then true for good.
    static bool IsWakeUp();
    /// How far the start-up has come, 0 to 1, for the loading screen.
    static float StartUpProgress();
    /// Queues an action for the main thread. Any thread. It runs in the root's next frame
    /// step; actions queued by queued actions run in the same drain.
    static void ExecuteOnMainThread(std::function<void()> action);
    /// Runs the queued actions now; the root's frame calls it, and so may a test without one.
    static void RunQueuedActions();

    /// What the online services do at the root's milestones. The program installs them; the
    /// root itself knows nothing of the services. A hook left empty is skipped.
    struct OnlineHooks {
        /// At the root's start: forget the access token; the root owns the logins.
        std::function<void(GlobalData&)> onRootStart;
        /// First thing of the start-up: start the services, clear the maintenance flags.
        std::function<void(GlobalData&)> onStartUp;
        /// Registers the synchronised player data and starts its push loop, before the tables
        /// are baked.
        std::function<void(GlobalData&)> startSynchronizer;
        /// Checks the server and loads the player's identity; the start-up waits for it.
        std::function<Routine(GlobalData&)> loadIdentity;
        /// Once the identity is known and its lock lifted: the owned blueprints.
        std::function<void(GlobalData&)> afterIdentity;
        /// The window lost focus: push what waits to be sent.
        std::function<void()> onFocusLost;
    };
    static void SetOnlineHooks(OnlineHooks hooks);
    /// A table of a later piece baked from the block palette at start-up, with the root's own
    /// block tables, in the order added (the program adds them before the root starts).
    static void AddTableBaker(std::function<void()> bake);

    /// Tells the world-cache clean-up whether a file still holds changes that the server copy
    /// lacks; world storage installs it. Without it, no cache file is deleted.
    using UnmergedTest = std::function<bool(const std::string& path)>;
    static void SetUnmergedTest(UnmergedTest test);
    /// Deletes the world change caches in "/NeoCache/" (not its sub-folders) created more than
    /// three days ago, except those whose changes are not yet on the server.
    static void CleanUpData();

    /// Block lookups baked at start-up from the palette, in palette order, for the many
    /// readers of a frame and for worker jobs. Built once and never changed afterwards.
    /// Ids of block types with a visual decoration.
    static const std::vector<int>& HaveVFXBlockIds();
    /// Ids of block types with both a behaviour and a load-time binding.
    static const std::vector<int>& HaveInitFunctionBlockIds();
    /// Ids of block types whose behaviour reaches into another cell, and for each facing the
    /// cell-index offset of that cell, entry k belonging to `HaveOffsetHitboxBlocks()[k]`.
    static const std::vector<int>& HaveOffsetHitboxBlocks();
    static const std::array<std::vector<int>, 4>& BakedOffsets();
    /// Ids of walk-through block types; repeated ids are kept.
    static const std::vector<uint16_t>& CanBeWalkThroughBlockIds();

    /// The cell-index offsets (z + 16x + 256y) of a whole-cell offset turned to each facing.
    static std::array<int, 4> OffsetsForFacings(glm::ivec3 offset);

    void BakeVFXBlocks();
    void BakeInitFunctionBlocks();
    void BakeOffsetBlocks();
    void BakeCanBeWalkThroughBlocks();

    /// The camera the engine reports as current.
    static Camera* CurrentCam();

    /// The first biome of that name (exact, case-sensitive), or nullptr.
    const BiomeEviromentRule* GetBiome(std::string_view name) const;

    /// The icon atlas cell of a block, or -1 for ids below 1 and ids without a block type.
    int GetIcon(int itemId) const;

    /// Configuration the first scene gives the root.
    /// The start condition, when the first scene has one.
    Ref<InitConditionProvider> initConditionProvider;
    std::shared_ptr<const BlockPallete> blockPallete;
    std::shared_ptr<const BiomeCatalogue> biomeEviromentRules;
    /// The costume catalogue, which every costume rig dresses from.
    std::shared_ptr<const CostumePartDefine> costumePartDefine;
    /// The mount catalogue, which the start-up makes a product catalogue of.
    std::shared_ptr<MountDefine> mountDefine;
    /// The emote catalogue, a product catalogue after the costumes.
    std::shared_ptr<GestureDataset> gestureDataset;
    /// The built-in blueprints.
    std::shared_ptr<const BuiltinBlueprintDefine> builtinBlueprintDefine;
    /// A chunk material that chunks near the player draw with in place of `farMaterial`, and
    /// far ones the other way round; neither is set unless a scene gives the pair.
    std::shared_ptr<Material> nearMaterial;
    std::shared_ptr<Material> farMaterial;

    /// The product catalogues in lookup order: mounts, costumes, emotes, then the plain
    /// currencies.
    /// Assembled and initialised by the start-up, before the player's identity.
    const std::vector<std::shared_ptr<ProductProvider>>& ProductProviders() const
    {
        return productProviders;
    }
    /// The product at `productId` of the first catalogue of that feature, or nullptr.
    ProductInfo* GetProduct(int featureId, int productId) const;
    /// Assembles the catalogues and initialises each, stopping at the first that fails.
    void InitProduct();

    /// The first-run naming panel, asked once before Home whether the player needs a name.
    Ref<NamingPanel> namingPanel;

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnFocus(bool focused) override;

private:
    Routine InitData();
    std::vector<std::shared_ptr<ProductProvider>> productProviders;
    Ref<Camera> lastMainCam;
    void StartApplicationTimers();
};

} // namespace palomir

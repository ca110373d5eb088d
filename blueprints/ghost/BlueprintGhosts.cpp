/*
 * Keeps the list of placed ghost groups in step with the world's stored blueprint records. Loading
 * a world or placing a blueprint adds a group together with the index of its record; a tap goes
 * through TryPlace to the group, then to the world, the record and, when the last cell is built,
 * the completion signal. Finishing and cancelling both go through Unlist, which removes the group
 * and its record and corrects the remaining indices. All functions share the one list held by
 * State.
 */
#include "blueprints/ghost/BlueprintGhosts.h"

#include "actors/player/Player.h"
#include "blueprints/ghost/BlueprintGroupVisualizer.h"
#include "blueprints/model/BluePrint.h"
#include "foundation/hub/SignalHub.h"
#include "platform/Log.h"
#include "storage/world/BlueprintProgressInfo.h"
#include "storage/world/WorldDataHandler.h"
#include "storage/world/WorldState.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/World.h"

#include <algorithm>

namespace palomir {

namespace {

// The two vectors run in parallel: entry i of one belongs to entry i of the other, so they are
// added to and erased from together.
struct Listed {
    std::vector<Ref<BlueprintGroupVisualizer>> groups;
    /// The index of each group's record in the world's stored list.
    std::vector<size_t> records;
};

Listed& State()
{
    static Listed listed;
    return listed;
}

// Null when no world data is present. The pointer is fetched anew for each use rather than kept.
std::vector<BlueprintProgressInfo>* Records()
{
    WorldDataHandler* handler = WorldState::WorldData();
    return handler ? &handler->blueprintProgressInfos : nullptr;
}

// Compares addresses, so two groups of the same blueprint are told apart.
std::optional<size_t> Find(const BlueprintGroupVisualizer& group)
{
    const Listed& s = State();
    for (size_t i = 0; i < s.groups.size(); ++i) {
        if (s.groups[i].Get() == &group) {
            return i;
        }
    }
    return std::nullopt;
}

/// Unlists the group and forgets its record; the records after it move up by one.
void Unlist(size_t at)
{
    Listed& s = State();
    // Read before the erase, which would put another group's index in this slot.
    const size_t record = s.records[at];
    s.groups.erase(s.groups.begin() + static_cast<std::ptrdiff_t>(at));
    s.records.erase(s.records.begin() + static_cast<std::ptrdiff_t>(at));
    // With records 0, 2 and 3 listed, unlisting the middle group leaves 0 and 3, and the 3 becomes
    // 2 to follow its record.
    for (size_t& r : s.records) {
        if (r > record) {
            --r;
        }
    }
    WorldState::RemoveBlueprint(static_cast<int>(record));
    WorldState::MarkAsDirty();
}

} // namespace

const std::vector<Ref<BlueprintGroupVisualizer>>& BlueprintGhosts::Visualizers()
{
    return State().groups;
}

void BlueprintGhosts::BakeBlueprint()
{
    Clear();
    const std::vector<BlueprintProgressInfo>* records = Records();
    if (!records) {
        return;
    }
    for (size_t i = 0; i < records->size(); ++i) {
        const BlueprintProgressInfo& info = (*records)[i];
        const Ref<BlueprintGroupVisualizer> group = BlueprintGroupVisualizer::Create();
        BlueprintGroupVisualizer* made = group.Get();
        if (!made) {
            continue;
        }
        made->Init(info, info.progress, false);
        if (!made->IsValid()) {
            // Kept for a later version that knows the blueprint; nothing to show now.
            Log::Warning("A placed blueprint \"{}\" cannot be shown: it is unknown or its "
                         "progress does not fit it",
                         info.blueprintID);
            made->Owner().Destroy();
            continue;
        }
        State().groups.push_back(group);
        // Stores the record's own index, not the group's: if record 1 cannot be shown, the groups
        // list 0 and 2.
        State().records.push_back(i);
    }
    // A record whose every cell is built was completed before the world was left: it goes
    // without a second announcement, so its reward is never paid twice.
    const std::vector<Ref<BlueprintGroupVisualizer>> groups = State().groups;
    // Runs only after the loop above, because cancelling removes records and shifts the indices
    // that loop counts by. It walks a copy since cancelling also shortens the list.
    for (const Ref<BlueprintGroupVisualizer>& ref : groups) {
        if (BlueprintGroupVisualizer* group = ref.Get(); group && group->IsDone()) {
            CancelBlueprintVisualizer(*group);
        }
    }
}

Ref<BlueprintGroupVisualizer> BlueprintGhosts::PlaceBluePrint(const BlueprintProgressInfo& info)
{
    const Ref<BlueprintGroupVisualizer> group = BlueprintGroupVisualizer::Create();
    BlueprintGroupVisualizer* made = group.Get();
    if (!made) {
        return {};
    }
    // Empty progress makes the build start fresh, whatever bytes the given info carries.
    made->Init(info, {}, false);
    if (!made->IsValid()) {
        made->Owner().Destroy();
        return {};
    }
    BlueprintProgressInfo record = info;
    record.progress.clear();
    // The bytes come from the baked state, so the stored record already has one byte for each
    // cell.
    WorldState::AddNewBlueprint(record, made->BakedData().ProgressData());
    WorldState::MarkAsDirty();
    const std::vector<BlueprintProgressInfo>* records = Records();
    State().groups.push_back(group);
    // The new record is taken to be the last in the list, so this must follow AddNewBlueprint
    // directly.
    State().records.push_back(records && !records->empty() ? records->size() - 1 : 0);
    return group;
}

BlueprintGhosts::TapResult BlueprintGhosts::TryPlace(glm::ivec3 cell)
{
    const ChunkCoord coord = World::GetChunkCoordFromVector3(glm::vec3(cell));
    // A copy: finishing a group takes it off the list.
    const std::vector<Ref<BlueprintGroupVisualizer>> groups = State().groups;
    for (const Ref<BlueprintGroupVisualizer>& ref : groups) {
        BlueprintGroupVisualizer* group = ref.Get();
        if (!group) {
            continue;
        }
        const BlueprintGroupVisualizer::PlaceResult result = group->TryPlaceTo(cell, coord);
        // Where ghosts overlap, the earliest placed group takes the tap. A hit ends the search
        // even if the block could not be paid for, so a later group is not tried instead.
        if (!result.hit) {
            continue;
        }
        if (result.placed) {
            BlueprintPlaceBlock(*group, cell);
        }
        return {result.hit, result.placed};
    }
    return {};
}

bool BlueprintGhosts::FindBlueprintBlock(glm::ivec3 cell)
{
    // Tested before the chunk lookup, so a cell outside the world is turned away without asking
    // any group.
    if (!World::IsCellInRange(cell)) {
        return false;
    }
    const ChunkCoord coord = World::GetChunkCoordFromVector3(glm::vec3(cell));
    for (const Ref<BlueprintGroupVisualizer>& ref : State().groups) {
        const BlueprintGroupVisualizer* group = ref.Get();
        if (group && group->IsThereAnyBlock(cell, coord)) {
            // A ghost block is built by a tap, never broken: a break under way is called off.
            if (Player* player = Player::Instance()) {
                player->CancelDestroy();
            }
            return true;
        }
    }
    return false;
}

// Expects the group to have just taken the block: the id and facing come from
// lastPlaceBlockIdAndRotate, which TakeFromInventory sets.
void BlueprintGhosts::BlueprintPlaceBlock(BlueprintGroupVisualizer& group, glm::ivec3 cell)
{
    if (Chunk* chunk = World::GetBlockChunk(cell); chunk && chunk->IsVoxelMapPopulated()) {
        const auto [id, facing] = group.lastPlaceBlockIdAndRotate;
        chunk->EditBlock(glm::vec3(cell), id, facing, true, true);
    }
    // Must come before completion, which unlists the group and leaves no record to write to.
    SaveProgress(group);
    if (group.IsDone()) {
        DoneBlueprintVisualizer(group);
    }
}

void BlueprintGhosts::SaveProgress(const BlueprintGroupVisualizer& group)
{
    const std::optional<size_t> at = Find(group);
    std::vector<BlueprintProgressInfo>* records = Records();
    // A group that is not listed, such as the placement ghost, has no record and is passed over.
    if (!at || !records || State().records[*at] >= records->size()) {
        return;
    }
    (*records)[State().records[*at]].progress = group.BakedData().ProgressData();
    WorldState::MarkAsDirty();
}

void BlueprintGhosts::DoneBlueprintVisualizer(BlueprintGroupVisualizer& group)
{
    // Once unlisted, a group is no longer found, so a second call returns here and the completion
    // is announced once.
    const std::optional<size_t> at = Find(group);
    if (!at) {
        return;
    }
    // The group leaves the list before the signal is raised, so listeners that look at the list no
    // longer see it.
    Unlist(*at);
    // The blueprint outlives the group, which goes at the end of the frame.
    const std::shared_ptr<const BluePrint> blueprint = group.BakedData().SharedBlueprint();
    group.Owner().Destroy();
    if (blueprint) {
        SignalHub::OnBlueprintComplete().Raise(*blueprint);
    }
}

void BlueprintGhosts::CancelBlueprintVisualizer(BlueprintGroupVisualizer& group)
{
    const std::optional<size_t> at = Find(group);
    if (!at) {
        return;
    }
    // Takes the same steps as completion but raises no signal, which is why loading uses it for
    // builds that were already complete.
    Unlist(*at);
    group.Owner().Destroy();
}

bool BlueprintGhosts::IsListed(const BlueprintGroupVisualizer& group)
{
    return Find(group).has_value();
}

void BlueprintGhosts::Clear()
{
    // Only the list is emptied; the stored records stay as they are for the next load.
    State() = {};
}

} // namespace palomir

// The ghost groups of the blueprints placed in the open world.
#pragma once

#include "platform/Ref.h"

#include <glm/vec3.hpp>

#include <vector>

namespace palomir {

class BlueprintGroupVisualizer;
struct BlueprintProgressInfo;

/// The open world's placed ghost groups in placement order, each bound to its stored record
/// by identity, so a record that makes no ghost (an unknown blueprint) keeps its place and is
/// never taken for another's. The placement-mode ghost is never listed. Main thread only.
class BlueprintGhosts {
public:
    /// The listed groups, in placement order.
    static const std::vector<Ref<BlueprintGroupVisualizer>>& Visualizers();

    /// At world load: one group per stored record, with the record's progress. A record whose
    /// blueprint is unknown, or whose progress does not fit it, makes no group and stays. A
    /// record whose cells are all built is dropped, unannounced.
    static void BakeBlueprint();
    /// A guided build: stores the record with fresh progress and lists its group.
    static Ref<BlueprintGroupVisualizer> PlaceBluePrint(const BlueprintProgressInfo& info);
    /// Offers a tapped cell to the groups in placement order; the first group with a ghost
    /// block there builds it from the inventory and the world writes it.
    struct TapResult {
        bool hit = false;
        bool placed = false;
    };
    static TapResult TryPlace(glm::ivec3 cell);
    /// Whether a listed group has a ghost block in the cell (never outside the world or its
    /// height). Meeting one calls off the player's break: ghost blocks are built, not broken.
    static bool FindBlueprintBlock(glm::ivec3 cell);

    /// Writes the block a group took into the world, keeps its record current and completes
    /// the group when it is done.
    static void BlueprintPlaceBlock(BlueprintGroupVisualizer& group, glm::ivec3 cell);
    /// The group's progress changed: its record follows.
    static void SaveProgress(const BlueprintGroupVisualizer& group);
    /// A listed group is finished: it goes with its record, and the completion is announced.
    static void DoneBlueprintVisualizer(BlueprintGroupVisualizer& group);
    /// A listed group is dropped with its record, without announcement.
    static void CancelBlueprintVisualizer(BlueprintGroupVisualizer& group);
    static bool IsListed(const BlueprintGroupVisualizer& group);
    /// Forgets the groups (the world closed).
    static void Clear();
};

} // namespace palomir

// Checkpoints of obstacle courses: the saved progress of the player in each world.
#pragma once

#include "platform/Event.h"
#include "voxel/palette/BlockFunction.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace palomir {

/// The world's saved checkpoint: a progress 1..255 at a cell; progress 0 at the origin is none.
struct CheckpointProgress {
    uint8_t progress = 0;
    glm::ivec3 cell{0};
    bool operator==(const CheckpointProgress&) const = default;
};

/// A checkpoint cell holds its progress in one byte (none counts as 1). Stepping on one whose
/// progress is at least the saved one saves it on the device; the saved checkpoint never moves
/// back to a lower progress. Only those who may modify the world set a checkpoint's progress.
///
/// The device keeps one 24-byte record a world in four files, "checkpoint_" + (world id mod 4,
/// with its sign) + ".dat" under "Progress/", each compressed with its digest. Main thread only.
class Checkpoint : public BlockFunction {
public:
    static constexpr const char* PROGRESS_DATA_FOLDER = "Progress/";
    /// Seconds after a step during which no checkpoint counts, for every character.
    static constexpr float COOL_DOWN_SECONDS = 0.5f;
    static constexpr float TOAST_SECONDS = 1.5f;

    /// The current world's saved checkpoint, read from its file on first use.
    static CheckpointProgress CheckpointData();
    /// Saves it, with a toast, and raises `OnCheckpointUpdated`.
    static void SetCheckpointData(CheckpointProgress data);
    static std::string CheckpointDataFileName();
    /// Forgets the cached checkpoint; the world calls it when it starts.
    static void ResetCacheData();
    /// Forgets the current world's checkpoint, here and in its file.
    static void ResetCheckpoint();
    static Event<>& OnCheckpointUpdated();
    /// 1 for 0 or less, 255 for 255 or more.
    static int ValidateValue(int value);

    /// A file's records: (world id, progress) in file order; none for bytes that are no whole
    /// records.
    struct Record {
        int32_t worldId = 0;
        CheckpointProgress data;
    };
    static std::optional<std::vector<Record>> ReadRecords(std::span<const uint8_t> payload);
    static std::vector<uint8_t> WriteRecords(std::span<const Record> records);

    void OnPlace(glm::ivec3 blockPos, SignalType signal, IInteractor* interactor) override;
    bool Interact(Chunk* chunk, glm::ivec3 blockPos, SignalType signal,
                  IInteractor* interactor) override;
    bool Interact(glm::ivec3 blockPos, SignalType signal, IInteractor* interactor) override;
    bool OnDestruct(Chunk* chunk, glm::ivec3 blockPos, int dir, IInteractor* interactor) override;
    bool OnDestruct(glm::ivec3 blockPos, int dir, IInteractor* interactor) override;
    bool OnStepOn(glm::ivec3 blockPos, NeoMovingModule& movingModule) override;
};

} // namespace palomir

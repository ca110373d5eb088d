/*
 * Keeps the player's progress through a course and the number each checkpoint block carries. The
 * number lives in the block's metadata, set through a popup; the progress lives in one cached
 * value backed by a compressed record file. OnStepOn compares the two and, when the step counts,
 * SetCheckpointData updates cache, file and listeners in that order. The cache carries no world
 * id, so after a world change ResetCacheData has to run before CheckpointData is asked.
 */
#include "blocklogic/checkpoint/Checkpoint.h"

#include "blocklogic/data/BlockMeta.h"
#include "foundation/codecs/ByteEncoder.h"
#include "foundation/files/AssetCollection.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
#include "ui/notice/StackedNoticeController.h"
#include "ui/popups/NumberSetPopup.h"
#include "voxel/world/World.h"

#include <algorithm>

namespace palomir {

namespace {

// Bytes 0-3 hold the world id, byte 4 the progress, 5-16 the cell's x, y and z; the last 7 are
// written as zero and ignored on reading.
constexpr size_t RECORD_SIZE = 24;
constexpr int FILES = 4;
constexpr int MAX_PROGRESS = 255;

struct State {
    // Empty means not read yet; a progress of 0 inside means read and none found, so the file is
    // not opened again.
    std::optional<CheckpointProgress> cached;
    double readyTime = 0.0;
};

State& Current()
{
    static State state;
    return state;
}

int32_t WorldId()
{
    const auto& record = WorldState::WorldModelData();
    return record ? record->Id : 0;
}

int32_t ReadI32(std::span<const uint8_t> b, size_t at)
{
    // Little-endian on every machine. The bytes are widened to unsigned first, since a shift by 24
    // could otherwise reach the sign bit of an int.
    return static_cast<int32_t>(
        static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
        (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24));
}

void WriteI32(uint8_t* out, int32_t value)
{
    const auto v = static_cast<uint32_t>(value);
    for (int k = 0; k < 4; ++k) {
        out[k] = static_cast<uint8_t>(v >> (8 * k));
    }
}

/// The file's records; none when it is missing or does not decompress.
std::optional<std::vector<Checkpoint::Record>> LoadRecords()
{
    const auto blob = AssetCollection::LoadBinary(Checkpoint::PROGRESS_DATA_FOLDER,
                                                  Checkpoint::CheckpointDataFileName());
    if (!blob) {
        return std::nullopt;
    }
    try {
        const auto payload = ByteEncoder::Decompress(*blob);
        if (!payload) {
            Log::Warning("The checkpoint file {} is damaged", Checkpoint::CheckpointDataFileName());
            return std::nullopt;
        }
        return Checkpoint::ReadRecords(*payload);
    } catch (const std::exception& error) {
        Log::Warning("The checkpoint file {} is damaged: {}", Checkpoint::CheckpointDataFileName(),
                     error.what());
        return std::nullopt;
    }
}

void SaveRecords(std::span<const Checkpoint::Record> records)
{
    const std::vector<uint8_t> payload = Checkpoint::WriteRecords(records);
    AssetCollection::SaveBinary(Checkpoint::PROGRESS_DATA_FOLDER,
                                Checkpoint::CheckpointDataFileName(),
                                ByteEncoder::Compress(payload));
}

/// Another player's world may hold an empty record: it counts as no progress set, 1.
uint8_t CellProgress(const Chunk* chunk, glm::ivec3 cell)
{
    const BlockMeta::Bytes* bytes = BlockMeta::Read(chunk, cell);
    return bytes ? (*bytes)[0] : 1;
}

} // namespace

std::optional<std::vector<Checkpoint::Record>>
Checkpoint::ReadRecords(std::span<const uint8_t> payload)
{
    // This check also keeps the fixed offsets below inside the payload; an empty payload passes
    // and gives an empty list.
    if (payload.size() % RECORD_SIZE != 0) {
        return std::nullopt;
    }
    std::vector<Record> records;
    for (size_t at = 0; at < payload.size(); at += RECORD_SIZE) {
        Record record;
        record.worldId = ReadI32(payload, at);
        record.data.progress = payload[at + 4];
        record.data.cell = {ReadI32(payload, at + 5), ReadI32(payload, at + 9),
                            ReadI32(payload, at + 13)};
        records.push_back(record);
    }
    return records;
}

std::vector<uint8_t> Checkpoint::WriteRecords(std::span<const Record> records)
{
    std::vector<uint8_t> payload(records.size() * RECORD_SIZE, 0);
    for (size_t k = 0; k < records.size(); ++k) {
        uint8_t* out = payload.data() + k * RECORD_SIZE;
        WriteI32(out, records[k].worldId);
        out[4] = records[k].data.progress;
        WriteI32(out + 5, records[k].data.cell.x);
        WriteI32(out + 9, records[k].data.cell.y);
        WriteI32(out + 13, records[k].data.cell.z);
    }
    return payload;
}

// World 6 uses checkpoint_2.dat and world -6 checkpoint_-2.dat; worlds 2 and 6 share a file, which
// is why each record carries its id.
std::string Checkpoint::CheckpointDataFileName()
{
    // The remainder keeps the sign of a negative id, so device-made worlds get files of their own.
    return "checkpoint_" + std::to_string(WorldId() % FILES) + ".dat";
}

CheckpointProgress Checkpoint::CheckpointData()
{
    State& state = Current();
    if (!state.cached) {
        CheckpointProgress found;
        if (const auto records = LoadRecords()) {
            const int32_t id = WorldId();
            const auto record = std::find_if(records->begin(), records->end(),
                                             [id](const Record& r) { return r.worldId == id; });
            if (record != records->end()) {
                found = record->data;
            }
        }
        state.cached = found;
    }
    return *state.cached;
}

void Checkpoint::SetCheckpointData(CheckpointProgress data)
{
    Current().cached = data;
    // The whole file is read and written back because other worlds' records share it; a missing or
    // unreadable file starts as an empty list.
    std::vector<Record> records = LoadRecords().value_or(std::vector<Record>{});
    const int32_t id = WorldId();
    const auto record = std::find_if(records.begin(), records.end(),
                                     [id](const Record& r) { return r.worldId == id; });
    if (record != records.end()) {
        record->data = data;
    } else {
        records.push_back({id, data});
    }
    SaveRecords(records);
    StackedNoticeController::Push("Checkpoint Updated!", TOAST_SECONDS);
    OnCheckpointUpdated().Raise();
}

void Checkpoint::ResetCacheData()
{
    Current().cached.reset();
}

void Checkpoint::ResetCheckpoint()
{
    // An empty progress rather than a cleared cache, so listeners of the event below see no
    // checkpoint although the record may still be on disk at that moment.
    Current().cached = CheckpointProgress{};
    StackedNoticeController::Push("Checkpoint Reset!", TOAST_SECONDS);
    OnCheckpointUpdated().Raise();
    auto records = LoadRecords();
    if (!records) {
        return;
    }
    const int32_t id = WorldId();
    const auto record = std::find_if(records->begin(), records->end(),
                                     [id](const Record& r) { return r.worldId == id; });
    if (record == records->end()) {
        return;
    }
    records->erase(record);
    SaveRecords(*records);
}

Event<>& Checkpoint::OnCheckpointUpdated()
{
    static Event<> event;
    return event;
}

int Checkpoint::ValidateValue(int value)
{
    return std::clamp(value, 1, MAX_PROGRESS);
}

void Checkpoint::OnPlace(glm::ivec3 blockPos, SignalType signal, IInteractor* interactor)
{
    Interact(blockPos, signal, interactor);
}

bool Checkpoint::Interact(glm::ivec3 blockPos, SignalType signal, IInteractor* interactor)
{
    if (signal != SignalType::ManualInteract) {
        return true;
    }
    return Interact(World::GetBlockChunk(blockPos), blockPos, signal, interactor);
}

bool Checkpoint::Interact(Chunk* chunk, glm::ivec3 blockPos, SignalType signal,
                          IInteractor* interactor)
{
    NumberSetPopup* popup = NumberSetPopup::Instance().Get();
    if (signal != SignalType::ManualInteract || !WorldState::CanModify() || !popup) {
        return true;
    }
    const int current = CellProgress(chunk, blockPos);
    // The callback may run after this call has returned, so it captures the position and not the
    // chunk pointer.
    popup->InitView(
        "Checkpoint", "Enter checkpoint progress(1-255)", std::to_string(current),
        [blockPos](int value) {
            // Has to come before ValidateValue, which would turn a negative value into 1 and store
            // it. The clamp in turn comes before the cast: 300 becomes 255, where the bare cast
            // would give 44.
            if (value < 0) {
                return; // closed without a number
            }
            const uint8_t stored[] = {static_cast<uint8_t>(ValidateValue(value))};
            BlockMeta::Write(blockPos, stored);
        },
        &Checkpoint::ValidateValue);
    return true;
}

// Drops the cell's number along with the block; the player's saved checkpoint is left alone and
// still points at this cell.
bool Checkpoint::OnDestruct(Chunk* chunk, glm::ivec3 blockPos, int dir, IInteractor* interactor)
{
    BlockMeta::Remove(blockPos);
    return true;
}

bool Checkpoint::OnDestruct(glm::ivec3 blockPos, int dir, IInteractor* interactor)
{
    BlockMeta::Remove(blockPos);
    return true;
}

bool Checkpoint::OnStepOn(glm::ivec3 blockPos, NeoMovingModule& movingModule)
{
    State& state = Current();
    const double now = Clock::RealTime();
    if (state.readyTime > now) {
        // The wait is never set longer than one cooldown, so a longer one means the clock went
        // back. With a ready time of 100.5 and a clock now at 3, checkpoints would stay dead for
        // 97.5 seconds; the wait is cut to end at 3.5 instead.
        if (state.readyTime - now > COOL_DOWN_SECONDS) {
            state.readyTime = now + COOL_DOWN_SECONDS;
            return true;
        }
        return false;
    }
    state.readyTime = now + COOL_DOWN_SECONDS;
    if (!BlockMeta::IsLocalPlayer(movingModule)) {
        return false;
    }
    const CheckpointProgress saved = CheckpointData();
    // Stepping on the saved checkpoint again would only repeat the toast and the file write.
    if (saved.progress != 0 && saved.cell == blockPos) {
        return false;
    }
    const uint8_t value = CellProgress(World::GetBlockChunk(blockPos), blockPos);
    // With 3 saved, a block numbered 2 is ignored, while another block numbered 3 or 4 takes over;
    // with nothing saved, the 0 lets every number through.
    if (value < saved.progress) {
        return false;
    }
    SetCheckpointData({value, blockPos});
    return true;
}

} // namespace palomir

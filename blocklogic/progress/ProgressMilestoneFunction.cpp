/*
 * Converts between the JSON an author types, the three bytes stored in a cell and the milestones
 * the holder searches. GenData packs the bytes and Read unpacks them, so the two must keep the
 * same layout. When a chunk loads, OnLoaded reads each listed cell and registers what it finds;
 * cells with no data or too little are passed over.
 */
#include "blocklogic/progress/ProgressMilestoneFunction.h"

#include "blocklogic/progress/ProgressHolder.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "ui/notice/StackedNoticeController.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/ChunkSubControl.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>

namespace palomir {

namespace {

constexpr float TOAST_SECONDS = 3.0f;

// Reads the number at 64 bits and checks it before narrowing, so a progress of 256 throws instead
// of wrapping to 0. A missing key or a value that is not a number throws too, from the JSON
// library, and GenData catches all of these.
template<class T>
T InRange(const Json& input, const char* key)
{
    const auto value = input.at(key).get<int64_t>();
    if (value < 0 || value > std::numeric_limits<T>::max()) {
        throw std::out_of_range(std::string(key) + " is out of range");
    }
    return static_cast<T>(value);
}

} // namespace

std::optional<ProgressMilestoneFunction::Milestone>
ProgressMilestoneFunction::Read(std::span<const uint8_t> bytes)
{
    if (bytes.size() < DATA_SIZE) {
        return std::nullopt;
    }
    // The low byte comes first: bytes 44, 1, 7 give track 44 + 1 * 256 = 300 at progress 7. Bytes
    // past the third are ignored.
    return Milestone{static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)), bytes[2]};
}

void ProgressMilestoneFunction::OnLoaded(Chunk& chunk, std::span<const int> posList) const
{
    const ChunkSubControl* host = chunk.SubControl();
    if (!host) {
        return;
    }
    for (const int index : posList) {
        const ChunkSubControl::Bytes* bytes = host->GetBlockMeta(static_cast<uint16_t>(index));
        const std::optional<Milestone> milestone = bytes ? Read(*bytes) : std::nullopt;
        if (milestone) {
            ProgressHolder::PushProgress(glm::vec3(chunk.ToGlobalPoint(index)), milestone->trackId,
                                         milestone->progress);
        }
    }
}

std::optional<BlockInitFunction::Bytes>
ProgressMilestoneFunction::GenData(const std::string& rawInput) const
{
    try {
        const Json input = Json::parse(rawInput);
        const auto track = InRange<uint16_t>(input, "trackId");
        const auto progress = InRange<uint8_t>(input, "progress");
        return Bytes{static_cast<uint8_t>(track & 0xFF), static_cast<uint8_t>(track >> 8),
                     progress};
    } catch (const std::exception& error) {
        Log::Error("Error parsing json object: {}", error.what());
        StackedNoticeController::Push("Failed to parse json object", TOAST_SECONDS);
        return std::nullopt;
    }
}

} // namespace palomir

/*
 * Stores a single world backup as an NRBF object graph and reads it back. Saving passes through
 * ToGraph, which lays the fields out in the order BackupClass declares; loading hands the same
 * class description to DataManager and lets FromGraph pick the members by name. Failures while
 * saving and malformed graphs are logged rather than thrown, so callers see either a backup or
 * nothing.
 */
#include "storage/worlds/BackupData.h"

#include "foundation/codecs/NrbfBinding.h"
#include "foundation/files/DataManager.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace palomir {

/// The backup file's graph. Class and member names are stored in players' files: never rename
/// them.
template<>
struct NrbfBinding<BackupData> {
    static const std::shared_ptr<const NrbfClass>& BackupClass()
    {
        using P = NrbfPrimitive;
        // The static local gives the writer and the reader one shared description. The member
        // order here is the order in which ToGraph must list its values.
        static const auto backup = std::make_shared<const NrbfClass>(
            NrbfClass{"Palomir.BackupData",
                      NRBF_GAME_LIBRARY,
                      {
                          {"worldId", NrbfType::Of(P::Int32)},
                          {"mergedWorldData", NrbfType::ArrayOf(P::Byte)},
                          {"snapshotData", NrbfType::ArrayOf(P::Byte)},
                          {"worldTimestamp", NrbfType::Of(P::Int64)},
                          {"backupTime", NrbfType::Of(P::Int64)},
                          {"modifyCount", NrbfType::Of(P::Int32)},
                      },
                      false});
        return backup;
    }

    static const std::vector<std::shared_ptr<const NrbfClass>>& Classes()
    {
        static const std::vector<std::shared_ptr<const NrbfClass>> classes = {BackupClass()};
        return classes;
    }

    static NrbfValue ToGraph(const BackupData& backup)
    {
        auto object = NrbfObject::Make(BackupClass());
        // Values are matched to members by position, not by name. The two byte arrays are
        // neighbours, as are the two 64-bit times, and swapping either pair would still compile
        // while storing them under the wrong names.
        object->values = {
            backup.worldId,
            NrbfArray::Bytes(backup.mergedWorldData),
            NrbfArray::Bytes(backup.snapshotData),
            backup.worldTimestamp,
            backup.backupTime,
            backup.modifyCount,
        };
        return object;
    }

    static BackupData FromGraph(const NrbfValue& graph)
    {
        // get_if gives null for a value of another kind, and the second test catches an object
        // pointer that is itself null.
        const auto* object = std::get_if<NrbfObjectPtr>(&graph);
        if (!object || !*object) {
            throw NrbfError("the backup is not an object");
        }
        const NrbfObject& o = **object;
        BackupData backup;
        backup.worldId = o.As<int32_t>("worldId");
        backup.mergedWorldData = Bytes(o, "mergedWorldData");
        backup.snapshotData = Bytes(o, "snapshotData");
        backup.worldTimestamp = o.As<int64_t>("worldTimestamp");
        backup.backupTime = o.As<int64_t>("backupTime");
        backup.modifyCount = o.As<int32_t>("modifyCount");
        return backup;
    }

private:
    /// A null array reads as no bytes.
    static std::vector<uint8_t> Bytes(const NrbfObject& o, std::string_view member)
    {
        const auto* array = std::get_if<NrbfArrayPtr>(&o.Get(member));
        // A member holding something other than an array also ends up here and reads as empty;
        // only an array of another element type throws.
        if (!array || !*array) {
            return {};
        }
        if (!(*array)->IsBytes()) {
            throw NrbfError("the backup's " + std::string(member) + " is not a byte array");
        }
        return (*array)->bytes;
    }
};

void BackupData::Save() const
{
    // An exception ends here as a log line, and since nothing is returned the caller cannot tell
    // that the save failed.
    try {
        DataManager::Save(FILE_NAME, LOCATION, *this);
    } catch (const std::exception& error) {
        Log::Error("The world's backup could not be saved: {}", error.what());
    }
}

std::optional<BackupData> BackupData::Load()
{
    const NrbfValue graph =
        DataManager::Load(FILE_NAME, LOCATION, NrbfBinding<BackupData>::Classes(), nullptr);
    // A null graph means no backup, without a warning. A graph of the wrong shape gives the same
    // empty result below, but is logged.
    if (std::holds_alternative<std::nullptr_t>(graph)) {
        return std::nullopt;
    }
    try {
        return NrbfBinding<BackupData>::FromGraph(graph);
    } catch (const NrbfError& error) {
        Log::Warning("The world's backup cannot be read: {}", error.what());
        return std::nullopt;
    }
}

bool BackupData::Exists()
{
    // The parts are joined without adding separators, so the constants must carry them. True says
    // only that the file is there; Load may still return nothing.
    return Files::Exists(DataManager::PersistentDataPath() + LOCATION + FILE_NAME);
}

void BackupData::Delete()
{
    DataManager::Delete(FILE_NAME, LOCATION);
}

} // namespace palomir

// The blueprints on this device that are not built in: captured or imported.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace palomir {

class BluePrint;

/// The local collection: an in-memory list in collection order, the blueprint files in the data
/// folder's "Collection/BluePrint/", one per blueprint named after its `UniqueId` + ".txt", and
/// the signature list "sig.meta" that fixes their order. Loaded once at start-up; imports
/// update memory and files at once; nothing is ever removed. Main thread only.
class BlueprintCollection {
public:
    static constexpr const char* BLUEPRINT_FOLDER = "Collection/BluePrint/";
    static constexpr const char* SIGNATURE_FILE = "sig.meta";
    /// The longest blueprint name whose file name still fits a file system's 255 bytes: the
    /// stem is the Base64 of the name and a 16-byte digest.
    static constexpr size_t MAX_NAME_BYTES = 172;

    /// Rebuilds the list from the signature list and the files it names. A missing file is
    /// passed over; a damaged one is logged as a warning and skipped; both keep their
    /// signatures.
    static void LoadAllBluePrint();
    /// Adds a blueprint file to the collection and stores it exactly as given; a blueprint
    /// already in it moves to the end with the new bytes. Throws `BlueprintFormatError` for
    /// bytes that are not a blueprint and `FileError` when the file cannot be written; either
    /// way nothing changes, in memory or on disk.
    static std::shared_ptr<const BluePrint> ImportBlueprint(std::span<const uint8_t> data);
    /// The first blueprint with that id, or nullptr.
    static std::shared_ptr<const BluePrint> GetBlueprint(const std::string& uniqueId);

    /// The loaded blueprints in collection order.
    static const std::vector<std::shared_ptr<const BluePrint>>& CommunityBlueprints();
    /// The `Hash` of each listed file, in collection order, one per hash.
    static const std::vector<std::vector<uint8_t>>& BlueprintSignatures();
    /// Forgets the in-memory list, as a new run starts with.
    static void Clear();
};

} // namespace palomir

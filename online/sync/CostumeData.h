// The costume set the player's avatar wears.
#pragma once

#include "online/sync/SyncModel.h"

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace palomir {

class CostumePartData;
enum class CostumeType : uint32_t;

/// For each costume slot the id of the worn part, synchronised as "costume" in "/Cache/u.cos".
/// The plain form is one record per entry: the slot (1 byte), the id's length (signed 32-bit
/// little-endian) and the id in UTF-8. Loading merges into the set: slots the bytes do not name
/// keep their parts. Main thread only.
class CostumeData : public SyncModel {
public:
    using CostumeSet = std::vector<std::pair<CostumeType, std::string>>;
    using CompactSet = std::vector<std::pair<uint16_t, uint16_t>>;

    std::string ModelKey() const override { return "costume"; }
    std::string LocalPath() const override { return "/Cache/"; }
    std::string LocalKey() const override { return "u.cos"; }
    bool IsDirtyLocal() const override;
    void SetDirtyLocal(bool dirty) override;
    Bytes Plain() override { return Serialize(CostumeSetIds()); }
    void Load(const Bytes* plain) override { LoadSet(plain); }
    bool Validate(std::span<const uint8_t> plain) const override { return IsValid(plain); }

    /// The worn set; the defaults until something is loaded.
    static const CostumeSet& CostumeSetIds();
    static CostumeSet DefaultSet();
    /// Puts a part of the catalogue on its slot, adding the slot when the set lacks it.
    static void Equip(const CostumePartData& item);
    static void Equip(CostumeType slot, const std::string& costumeId);
    static void MarkAsDirty();

    static Bytes Serialize(const CostumeSet& set);
    static void LoadSet(const Bytes* plain);
    static bool IsValid(std::span<const uint8_t> plain);
    /// The set as (slot, part number) pairs; parts the catalogue lacks are skipped.
    static CompactSet GetMyCostumeSet();
    static CompactSet SwapFormat(const CostumeSet& set);
    /// Another player's server copy, read with that player's key; a damaged copy gives the
    /// default set, empty bytes an empty set.
    static CostumeSet GetCostumeDataFromOtherPlayer(std::span<const uint8_t> bytes, int playerId);

    static void ResetForTests();
};

} // namespace palomir

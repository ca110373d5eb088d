/*
 * Keeps one list of item ids and counts, changes it for spending, gifts and refills, and turns it
 * into bytes and back. The item table decides which ids can be read, used and refilled, yet
 * entries for other ids are kept and written out again. Changes to the counts set a dirty flag
 * that stays until ClearDirty; loading stored bytes leaves the flag as it was.
 */
#include "online/player/SharedInventory.h"

#include "platform/Prefs.h"
#include "platform/Time.h"

#include <algorithm>

#include "voxel/palette/IInventoryItem.h"
#include "voxel/palette/InventoryItems.h"

namespace palomir {

namespace {

constexpr size_t RECORD_BYTES = 8;
constexpr int MAX_UNKNOWN_IDS = 10;

struct Counts {
    std::vector<SharedInventory::Entry> entries;
    bool dirty = false;
    bool loaded = false;
};

Counts& State()
{
    static Counts counts;
    return counts;
}

// The pointer is good only until an entry is added or the list is cleared. If an id is there
// twice, the first entry answers.
SharedInventory::Entry* FindEntry(int id)
{
    auto& entries = State().entries;
    const auto found =
        std::find_if(entries.begin(), entries.end(), [id](const auto& e) { return e.first == id; });
    return found == entries.end() ? nullptr : &*found;
}

void MarkAsDirty()
{
    // The synchronised model commits dirty counts to the device copy within a round.
    State().dirty = true;
}

// Low byte first: 2C 01 00 00 reads as 300. The bytes are widened to unsigned so that the top one
// can be shifted into the highest bit. The caller must make sure that four bytes are there from
// `at`.
int32_t ReadInt(std::span<const uint8_t> bytes, size_t at)
{
    return static_cast<int32_t>(
        static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
        static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24);
}

void WriteInt(std::vector<uint8_t>& out, int32_t value)
{
    const auto u = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<uint8_t>(u >> shift));
    }
}

} // namespace

int SharedInventory::GetItemCount(int id)
{
    if (!InventoryItems::Find(id)) {
        return 0;
    }
    const Entry* entry = FindEntry(id);
    return entry ? entry->second : 0;
}

bool SharedInventory::UseItem(int id)
{
    Entry* entry = InventoryItems::Find(id) ? FindEntry(id) : nullptr;
    // UpdateSharedItemCount has no lower bound, so a count can be below zero; that is refused like
    // an empty one.
    if (!entry || entry->second < 1) {
        return false;
    }
    --entry->second;
    MarkAsDirty();
    return true;
}

void SharedInventory::UpdateSharedItemCount(int id, int delta)
{
    if (Entry* entry = FindEntry(id)) {
        entry->second += delta;
    } else {
        State().entries.emplace_back(id, delta);
    }
    MarkAsDirty();
}

void SharedInventory::RefillSharedInventory(int id)
{
    const IInventoryItem* item = InventoryItems::Find(id);
    if (!item) {
        return;
    }
    if (Entry* entry = FindEntry(id)) {
        // With a stack of 64, a count of 10 becomes 64 and a gifted 80 stays 80.
        entry->second = std::max(entry->second, item->MaxStack());
    } else {
        State().entries.emplace_back(id, item->MaxStack());
    }
    MarkAsDirty();
}

void SharedInventory::InitSharedItemCount()
{
    auto& entries = State().entries;
    entries.clear();
    for (const IInventoryItem* item : InventoryItems::All()) {
        entries.emplace_back(item->Id(), item->MaxStack());
    }
    MarkAsDirty();
}

void SharedInventory::RefillAuto()
{
    // The timed refill (the synchronised model's) reads when this last happened.
    Prefs::SetInt("LastAutoRefill", static_cast<int>(Clock::UnixSeconds()));
    for (const IInventoryItem* item : InventoryItems::All()) {
        if (item->IsAutoRefill()) {
            RefillSharedInventory(item->Id());
        }
    }
}

std::vector<uint8_t> SharedInventory::Serialize()
{
    std::vector<uint8_t> out;
    out.reserve(State().entries.size() * RECORD_BYTES);
    for (const auto& [id, count] : State().entries) {
        WriteInt(out, id);
        WriteInt(out, count);
    }
    return out;
}

void SharedInventory::Load(const std::vector<uint8_t>* bytes)
{
    State().loaded = true;
    // Only a null pointer gives the defaults, which are marked dirty; an empty vector gives an
    // empty list.
    if (!bytes) {
        InitSharedItemCount();
        return;
    }
    auto& entries = State().entries;
    entries.clear();
    // A tail shorter than a record is ignored, so 20 bytes give two entries. The contents are not
    // checked here; that is Validate's part.
    for (size_t at = 0; at + RECORD_BYTES <= bytes->size(); at += RECORD_BYTES) {
        entries.emplace_back(ReadInt(*bytes, at), ReadInt(*bytes, at + 4));
    }
}

bool SharedInventory::Validate(std::span<const uint8_t> bytes)
{
    // Whole records let the loop below read 8 bytes at a time without further bounds checks. An
    // empty form passes.
    if (bytes.size() % RECORD_BYTES != 0) {
        return false;
    }
    int unknown = 0;
    for (size_t at = 0; at < bytes.size(); at += RECORD_BYTES) {
        // Only a negative count is damage: a gifted surplus or a spent-down stack is not.
        if (ReadInt(bytes, at + 4) < 0) {
            return false;
        }
        // The counter moves only for ids the table lacks, and a repeated one counts again: the
        // tenth still passes, the eleventh fails the form.
        if (!InventoryItems::Find(ReadInt(bytes, at)) && ++unknown > MAX_UNKNOWN_IDS) {
            return false;
        }
    }
    return true;
}

const std::vector<SharedInventory::Entry>& SharedInventory::Entries()
{
    return State().entries;
}

bool SharedInventory::IsLoaded()
{
    return State().loaded;
}

bool SharedInventory::IsDirty()
{
    return State().dirty;
}

void SharedInventory::ClearDirty()
{
    State().dirty = false;
}

void SharedInventory::ResetForTests()
{
    State() = Counts{};
}

} // namespace palomir

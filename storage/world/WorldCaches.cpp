/*
 * Sorts a cache file by its name into mob file, pending edits or anything else, then asks the
 * matching store whether that world still holds something unsent. `Install` hands this test to
 * `GlobalData`; files under other names count as merged.
 */
#include "storage/world/WorldCaches.h"

#include "foundation/root/GlobalData.h"
#include "storage/creatures/CreatureDataCentral.h"
#include "storage/snapshot/NeoSnapshot.h"

#include <charconv>
#include <filesystem>
#include <optional>

namespace palomir {

namespace {

constexpr std::string_view PENDING_END = ".ss";
constexpr std::string_view OUTDATED_END = "_outdate.ss";
constexpr std::string_view CREATURE_START = "creatureData";
constexpr std::string_view CREATURE_END = ".ct";
// Chunks of the tallest worlds: a cache of a lower world reads the same for this purpose.
constexpr int TALLEST_CELLS_PER_CHUNK = 128 * 256;

// The whole text must be a number: "12" gives 12 and "-3" gives -3, while an empty text,
// "12_outdate" or a number too big for an int gives nothing.
std::optional<int> WorldIdOf(std::string_view text)
{
    int id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return id;
}

bool EndsWith(std::string_view text, std::string_view end)
{
    // The length is tested first because the unsigned subtraction would wrap for a text shorter
    // than the ending.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

} // namespace

void WorldCaches::Install()
{
    GlobalData::SetUnmergedTest([](const std::string& path) { return IsUnmerged(path); });
}

bool WorldCaches::IsUnmerged(const std::string& path)
{
    const std::string name = std::filesystem::path(path).filename().string();
    const std::string_view view(name);
    if (view.starts_with(CREATURE_START) && EndsWith(view, CREATURE_END)) {
        const auto id = WorldIdOf(view.substr(
            CREATURE_START.size(), view.size() - CREATURE_START.size() - CREATURE_END.size()));
        return id && CreatureDataCentral::UnsentMark(*id) != 0;
    }
    // "12_outdate.ss" ends with ".ss" too, but the server has accepted its edits, so it must not
    // count as pending.
    if (EndsWith(view, PENDING_END) && !EndsWith(view, OUTDATED_END) &&
        WorldIdOf(view.substr(0, view.size() - PENDING_END.size()))) {
        // Edits the server never took are kept however old; a damaged cache reads as empty.
        return !NeoSnapshot::LoadLocal(path, TALLEST_CELLS_PER_CHUNK).IsEmpty();
    }
    return false;
}

} // namespace palomir

/*
 * Collects broken promises as sentences instead of stopping at the first, so that one run shows
 * them all. Problems only builds the list; Report logs such a list and turns it into a yes or no.
 */
#include "actors/models/CreatureCatalogueCheck.h"

#include "platform/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace palomir {

std::vector<std::string> CreatureCatalogueCheck::Problems(std::string_view catalogue,
                                                          const std::vector<Entry>& entries,
                                                          size_t minimum)
{
    std::vector<std::string> problems;
    if (entries.size() < minimum) {
        problems.push_back(
            fmt::format("{}: {} kinds, fewer than {}", catalogue, entries.size(), minimum));
    }
    // Views into the entries' own keys, which outlive this set, so no key is copied.
    std::set<std::string_view> keys;
    for (const Entry& entry : entries) {
        // Empty keys stay out of the set, so two of them are reported as missing and not as
        // duplicates.
        if (entry.key.empty()) {
            problems.push_back(fmt::format("{}: an entry has no key", catalogue));
        } else if (!keys.insert(entry.key).second) {
            problems.push_back(fmt::format("{}: {} is listed twice", catalogue, entry.key));
        }
        if (!entry.problem.empty()) {
            problems.push_back(fmt::format("{}: {} {}", catalogue, entry.key, entry.problem));
        }
    }
    const auto flyers =
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return e.flies; });
    // An empty catalogue has 0 flyers among 0 entries, so it gets this message and the next one
    // too.
    if (flyers == 0) {
        problems.push_back(fmt::format("{}: none flies", catalogue));
    }
    if (flyers == static_cast<std::ptrdiff_t>(entries.size())) {
        problems.push_back(fmt::format("{}: none walks", catalogue));
    }
    return problems;
}

bool CreatureCatalogueCheck::Report(const std::vector<std::string>& problems)
{
    for (const std::string& problem : problems) {
        Log::Error("{}", problem);
    }
    return problems.empty();
}

} // namespace palomir

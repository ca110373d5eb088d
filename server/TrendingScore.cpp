/*
 * Keeps the trending column of a world in step with its rows in visits and likes. Adding a visit
 * and seeding both change the visit log first and then go through the same refresh, which reads
 * the two tables and stores one number. The upgrade runs that refresh over the existing worlds and
 * leaves a settings row, so later calls return at once. The score depends on the logged times
 * alone and never on the current clock.
 */
#include "server/TrendingScore.h"

#include "server/Database.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace palomir {
namespace {

constexpr const char* FORM_KEY = "trending_form";
constexpr const char* FORM_DECAYED = "decayed";

} // namespace

double TrendingScore::Score(std::span<const Event> events)
{
    if (events.empty()) {
        return 0.0;
    }
    const auto exponent = [](const Event& e) {
        return static_cast<double>(e.seconds) / static_cast<double>(HALF_LIFE_SECONDS);
    };
    double top = -std::numeric_limits<double>::infinity();
    for (const Event& e : events) {
        top = std::max(top, exponent(e));
    }
    // Sums relative to the newest event, so no power grows past a few thousand.
    double sum = 0.0;
    // Taking 2^top out of the sum leaves top plus a small logarithm. Visits at exponents 100 and
    // 99 give 1 + 0.5 = 1.5, so the score is 100 + log2(1.5), about 100.58.
    for (const Event& e : events) {
        sum += e.weight * std::exp2(exponent(e) - top);
    }
    return top + std::log2(sum);
}

void TrendingScore::AddVisit(Database& db, int64_t worldId, int64_t userId, int64_t nowSeconds)
{
    db.Prepare("INSERT INTO visits(world_id, user_id, created_at) VALUES(?, ?, ?)")
        ->Bind(1, worldId)
        .Bind(2, userId)
        .Bind(3, nowSeconds)
        .Run();
    // Trimmed before the refresh, so dropped visits no longer count; likes have no such horizon.
    db.Prepare("DELETE FROM visits WHERE world_id = ? AND created_at < ?")
        ->Bind(1, worldId)
        .Bind(2, nowSeconds - VISIT_HORIZON_SECONDS)
        .Run();
    Refresh(db, worldId);
}

void TrendingScore::Refresh(Database& db, int64_t worldId)
{
    std::vector<Event> events;
    const auto read = [&](const char* sql, double weight) {
        const auto query = db.Prepare(sql);
        query->Bind(1, worldId);
        while (query->Step()) {
            events.push_back({query->Int(0), weight});
        }
    };
    read("SELECT created_at FROM visits WHERE world_id = ?", VISIT_WEIGHT);
    read("SELECT created_at FROM likes WHERE world_id = ?", LIKE_WEIGHT);
    db.Prepare("UPDATE worlds SET trending = ? WHERE id = ?")
        ->Bind(1, Score(events))
        .Bind(2, worldId)
        .Run();
}

void TrendingScore::Seed(Database& db, int64_t worldId, int64_t ownerId, int64_t visits,
                         int64_t likes, int64_t nowSeconds)
{
    const auto likeVisits = static_cast<int64_t>(LIKE_WEIGHT / VISIT_WEIGHT);
    // Negative counts are taken as zero. With 30 visits and 5 likes, 30 + 5 × 2 = 40 rows are
    // logged.
    const int64_t count =
        std::clamp(std::max<int64_t>(visits, 0) + std::max<int64_t>(likes, 0) * likeVisits,
                   int64_t{0}, MAX_SEEDED_VISITS);
    const auto insert =
        db.Prepare("INSERT INTO visits(world_id, user_id, created_at) VALUES(?, ?, ?)");
    for (int64_t i = 0; i < count; ++i) {
        insert->Reset();
        insert->Bind(1, worldId).Bind(2, ownerId).Bind(3, nowSeconds).Run();
    }
    Refresh(db, worldId);
}

void TrendingScore::Upgrade(Database& db)
{
    const auto form = db.Prepare("SELECT value FROM settings WHERE key = ?");
    form->Bind(1, std::string(FORM_KEY));
    if (form->Step() && form->Text(0) == FORM_DECAYED) {
        return;
    }
    // The ids are gathered first, so the query over worlds has ended before the refreshes update
    // that table.
    std::vector<int64_t> ids;
    const auto worlds = db.Prepare("SELECT id FROM worlds");
    while (worlds->Step()) {
        ids.push_back(worlds->Int(0));
    }
    for (const int64_t id : ids) {
        Refresh(db, id);
    }
    // Written last: if a refresh throws, the form stays unmarked.
    db.Prepare("INSERT OR REPLACE INTO settings(key, value) VALUES(?, ?)")
        ->Bind(1, std::string(FORM_KEY))
        .Bind(2, std::string(FORM_DECAYED))
        .Run();
}

} // namespace palomir

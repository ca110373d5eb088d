// How a shared world stands in the trending list.
#pragma once

#include <cstdint>
#include <span>

namespace palomir {

class Database;

/// A world's trending score: its visits and likes, each counting half as much for every
/// `HALF_LIFE_SECONDS` of its age, so what players do now outweighs what they did last month.
/// The column holds the base-2 logarithm of the sum of each event's weight × 2^(time / half
/// life): ordering by it orders by the decayed sum at any moment, it needs no refresh as time
/// passes, and it never overflows. A world with no events holds 0, below any real score.
class TrendingScore {
public:
    static constexpr int64_t HALF_LIFE_SECONDS = 2 * 24 * 60 * 60;
    /// Visits older than this weigh less than a millionth of a new one and are dropped.
    static constexpr int64_t VISIT_HORIZON_SECONDS = 20 * HALF_LIFE_SECONDS;
    static constexpr double VISIT_WEIGHT = 1.0;
    static constexpr double LIKE_WEIGHT = 2.0;

    struct Event {
        int64_t seconds = 0;
        double weight = 1.0;
    };

    /// The score of these events; 0 for none.
    static double Score(std::span<const Event> events);

    /// Records a visit and refreshes the world's score. Inside a transaction.
    static void AddVisit(Database& db, int64_t worldId, int64_t userId, int64_t nowSeconds);
    /// Recomputes a world's score from its logged visits and its likes. Inside a transaction.
    static void Refresh(Database& db, int64_t worldId);
    /// A world that arrives with counts but no players behind them (a baked world): its visits
    /// and likes are logged as visits by `ownerId` at `nowSeconds`, a like as the visits it
    /// weighs, so it trends by its counts at first and decays like any other. At most
    /// `MAX_SEEDED_VISITS` are logged. Inside a transaction.
    static void Seed(Database& db, int64_t worldId, int64_t ownerId, int64_t visits, int64_t likes,
                     int64_t nowSeconds);

    static constexpr int64_t MAX_SEEDED_VISITS = 10000;
    /// Databases from before the decayed score held all-time counts: recomputes every world
    /// once. Inside a transaction.
    static void Upgrade(Database& db);
};

} // namespace palomir

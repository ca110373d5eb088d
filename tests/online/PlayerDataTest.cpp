/*
 * Runs the currency amounts and the player's identity through their three homes: static game
 * state, the device's Prefs and the real server. A test seeds Prefs or the server, calls Load or
 * HandleData, and then reads back what won. Server effects arrive on later frames, so they are
 * awaited with Pump, whose condition may itself send a request. ResetForTests drops only the
 * in-memory state and leaves Prefs alone, which is how a new start on the same device is played
 * within one test.
 */
#include "online/player/CurrencyData.h"
#include "online/player/PlayerGlobalInfo.h"

#include "foundation/hub/SignalHub.h"
#include "foundation/hub/WorldEventSystem.h"
#include "online/maintenance/ServerStateChecker.h"
#include "online/net/DataCenter.h"
#include "platform/Http.h"
#include "platform/Json.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "tests/online/OnlineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace palomir {
namespace {

using Entries = std::vector<std::pair<Currency, int>>;

class PlayerData : public OnlineFixture {
protected:
    /// The player's record on the real server, fetched through the hub.
    Json ServerRecord()
    {
        // Filled by the callback on a later frame; having a value is the sign that the reply has
        // come.
        std::optional<Json> record;
        auto form = std::make_shared<RequestFormData>();
        form->uri = "/users/info";
        form->callback = [&](const RequestFormData::Reply& reply) {
            Json body;
            EXPECT_TRUE(JsonText::Parse(reply.body, body));
            // On a non-const object a missing "data" yields null, so such a reply still ends the
            // wait.
            record = body["data"];
        };
        DataCenter::CommonRequest(*root, form, 2);
        EXPECT_TRUE(Pump([&] { return record.has_value(); }));
        return record.value_or(Json());
    }
    // Each call sends a new request, so the answer is the server's current amount. A record with
    // no entry of type 0 reads as 0, the same as a stored zero.
    int ServerCoins()
    {
        const Json record = ServerRecord();
        for (const Json& point : record.value("points", Json::array())) {
            if (point["type"] == 0) {
                return point["point"].get<int>();
            }
        }
        return 0;
    }
    // Leaves the server holding `coins` while the device looks new: the amount goes up by a normal
    // push, then memory and Prefs are wiped.
    void PushCoinsToServer(int coins)
    {
        CurrencyData::Load(nullptr, 0);
        CurrencyData::UpdateCurrency(Currency::Coin, coins);
        CurrencyData::Push();
        // The condition asks the server afresh on each check, because the push completes some
        // frames after Push returns.
        ASSERT_TRUE(Pump([&] { return ServerCoins() == coins; }));
        CurrencyData::ResetForTests();
        Prefs::DeleteAll();
    }
    // Builds the server's list in the form Load takes, with amounts as decimal text: Points({{1,
    // 5}}, 1000) gives one entry with type 1, token "5" and timestamp 1000.
    static Json Points(std::initializer_list<std::pair<int, int>> amounts, int64_t timestamp)
    {
        Json points = Json::array();
        for (auto [type, amount] : amounts) {
            points.push_back(
                {{"type", type}, {"token", std::to_string(amount)}, {"timestamp", timestamp}});
        }
        return points;
    }
};

TEST(CurrencyLevels, FollowTheThresholdTable)
{
    struct Case {
        int exp;
        CurrencyData::LevelInfo expected;
    };
    // Expected values are the level, the exp where it starts and the exp where the next one
    // starts. A threshold belongs to the level it opens: 99 is still level 1, 100 is level 2.
    // Negative exp gives level 0 with no range.
    const Case cases[] = {
        {-5, {0, 0, 0}},
        {0, {1, 0, 100}},
        {99, {1, 0, 100}},
        {100, {2, 100, 300}},
        {299, {2, 100, 300}},
        {16200, {9, 16200, 25500}},
        {100000, {13, 79300, 109200}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CurrencyData::GetLevelInfo(c.exp), c.expected) << c.exp;
    }
    // T(k + 2) - T(k + 1) = 100 (k^3 + 5k + 6) / 6, so T(49) sums k = 0..47.
    int64_t top = 0;
    // The division is exact, since k^3 + 5k is divisible by 6 for any whole k. The first steps are
    // 100 and 200, giving the 100 and 300 of the table above; the whole sum is 21305200, which
    // fits an int.
    for (int64_t k = 0; k <= 47; ++k) {
        top += 100 * (k * k * k + 5 * k + 6) / 6;
    }
    // The last level has no next threshold, so its third value is 0 however large the exp; one
    // point below the sum is still level 48.
    const CurrencyData::LevelInfo last = CurrencyData::GetLevelInfo(2'000'000'000);
    EXPECT_EQ(last, (CurrencyData::LevelInfo{49, static_cast<int>(top), 0}));
    EXPECT_EQ(CurrencyData::GetLevelInfo(static_cast<int>(top) - 1).level, 48);
}

TEST_F(PlayerData, AdsAreNoAmountAndChangesAreAnnouncedAndCached)
{
    std::vector<std::pair<Currency, int>> announced;
    SignalHub::OnCurrencyChange().Subscribe(
        *root, [&](Currency c, int delta) { announced.emplace_back(c, delta); });
    int adsAsked = 0;
    // Ads has no stored amount: it reads 100, and a change to it raises this event instead of a
    // currency change or an entry.
    WorldEventSystem::Named("RewardWatch").Subscribe(*root, [&] { ++adsAsked; });
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Ads), 100);
    CurrencyData::UpdateCurrency(Currency::Ads, -50, true);
    EXPECT_EQ(adsAsked, 1) << "a rewarded ad is asked for";
    EXPECT_TRUE(announced.empty());
    EXPECT_TRUE(CurrencyData::Entries().empty());

    CurrencyData::UpdateCurrency(Currency::Gem, 7, true);
    CurrencyData::UpdateCurrency(Currency::Gem, -9, true);
    // Amounts are not held at zero: 7 - 9 stays -2. Listeners get the change, 7 and then -9, not
    // the new total.
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Gem), -2);
    EXPECT_EQ(announced, (Entries{{Currency::Gem, 7}, {Currency::Gem, -9}}));
    EXPECT_EQ(Prefs::GetString("cachedCurrency1"), "-2");
    // The amount is already in Prefs, so nothing is owed locally; the server still lacks it until
    // a push.
    EXPECT_FALSE(CurrencyData::IsDirtyLocal());
    EXPECT_TRUE(CurrencyData::IsDirtyServer());
}

TEST_F(PlayerData, TheNewerOfServerAndCacheWinsAndATieGoesToTheServer)
{
    Prefs::SetInt("currencyCommitTime", 1000);
    Prefs::SetString("cachedCurrency0", "30");
    // The server's time equals the cached commit time, 1000, so its list wins as a whole: the
    // cached 30 coins are not mixed in, and the currencies it lacks are filled in with 0 after
    // Gem.
    const Json onlyGems = Points({{1, 5}}, 1000);
    CurrencyData::Load(&onlyGems);
    EXPECT_EQ(
        CurrencyData::Entries(),
        (Entries{
            {Currency::Gem, 5}, {Currency::Coin, 0}, {Currency::Exp, 0}, {Currency::Ticket, 0}}));

    CurrencyData::Reset();
    // One second older than the commit time, so now the cached 30 is used and the server's 99 is
    // ignored.
    const Json older = Points({{0, 99}}, 999);
    CurrencyData::Load(&older);
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), 30);
}

TEST_F(PlayerData, ACacheWithoutServerAmountsIsLoadedAndPushed)
{
    Prefs::SetString("cachedCurrency0", "42");
    const Json empty = Json::array();
    // The server answered but holds no amounts. The cached 42 is taken, and the load itself starts
    // the push, as the test never calls Push.
    CurrencyData::Load(&empty);
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), 42);
    ASSERT_TRUE(Pump([&] { return ServerCoins() == 42; }));
}

TEST_F(PlayerData, CoinsEarnedOfflineWithoutIdAreAddedToTheServersOnce)
{
    PushCoinsToServer(50);
    // The offline start of a device that never reached the server.
    ServerStateChecker::SetServerMaintaining(true);
    PlayerGlobalInfo::LoadLocal();
    // No player id is known on this device, so the session is marked -1. The marker tells the next
    // online start to add the local coins to the server's instead of picking one of the two.
    EXPECT_EQ(Prefs::GetInt("lastSessionId", 1), -1);
    CurrencyData::UpdateCurrency(Currency::Coin, 30);
    ServerStateChecker::ResetMaintainState();
    CurrencyData::Push(); // later in that run, with the server back: nothing is overwritten
    // Gives a wrongly started push time to reach the server before the amount is checked.
    StepFrames(5);
    EXPECT_EQ(ServerCoins(), 50);

    // The next start with the server up adds them.
    CurrencyData::ResetForTests();
    PlayerGlobalInfo::ResetForTests();
    PlayerGlobalInfo::Load(*root);
    ASSERT_TRUE(Pump([] { return PlayerGlobalInfo::IsInitialized(); }));
    // 50 on the server plus 30 earned offline. The marker must go with the merge, or another start
    // would add the 30 again.
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), 80);
    EXPECT_FALSE(Prefs::HasKey("lastSessionId"));
    ASSERT_TRUE(Pump([&] { return ServerCoins() == 80; }));
}

TEST_F(PlayerData, AnOnlineStartTakesTheServersIdentityAndKeepsIt)
{
    Prefs::SetInt("PlayerGender", 5);
    PlayerGlobalInfo::Load(*root);
    ASSERT_TRUE(Pump([] { return PlayerGlobalInfo::IsInitialized(); }));
    EXPECT_EQ(PlayerGlobalInfo::PlayerGender(), PlayerGlobalInfo::Gender::Female);
    const int id = PlayerGlobalInfo::PlayerId();
    EXPECT_GT(id, 0);
    EXPECT_EQ(Prefs::GetInt("PlayerId"), id);
    EXPECT_EQ(Prefs::GetString("PlayerName"), PlayerGlobalInfo::PlayerName());
    EXPECT_NE(PlayerGlobalInfo::PlayerName().find("Player_"), std::string::npos);
    EXPECT_FALSE(PlayerGlobalInfo::IsChangedName());
    // Unsigned, so that a large id wraps instead of overflowing. The bytes run from low to high:
    // id 300 squares to 90000, 0x15F90, giving 0x90, 0x5F, 0x01, 0x00.
    const uint32_t square = static_cast<uint32_t>(id) * static_cast<uint32_t>(id);
    EXPECT_EQ(PlayerGlobalInfo::PlayerIdBytes()[0], square & 0xFF);
    EXPECT_EQ(PlayerGlobalInfo::PlayerIdBytes()[3], square >> 24);
    EXPECT_TRUE(CurrencyData::IsLoaded());

    AdvanceSeconds(9); // the fall-backs find an identity in place
    EXPECT_FALSE(ServerStateChecker::IsServerMaintaining());
    EXPECT_EQ(PlayerGlobalInfo::PlayerId(), id);
}

TEST_F(PlayerData, AServerThatDoesNotAnswerMeansOfflineWithTheDeviceIdentity)
{
    Prefs::SetInt("PlayerId", 77);
    Prefs::SetString("PlayerName", "Ada");
    // Requests stay unanswered rather than failing, so only the passing of time can end the wait.
    // The switch to offline falls between 5 and 8.5 seconds.
    Http::SetStalled(true);
    PlayerGlobalInfo::Load(*root);
    AdvanceSeconds(5);
    EXPECT_FALSE(PlayerGlobalInfo::IsInitialized());
    AdvanceSeconds(3.5);
    ASSERT_TRUE(PlayerGlobalInfo::IsInitialized());
    EXPECT_TRUE(ServerStateChecker::IsServerMaintaining());
    EXPECT_TRUE(ServerStateChecker::IsSessionTimeout());
    EXPECT_EQ(PlayerGlobalInfo::PlayerId(), 77);
    EXPECT_EQ(PlayerGlobalInfo::PlayerName(), "Ada");
    // Offline but with a known id, so the session is stored as 77 and not as the -1 of a device
    // without one.
    EXPECT_EQ(Prefs::GetInt("lastSessionId", 1), 77);
    EXPECT_TRUE(CurrencyData::IsLoaded());
}

TEST_F(PlayerData, ARecordWithAWrongTypeStillLoadsTheCurrencies)
{
    // The id is text where a number belongs. The name is still taken, and the bad field must not
    // stop the currencies from loading, or the start would never finish.
    const Json data = Json::parse(R"({"name":"Bo","id":"seven","points":[]})");
    PlayerGlobalInfo::HandleData(&data);
    EXPECT_TRUE(PlayerGlobalInfo::IsInitialized());
    EXPECT_EQ(PlayerGlobalInfo::PlayerName(), "Bo");
    EXPECT_TRUE(CurrencyData::IsLoaded());
}

} // namespace
} // namespace palomir

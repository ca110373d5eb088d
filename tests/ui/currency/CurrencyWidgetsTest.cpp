/*
 * Exercises three widgets that react to the player's currency: a counting balance, a lock with a
 * price and a one-time milestone notice. The tests change amounts through CurrencyData and then
 * look at the text or at which objects are active. The balance animates, so its tests step frames,
 * while the lock and the notice are checked straight after the change. Identity, currency and
 * preferences are static and are cleared around each test.
 */
#include "ui/currency/AnoyingNotice.h"
#include "ui/currency/CurrencyLock.h"
#include "ui/currency/CurrencyStream.h"

#include "online/player/CurrencyData.h"
#include "online/player/PlayerGlobalInfo.h"
#include "platform/Json.h"
#include "platform/Prefs.h"
#include "platform/Ui.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

namespace palomir {
namespace {

class CurrencyWidgets : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Prefs::DeleteAll();
        PlayerGlobalInfo::ResetForTests();
        CurrencyData::ResetForTests();
        canvas = Canvas::CreateScreen("Screen");
    }
    void TearDown() override
    {
        PlayerGlobalInfo::ResetForTests();
        CurrencyData::ResetForTests();
        Prefs::DeleteAll();
        EngineFixture::TearDown();
    }
    /// The player's identity arrives, with no amounts of its own.
    static void IdentityArrives()
    {
        const Json data = {{"id", 7}, {"name", "Tester"}, {"is_change_name", 1}};
        PlayerGlobalInfo::HandleData(&data);
    }
    static void SetAmount(Currency currency, int amount)
    {
        // UpdateCurrency takes a difference, so the wanted amount is turned into one: going from
        // 100 to 50 sends -50.
        CurrencyData::UpdateCurrency(currency, amount - CurrencyData::GetCurrency(currency));
    }
    static std::string Shown(const Ref<CurrencyStream>& stream) { return stream->text->Text(); }

    Ref<SceneObject> canvas;
};

TEST_F(CurrencyWidgets, ABalanceAppearsWithTheIdentityAndCountsToEachNewAmount)
{
    const Ref<CurrencyStream> coins = CurrencyStream::Build(canvas, Currency::Coin);
    StepFrames(2);
    EXPECT_EQ(Shown(coins), "") << "no number before the player is known";
    IdentityArrives();
    SetAmount(Currency::Coin, 100);
    // Forty frames outlast the count, which takes about half a second, or 30 frames.
    StepFrames(40);
    EXPECT_EQ(Shown(coins), "100");

    SetAmount(Currency::Coin, 50);
    std::set<int> passed;
    for (int frame = 0; frame < 30; ++frame) { // half a second
        StepFrames(1);
        // A set keeps the distinct numbers seen. A jump would leave one or two of them, and the
        // bounds below rule out overshooting either end.
        passed.insert(std::stoi(Shown(coins)));
    }
    EXPECT_EQ(Shown(coins), "50");
    EXPECT_GT(passed.size(), 5u) << "it counts down rather than jumping";
    EXPECT_LE(*passed.rbegin(), 100);
    EXPECT_GE(*passed.begin(), 50);
}

TEST_F(CurrencyWidgets, ANewChangeCountsOnFromTheNumberShownAndOtherCurrenciesAreIgnored)
{
    IdentityArrives();
    SetAmount(Currency::Gem, 0);
    const Ref<CurrencyStream> gems = CurrencyStream::Build(canvas, Currency::Gem);
    StepFrames(2);
    SetAmount(Currency::Gem, 1000);
    // Fifteen frames are about half of the count, so the number shown is still on its way to 1000.
    StepFrames(15);
    const int midway = std::stoi(Shown(gems));
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 1000);
    SetAmount(Currency::Gem, 400);
    StepFrames(1);
    // Within one frame the number may move by at most 60 from where it stood; a count restarted
    // from 1000 could show up here as a leap.
    EXPECT_LE(std::abs(std::stoi(Shown(gems)) - midway), 60) << "no jump back to the old amount";
    // The coin change arrives while the gems are still counting, and must not redirect them to 77.
    SetAmount(Currency::Coin, 77);
    StepFrames(40);
    EXPECT_EQ(Shown(gems), "400");

    gems->Owner().SetActive(false);
    SetAmount(Currency::Gem, 5);
    StepFrames(40);
    EXPECT_EQ(Shown(gems), "400") << "a hidden balance does not listen";
}

// Tries 99 and then 100 against a requirement of 100, so the comparison has to include the
// requirement itself.
TEST_F(CurrencyWidgets, ALockOpensAtExactlyItsRequirementWhenEnabled)
{
    SetAmount(Currency::Coin, 99);
    Ref<CurrencyLock> lock;
    const Ref<SceneObject> overlay = SceneObject::Create("Lock", canvas);
    SceneObject::Create("Shop", canvas, [&](SceneObject& o) {
        auto& l = o.AddComponent<CurrencyLock>();
        l.unlockRequirement = 100;
        l.lockOverlay = overlay;
        lock = Ref<CurrencyLock>(l);
    });
    EXPECT_FALSE(lock->IsUnlocked());
    EXPECT_TRUE(overlay->ActiveSelf());
    SetAmount(Currency::Coin, 100);
    EXPECT_TRUE(overlay->ActiveSelf()) << "no check while it stays enabled";
    // Switching the owner off and on enables the lock again, which is when it compares the balance
    // anew.
    lock->Owner().SetActive(false);
    lock->Owner().SetActive(true);
    EXPECT_TRUE(lock->IsUnlocked());
    EXPECT_FALSE(overlay->ActiveSelf());
}

TEST_F(CurrencyWidgets, AMilestoneNoticeShowsOnceReachedAndStaysDismissedForGood)
{
    SetAmount(Currency::Gem, 300);
    const Ref<SceneObject> notice = SceneObject::Create("Notice", canvas);
    Ref<AnoyingNotice> watcher;
    // The fields are filled inside the creation callback. The notice is already hidden when build
    // returns, with no frame stepped, so they have to be set by then.
    const auto build = [&] {
        SceneObject::Create("Watcher", canvas, [&](SceneObject& o) {
            auto& n = o.AddComponent<AnoyingNotice>();
            n.key = "gems";
            n.currency = Currency::Gem;
            n.triggerMilestone = 500;
            n.notice = notice;
            watcher = Ref<AnoyingNotice>(n);
        });
    };
    build();
    EXPECT_FALSE(notice->ActiveSelf());
    SetAmount(Currency::Gem, 600);
    EXPECT_TRUE(notice->ActiveSelf());

    watcher->Hide();
    EXPECT_FALSE(notice->ActiveSelf());
    // Hide stores the dismissal under a name made from the prefix and the widget's key, which is
    // how a later watcher with the same key knows of it.
    EXPECT_EQ(Prefs::GetInt("AnoyingNotice_gems"), 1);
    // The first watcher must be gone before the second is built; otherwise either of them could
    // answer the change to 900.
    watcher->Owner().Destroy();
    StepFrames(1);
    build(); // another screen, the same notice
    SetAmount(Currency::Gem, 900);
    EXPECT_FALSE(notice->ActiveSelf());
}

} // namespace
} // namespace palomir

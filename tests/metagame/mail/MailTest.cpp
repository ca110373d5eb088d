/*
 * Checks that mail claimed or deleted in the view is settled on the player's side and on the
 * server. Most tests send mail from the server, fetch it, act through the view and wait for the
 * requests to finish. Resetting the controller and fetching again then shows what the server
 * itself has kept. Replies that are late or faulty are written by hand and passed straight to
 * OnFetched.
 */
#include "metagame/mail/MailController.h"

#include "foundation/root/GlobalData.h"
#include "metagame/mail/MailItem.h"
#include "metagame/mail/MailView.h"
#include "online/player/CurrencyData.h"
#include "platform/Http.h"
#include "platform/Prefs.h"
#include "platform/Ui.h"
#include "server/MailOffice.h"
#include "tests/online/OnlineFixture.h"
#include "tests/support/HeldRoot.h"
#include "ui/notice/StackedNoticeController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace palomir {
namespace {

constexpr int COINS = -1; // the plain currencies' catalogue
constexpr int COIN = 0;   // its first product
constexpr int GEM = 1;

/// A mailbox against the game's own server, where the operator's mail lands.
class Mailbox : public OnlineFixture {
protected:
    void SetUp() override
    {
        OnlineFixture::SetUp();
        Prefs::DeleteAll();
        CurrencyData::ResetForTests();
        // The mail list is static and outlives a test, so it is reset here and again in TearDown.
        MailController::Reset();
        CreateHeldRoot();
        StepFrames(1);
        // Gifts name their products by catalogue and number, so the products are set up before any
        // mail is fetched.
        GlobalData::Instance()->InitProduct();
        StackedNoticeController::Create();
        mail = MailView::Build(Canvas::CreateScreen("Mail", 10));
        Fetch(); // logs in, so that the operator's mail reaches this player
    }
    void TearDown() override
    {
        MailController::Reset();
        OnlineFixture::TearDown();
    }
    void Fetch()
    {
        MailController::Fetch();
        // Waits for a list as well as for an idle connection, since tests read MailList() straight
        // afterwards. A failed assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(Pump([] { return Http::Pending() == 0 && MailController::MailList(); }));
        StepFrames(1);
    }
    // Waits for the answers to claims and deletions. Call it before Reset and Fetch, or the new
    // fetch could overtake the change it is meant to show.
    void Settle()
    {
        ASSERT_TRUE(Pump([] { return Http::Pending() == 0; }));
        StepFrames(1);
    }
    // Finds a row by mail title, which is also the name of the row's object. Inactive rows are
    // passed over, and a title not shown throws instead of giving an unusable reference.
    MailItem& Row(const std::string& title)
    {
        for (const Ref<MailItem>& row : mail->mailItems) {
            if (row && row->Owner().ActiveSelf() && row->Owner().Name() == title) {
                return *row;
            }
        }
        throw std::runtime_error("no row " + title);
    }
    // The same search as Row, but answering false instead of throwing, so that tests can check
    // that a mail is gone.
    bool Listed(const std::string& title)
    {
        for (const Ref<MailItem>& row : mail->mailItems) {
            if (row && row->Owner().ActiveSelf() && row->Owner().Name() == title) {
                return true;
            }
        }
        return false;
    }
    static int Coins() { return CurrencyData::GetCurrency(Currency::Coin); }

    Ref<MailController> mail;
};

TEST_F(Mailbox, AGiftIsClaimedOnceThoughATapRepeatsAndALateReplyStillOffersIt)
{
    // A gift is written as catalogue, product and amount, here 100 coins.
    server.SendMail(0, "Welcome", "A gift to start with", {{COINS, COIN, 100}});
    Fetch();
    mail->Open();
    StepFrames(2);
    EXPECT_TRUE(MailController::IsThereAnyMailNotRead());
    mail->OnMailItemClicked(Row("Welcome"));
    mail->Claim();
    // Repeated before any reply has been handled, so the second tap must be stopped on this side.
    // The coins are also expected at once, not after the server's answer.
    mail->Claim();
    EXPECT_EQ(Coins(), 100);
    EXPECT_FALSE(MailController::IsThereAnyMailNotRead());

    // A reply sent before the server took the claim offers the gift again.
    const std::string stale = JsonText::Dump(Json{
        {"data",
         Json{{"data", Json::array({Json{
                           {"mail_id", MailController::MailList()->front().mail_id},
                           {"status", 5},
                           {"mail", Json{{"content", MailController::MailList()->front().content},
                                         {"timestamp", 0}}}}})}}}});
    // The stale reply carries the same mail id and content as the claimed mail, so the balance
    // must stay at 100 although the gift is shown again.
    MailController::OnFetched(stale);
    mail->OnMailItemClicked(Row("Welcome"));
    mail->Claim();
    EXPECT_EQ(Coins(), 100) << "paid once";
    Settle();

    // Drops what this side remembers of the claim; the fetched list then reflects the server
    // alone.
    MailController::Reset();
    Fetch();
    EXPECT_FALSE(MailController::MailList()->front().HasUnclaimedGift())
        << "the server took the claim";
}

TEST_F(Mailbox, ADeletedMailStaysGoneAfterTheNextFetch)
{
    server.SendMail(0, "News", "Nothing to claim", {});
    Fetch();
    mail->Open();
    StepFrames(2);
    mail->OnMailItemClicked(Row("News"));
    mail->Delete();
    EXPECT_FALSE(Listed("News"));
    Settle();
    MailController::Reset();
    Fetch();
    EXPECT_TRUE(MailController::MailList()->empty()) << "the server deleted it too";
}

TEST_F(Mailbox, ClaimAllMergesOneProductAndClaimThenDeleteAllReachesTheServer)
{
    server.SendMail(0, "One", "", {{COINS, COIN, 30}});
    server.SendMail(0, "Two", "", {{COINS, COIN, 20}, {COINS, GEM, 2}});
    Fetch();
    mail->Open();
    StepFrames(2);
    // Both mails pay into one balance: 30 + 20 makes 50 coins, with the 2 gems of the second kept
    // apart.
    mail->ClaimThenDeleteAll();
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Gem), 2);
    EXPECT_FALSE(Listed("One") || Listed("Two"));
    Settle();
    MailController::Reset();
    Fetch();
    EXPECT_TRUE(MailController::MailList()->empty()) << "claimed and deleted on the server";
    // With an empty list this must be harmless and leave the 50 coins as they are.
    mail->ClaimAll();
    EXPECT_EQ(Coins(), 50) << "nothing left to claim";
}

TEST_F(Mailbox, AMailThatDoesNotReadIsLeftOutAndAFailedFetchKeepsTheList)
{
    server.SendMail(0, "Good", "", {});
    Fetch();
    // A copy, because OnFetched replaces the list this mail stands in while its id and content are
    // still needed.
    const MailData good = MailController::MailList()->front();
    const std::string reply = JsonText::Dump(Json{
        {"data",
         Json{{"data",
               Json::array(
                   {Json{{"mail_id", "broken"},
                         {"status", 1},
                         {"mail", Json{{"content", "not basE91 at all \x01"}, {"timestamp", 0}}}},
                    Json{{"mail_id", good.mail_id},
                         {"status", 1},
                         {"mail", Json{{"content", good.content}, {"timestamp", 0}}}}})}}}});
    // The first entry's content cannot be decoded and the second repeats the good mail, so one bad
    // entry must not cost the player the rest of the reply.
    MailController::OnFetched(reply);
    ASSERT_EQ(MailController::MailList()->size(), 1u);
    EXPECT_EQ(MailController::MailList()->front().title, "Good");
    MailController::OnFetched("not json");
    EXPECT_EQ(MailController::MailList()->size(), 1u) << "the old list stays";
}

TEST(MailDate, IsTheUtcDateOfTheTimeStamp)
{
    MailData mail;
    // The two stamps are one second apart across midnight UTC, so a date taken in another time
    // zone would get at least one of them wrong.
    mail.timeStamp = 1735689599; // 2024-12-31 23:59:59 UTC
    EXPECT_EQ(mail.DateText(), "31/12/2024");
    mail.timeStamp = 1735689600;
    EXPECT_EQ(mail.DateText(), "01/01/2025");
}

} // namespace
} // namespace palomir

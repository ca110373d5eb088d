// The gallery against the game's own server: addresses, paging past the end, failure and the
// recent list.

#include "community/gallery/ComunityWorldController.h"
#include "community/gallery/ComunityWorldItem.h"
#include "community/gallery/GalleryView.h"
#include "foundation/hub/SignalHub.h"
#include "online/ads/NativeStream.h"
#include "online/services/ServiceManager.h"
#include "platform/Ads.h"
#include "platform/Http.h"
#include "platform/Prefs.h"
#include "platform/Ui.h"
#include "platform/Window.h"
#include "storage/worlds/WorldModel.h"
#include "tests/community/CommunityFixture.h"
#include "tests/support/FillingNativeAds.h"
#include "ui/loading/SoftLoading.h"
#include "ui/theme/ListStatus.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace palomir {
namespace {

// Drives the gallery through its buttons, tabs, filters and page calls against a running game
// server, then reads back the query address, the visible cells and the list status. Worlds are
// shared before the gallery opens, and a settling step lets timers and requests finish before
// results are checked. One reply covers ten screen pages, so turning pages inside it needs no
// wait, while a turn beyond it does. The ad tests reuse the same setup with native ads that can be
// told to fill or stay empty.
constexpr glm::ivec2 WIDE_SCREEN{1280, 720};

class Gallery : public CommunityFixture {
protected:
    void SetUp() override
    {
        CommunityFixture::SetUp();
        // Set before a gallery is built, because the page size follows the screen: this one gives
        // three worlds to a page and thirty to a fetch.
        Window::SetSize(WIDE_SCREEN);
        ComunityWorldController::ResetForTests();
    }
    void TearDown() override
    {
        // A test may end with the fetch lock still held. The lock is static, and Settle in the
        // next test would wait on it.
        SoftLoading::Unlock("fetch");
        ComunityWorldController::ResetForTests();
        CommunityFixture::TearDown();
    }

    /// The gallery built and opened, its first list asked for and shown.
    ComunityWorldController& OpenGallery()
    {
        canvas = Canvas::CreateScreen("Home");
        gallery = GalleryView::Build(canvas);
        gallery->Open();
        Settle();
        return *gallery;
    }

    // Time moves first, so that a request started by a timer is already pending when the pump
    // looks. Pumping first could find nothing pending and return before a debounced search had
    // even been sent.
    void Settle()
    {
        AdvanceSeconds(1.0); // the gallery's settling timers and the search debounce
        Pump([] { return Http::Pending() == 0 && !SoftLoading::IsLockingBy("fetch"); });
        StepFrames(1);
    }

    // Names follow the order of the cells. The ad cell is held apart from them, so it does not
    // show up here.
    std::vector<std::string> ShownNames() const
    {
        std::vector<std::string> names;
        for (const Ref<ComunityWorldItem>& cell : gallery->Cells()) {
            names.push_back(cell->Model()->Name);
        }
        return names;
    }

    bool NextEnabled() const { return gallery->nextButton->IsInteractable(); }
    ListState ListShows() const { return gallery->listStatus->State(); }

    // Kept so that a test can destroy one gallery's screen and open another.
    Ref<SceneObject> canvas;
    Ref<ComunityWorldController> gallery;
};

TEST_F(Gallery, WorldsOnAPageFollowTheScreensShape)
{
    struct Case {
        glm::ivec2 screen;
        int shown;
    };
    // Shape decides, not pixel count: 2048 by 1536 has more pixels than 2400 by 1080 but shows one
    // world fewer. A fetch is ten pages, so four shown means forty fetched.
    for (const Case c : {Case{{2400, 1080}, 4}, Case{{2048, 1536}, 3}, Case{{1280, 720}, 3}}) {
        Window::SetSize(c.screen);
        EXPECT_EQ(ComunityWorldController::ShowRecord(), c.shown) << c.screen.x;
        EXPECT_EQ(ComunityWorldController::RecordEachFetch(), c.shown * 10) << c.screen.x;
    }
}

TEST_F(Gallery, TheAddressCarriesTheServerPageSearchOrderAndFilter)
{
    ComunityWorldController& g = OpenGallery();
    // The limit of 30 is three worlds a page times ten pages a fetch.
    EXPECT_EQ(g.CurrentQueryUrl(),
              "/worlds?limit=30&page=1&order_by=updated_at+desc&type=client_updated"
              "&where_less=serialize_version+9&with=user+id,name-world_user+unique_id,user_id,"
              "world_id,data");
    g.filters[3]->SetIsOn(true);
    // Ten steps from page 1 reach screen page 11. Screen pages 1 to 10 come from server page 1, so
    // the eleventh is the first to need server page 2.
    for (int i = 0; i < 10; ++i) {
        g.ChangePage(1);
    }
    EXPECT_EQ(g.CurrentPage(), 11);
    EXPECT_NE(g.CurrentQueryUrl().find("&page=2&"), std::string::npos);
    EXPECT_TRUE(g.CurrentQueryUrl().ends_with("&where=world_setting+1"));

    // A search replaces the tab's order, and a tab switch changes only the page.
    g.searchField->SetText("Red fox");
    // The address carries the keyword only after the search debounce has run out.
    Settle();
    const std::string searched = g.CurrentQueryUrl();
    // The space typed by the player is escaped as %20, while the plus signs elsewhere in the
    // address stay as they are.
    EXPECT_NE(searched.find("&field_search=name&keyword=Red%20fox&order_by=updated_at+desc"),
              std::string::npos);
    g.tabs[4]->SetIsOn(true);
    EXPECT_EQ(g.CurrentQueryUrl(), searched);
}

TEST_F(Gallery, PagingPastTheLastWorldStepsBackToTheLastPageWithNextOff)
{
    // Six worlds make exactly two full pages of three, the case where the last page cannot be told
    // from one in the middle. The newest share comes first, so Fen leads.
    for (const char* name : {"Ada", "Bay", "Cove", "Dune", "Elm", "Fen"}) {
        ShareWorld(name);
    }
    ComunityWorldController& g = OpenGallery();
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Fen", "Elm", "Dune"}));
    EXPECT_TRUE(NextEnabled());

    // Pages within one reply come from memory: nothing is asked of the server.
    g.nextButton->Click();
    EXPECT_FALSE(SoftLoading::IsLockingBy("fetch"));
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Cove", "Bay", "Ada"}));
    EXPECT_TRUE(NextEnabled()); // a full page cannot tell that nothing follows

    // Page 3 has no worlds to show, so the gallery returns to page 2 and only now knows that Next
    // leads nowhere.
    g.nextButton->Click();
    Settle();
    EXPECT_EQ(g.CurrentPage(), 2);
    EXPECT_EQ(g.pageText->Text(), "2");
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Cove", "Bay", "Ada"}));
    EXPECT_FALSE(NextEnabled());
    EXPECT_TRUE(g.previousButton->IsInteractable());

    // Next belongs to the page shown: page 1 still has a page after it, so it comes back on.
    g.ChangePage(-1);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Fen", "Elm", "Dune"}));
    EXPECT_TRUE(NextEnabled());
}

TEST_F(Gallery, AnEmptyListStaysOnPageOneAndSaysSo)
{
    ComunityWorldController& g = OpenGallery();
    EXPECT_EQ(ListShows(), ListState::Empty);
    // Neither direction may move an empty list off page 1. The second step back makes sure that
    // the number does not sink below it.
    g.ChangePage(1);
    Settle();
    g.ChangePage(-1);
    g.ChangePage(-1);
    Settle();
    EXPECT_EQ(g.CurrentPage(), 1);
    EXPECT_EQ(ListShows(), ListState::Empty);
    EXPECT_FALSE(NextEnabled());
    EXPECT_FALSE(g.previousButton->IsInteractable());
}

TEST_F(Gallery, AListThatGotNothingShowsItsFailedState)
{
    // The address has to change before the gallery opens, since opening sends the first fetch.
    UseApiBase("http://127.0.0.1:9/api/v"); // nobody answers
    OpenGallery();
    // Waits one second beyond the fetch lock's limit, so that both the Failed state and the
    // released lock can be expected.
    AdvanceSeconds(ComunityWorldController::FETCH_LOCK_SECONDS + 1);
    EXPECT_EQ(ListShows(), ListState::Failed);
    EXPECT_FALSE(SoftLoading::IsLockingBy("fetch"));
    EXPECT_TRUE(gallery->Cells().empty());
    EXPECT_FALSE(NextEnabled());
}

TEST_F(Gallery, TheTabsAndFiltersAskForTheirOwnLists)
{
    // The second argument is the world's setting. Filter numbers differ from it: filter 1 finds
    // setting 0, filter 3 finds setting 1, and filter 0 lets all three through.
    ShareWorld("Viewed", 0);
    ShareWorld("Keyed", 1);
    ShareWorld("Open", 2);
    ComunityWorldController& g = OpenGallery();
    struct Case {
        int filter;
        std::vector<std::string> names;
    };
    for (const Case& c : {Case{2, {"Open"}}, Case{3, {"Keyed"}}, Case{1, {"Viewed"}},
                          Case{0, {"Open", "Keyed", "Viewed"}}}) {
        g.filters[c.filter]->SetIsOn(true);
        Settle();
        EXPECT_EQ(ShownNames(), c.names) << c.filter;
    }
    g.tabs[5]->SetIsOn(true); // chosen: none is
    Settle();
    EXPECT_EQ(ListShows(), ListState::Empty);
}

TEST_F(Gallery, TheRecentListKeepsTheThirtyNewestVisitsNewestFirst)
{
    // The list already holds 1 after the reset, and a new visit goes in front of it.
    ComunityWorldController::AddWorldToRecent(7);
    EXPECT_EQ(Prefs::GetString("recentWorlds"), "7,1");
    // Ids 100 to 130 are 31 visits, one more than the list holds, so 1, 7 and 100 drop off and 101
    // becomes the oldest.
    for (int id = 100; id < 131; ++id) {
        ComunityWorldController::AddWorldToRecent(id);
    }
    const auto& recent = ComunityWorldController::RecentWorlds();
    ASSERT_EQ(recent.size(), 30u);
    EXPECT_EQ(recent.front(), 130);
    EXPECT_EQ(recent.back(), 101);
    // A repeated visit moves to the front and is not added twice. The reference taken above sees
    // the change without being fetched again.
    ComunityWorldController::AddWorldToRecent(105);
    EXPECT_EQ(recent.front(), 105);
    EXPECT_EQ(recent.size(), 30u);
    EXPECT_EQ(std::ranges::count(recent, 105), 1);
}

TEST_F(Gallery, TheRecentTabListsVisitsInTheOrderTheyWereMade)
{
    const int first = ShareWorld("First");
    const int second = ShareWorld("Second");
    const int third = ShareWorld("Third");
    // The visit order differs from the sharing order on purpose: sorting by newest share would
    // give Third, Second, First.
    ComunityWorldController::AddWorldToRecent(second);
    ComunityWorldController::AddWorldToRecent(first);
    ComunityWorldController::AddWorldToRecent(third);
    ComunityWorldController& g = OpenGallery();
    g.tabs[2]->SetIsOn(true);
    Settle();
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Third", "First", "Second"}));
}

/// The gallery with house native ads that fill.
class GalleryAd : public Gallery {
protected:
    void SetUp() override
    {
        Gallery::SetUp();
        ads.emplace();
        // The manager is a shared instance, so one that is already there is kept.
        if (!NativeStreamMgr::Instance()) {
            SceneObject::Create("Ads")->AddComponent<NativeStreamMgr>();
        }
    }
    void TearDown() override
    {
        // The ad filling ends first, then the overlays and services a test may have set are
        // cleared, and the gallery underneath goes last.
        ads.reset();
        SignalHub::ClearOverlays();
        ServiceManager::ResetForTests();
        Gallery::TearDown();
    }
    SceneObject& Ad() const { return *gallery->adCell; }
    NativeStream& Stream() const { return *gallery->adCell->GetComponent<NativeStream>(); }
    // An unfilled ad cell stays active, so activity alone says nothing about a gap. What counts is
    // whether the layout ignores it.
    bool TakesAPlace() const { return !Ad().GetComponent<LayoutSize>()->IgnoreLayout(); }
    /// Where the ad sits among the page's worlds, counting only cells that stay.
    int PlaceAmongWorlds() const
    {
        // With three worlds the result runs from 0, before the first, to 3, after the last.
        // Stopping at the first world behind the ad relies on the cells being in sibling order.
        int place = 0;
        for (const Ref<ComunityWorldItem>& cell : gallery->Cells()) {
            if (cell->Owner().SiblingIndex() > Ad().SiblingIndex()) {
                break;
            }
            ++place;
        }
        return place;
    }

    // Optional, so that filling can begin after the gallery's set-up and end before its tear-down.
    std::optional<FillingNativeAds> ads;
};

TEST_F(GalleryAd, TheAdTakesARandomPlaceAmongTheWorldsOnceItHasFilled)
{
    for (const char* name : {"Ada", "Bay", "Cove"}) {
        ShareWorld(name);
    }
    // Filling is off before the gallery opens, so the cell can be seen empty first.
    AdMediation::SetFill(AdFormat::Native, false);
    ComunityWorldController& g = OpenGallery();
    ASSERT_TRUE(g.adCell->ActiveInHierarchy());
    EXPECT_FALSE(TakesAPlace()) << "an empty ad cell leaves no gap";

    AdMediation::SetFill(AdFormat::Native, true);
    AdvanceSeconds(2.5); // the cell asks again while it has no picture
    StepFrames(2);
    ASSERT_NE(Stream().ShownAd(), 0);
    EXPECT_TRUE(TakesAPlace());
    EXPECT_TRUE(Ad().FindChild("Card")->ActiveSelf());

    // Three worlds leave four places. The choice is random, so forty page changes give each place
    // many chances to turn up.
    std::set<int> places;
    for (int i = 0; i < 40; ++i) {
        g.ChangePage(i % 2 == 0 ? 1 : -1); // page 2 is past the end and steps back to page 1
        Settle();
        ASSERT_EQ(ShownNames().size(), 3u);
        places.insert(PlaceAmongWorlds());
    }
    EXPECT_EQ(places, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(GalleryAd, AFullPageAndItsAdFillOneRowOfTheVisibleList)
{
    // Four worlds are enough to fill a page on the wide screen; the smaller one shows three of
    // them.
    for (const char* name : {"Ada", "Bay", "Cove", "Dune"}) {
        ShareWorld(name);
    }
    // The wide screen shows a world more on a page, and has the room for it.
    for (const glm::ivec2 screen : {glm::ivec2{1280, 720}, glm::ivec2{2400, 1080}}) {
        Window::SetSize(screen);
        ComunityWorldController::ResetForTests();
        ComunityWorldController& g = OpenGallery();
        AdvanceSeconds(1.0);
        StepFrames(2);
        ASSERT_TRUE(TakesAPlace());
        ASSERT_EQ(static_cast<int>(ShownNames().size()), ComunityWorldController::ShowRecord());

        const Box list = g.listStatus->Owner().GetComponent<UiRect>()->CanvasBox();
        std::vector<Box> cards{Ad().GetComponent<UiRect>()->CanvasBox()};
        for (const Ref<ComunityWorldItem>& cell : g.Cells()) {
            cards.push_back(cell->Owner().GetComponent<UiRect>()->CanvasBox());
        }
        for (const Box& card : cards) {
            // Clipping a card to the list leaves it unchanged only when the card lies wholly
            // inside.
            EXPECT_EQ(card.Intersect(list), card) << screen.x << ": every card lies in view";
            EXPECT_FLOAT_EQ(card.min.y, cards.front().min.y) << screen.x << ": in one row";
            // Cards taller than four fifths of the list leave no room for a second row.
            EXPECT_GT(card.Size().y, list.Size().y * 0.8f) << screen.x << ": no empty row below";
            EXPECT_GE(card.Size().x, 160.0f) << screen.x << ": wide enough for a name";
        }
        // The next round needs a gallery built for its own screen size, so this one goes first and
        // a frame passes.
        canvas->Destroy();
        StepFrames(1);
    }
}

TEST_F(GalleryAd, ItsCallToActionCountsAClickAndRestsUnderAnOverlay)
{
    ShareWorld("Ada");
    OpenGallery();
    AdvanceSeconds(1.0);
    StepFrames(2);
    ASSERT_NE(Stream().ShownAd(), 0);
    Button& action = *Stream().ctaButton;
    EXPECT_EQ(Stream().ctaText->Text(), "Let's go");
    action.OnClick().Raise();
    EXPECT_EQ(NativeAds::ClickCount(), 1);

    // The overlay is set and lifted under the same object, here the gallery itself.
    SignalHub::SetOverlayState(*gallery, true);
    EXPECT_FALSE(action.IsInteractable());
    SignalHub::SetOverlayState(*gallery, false);
    EXPECT_TRUE(action.IsInteractable());
}

TEST_F(GalleryAd, ThereIsNoAdCellInStaging)
{
    EXPECT_TRUE(ComunityWorldController::ShowsAdCell()) << "on by default";
    Ref<SceneObject> hub = SceneObject::Create("Services");
    auto& services = hub->AddComponent<ServiceManager>();
    // The flag has to be in place before Init, and staging before the gallery is built.
    services.isStaging = true;
    services.Init();
    StepFrames(1);
    ASSERT_TRUE(ServiceManager::IsStaging());
    ShareWorld("Ada");
    ComunityWorldController& g = OpenGallery();
    // In staging the cell is switched off altogether, unlike an unfilled one, which stays active
    // but outside the layout.
    EXPECT_FALSE(g.adCell->ActiveSelf());
    EXPECT_EQ(ShownNames().size(), 1u);
}

} // namespace
} // namespace palomir

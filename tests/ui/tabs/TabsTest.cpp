/*
 * Checks four ways of switching between pages: a manager over toggles, a toggle that shows one
 * panel of several, buttons paired with panels, and numbered paging buttons. Each test builds a
 * small tree of objects and wires the component inside the creation callback. It then switches
 * tabs through methods or clicks, and compares the events raised and the panels shown. Tab and
 * page events count from zero.
 */
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "tests/support/EngineFixture.h"
#include "ui/tabs/TabManager.h"
#include "ui/tabs/TabToggle.h"

#include <gtest/gtest.h>

#include <vector>

namespace palomir {
namespace {

class TabsTest : public EngineFixture {
protected:
    /// Three tab toggles in one group, under a tab manager that records what it raises.
    Ref<TabManager> ThreeTabs()
    {
        Ref<TabManager> tabs;
        // The component's fields are filled inside the creation callback, so that they are set by
        // the time Create returns.
        SceneObject::Create("Tabs", {}, [&](SceneObject& o) {
            auto& group = o.AddComponent<ToggleGroup>();
            std::vector<Ref<Toggle>> toggles;
            for (int i = 0; i < 3; ++i) {
                const Ref<SceneObject> t = SceneObject::Create("Tab", Ref<SceneObject>(&o));
                toggles.emplace_back(t->AddComponent<Toggle>());
            }
            tabs = Ref<TabManager>(o.AddComponent<TabManager>());
            tabs->toggleGroup = Ref<ToggleGroup>(group);
            tabs->tabButtons = toggles;
        });
        // The handler writes to the fixture's list, which starts empty for each test because gtest
        // makes a new fixture every time.
        tabs->OnTabSwitched().Subscribe([this](int i) { raised.push_back(i); });
        return tabs;
    }
    std::vector<int> raised;
};

TEST_F(TabsTest, TabManagerRaisesOnlyForATabTurnedOn)
{
    const Ref<TabManager> tabs = ThreeTabs();
    // No toggle is on at first, and -1 stands for that.
    EXPECT_EQ(tabs->GetActiveTab(), -1);
    // SetTabOn changes the active tab silently, while SwitchTab raises the event, and only if the
    // tab was not on already.
    tabs->SetTabOn(2);
    EXPECT_EQ(tabs->GetActiveTab(), 2);
    EXPECT_TRUE(raised.empty());
    tabs->SwitchTab(2);
    EXPECT_TRUE(raised.empty()) << "already on";
    tabs->SwitchTab(0);
    // Moving from 2 to 0 turns one toggle off and another on, yet a single event for the new tab
    // is raised.
    EXPECT_EQ(raised, std::vector<int>{0});
    EXPECT_EQ(tabs->GetActiveTab(), 0);
}

TEST_F(TabsTest, WarmUpRunsEveryTabOnceAndLeavesThemOff)
{
    const Ref<TabManager> tabs = ThreeTabs();
    // Each tab is raised once in order, so listeners can prepare their content, and afterwards no
    // tab is left active.
    tabs->WarmUp();
    EXPECT_EQ(raised, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(tabs->GetActiveTab(), -1);
}

TEST_F(TabsTest, TabToggleShowsOnePanelAndWraps)
{
    Ref<TabToggle> toggle;
    std::vector<Ref<SceneObject>> panels;
    SceneObject::Create("Panels", {}, [&](SceneObject& o) {
        for (int i = 0; i < 3; ++i) {
            panels.push_back(SceneObject::Create("Panel", Ref<SceneObject>(&o)));
        }
        toggle = Ref<TabToggle>(o.AddComponent<TabToggle>());
        toggle->tabs = panels;
        // Starting on the last of three panels lets a single NextTab show the wrap back to index
        // 0.
        toggle->currentTab = 2;
    });
    // Reads the active flags afresh on each call, so the same helper serves before and after every
    // switch.
    const auto shown = [&] {
        std::vector<bool> s;
        s.reserve(panels.size());
        for (const auto& p : panels) {
            s.push_back(p->ActiveSelf());
        }
        return s;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    toggle->NextTab();
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    toggle->SwitchTab(1);
    // Turning the owner off and on must keep tab 1, not go back to the starting tab 2.
    toggle->Owner().SetActive(false);
    toggle->Owner().SetActive(true);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false})) << "kept across disable";
}

} // namespace
} // namespace palomir

#include "ui/tabs/PagingButton.h"
#include "ui/tabs/PagingComponent.h"
#include "ui/tabs/TabStructure.h"

namespace palomir {
namespace {

TEST_F(TabsTest, TabStructureLocksOnlyTheCurrentTab)
{
    Ref<TabStructure> tabs;
    Ref<Button> a;
    Ref<Button> b;
    Ref<SceneObject> panelA;
    Ref<SceneObject> panelB;
    SceneObject::Create("Tabs", {}, [&](SceneObject& o) {
        const Ref<SceneObject> self(&o);
        a = Ref<Button>(SceneObject::Create("A", self)->AddComponent<Button>());
        b = Ref<Button>(SceneObject::Create("B", self)->AddComponent<Button>());
        panelA = SceneObject::Create("Panel A", self);
        panelB = SceneObject::Create("Panel B", self);
        tabs = Ref<TabStructure>(o.AddComponent<TabStructure>());
        tabs->tabRelationship = {{a, panelA}, {b, panelB}};
        // With this flag the current tab's button cannot be pressed, and it unlocks as soon as
        // another tab is chosen.
        tabs->inactiveCurrentTab = true;
    });
    // The first entry is open after one frame without any click: its panel shows and its button is
    // locked.
    StepFrames(1);
    EXPECT_TRUE(panelA->ActiveSelf());
    EXPECT_FALSE(panelB->ActiveSelf());
    EXPECT_FALSE(a->Interactable());
    b->Click();
    EXPECT_FALSE(panelA->ActiveSelf());
    EXPECT_TRUE(panelB->ActiveSelf());
    EXPECT_TRUE(a->Interactable());
    EXPECT_FALSE(b->Interactable());
}

TEST_F(TabsTest, PagingRebuildsItsButtonsAndReportsPagesFromZero)
{
    Ref<PagingComponent> paging;
    SceneObject::Create("Pages", {}, [&](SceneObject& o) {
        paging = Ref<PagingComponent>(o.AddComponent<PagingComponent>());
        // The owner doubles as the container, which is why its child count below equals the number
        // of page buttons.
        paging->container = Ref<SceneObject>(&o);
        // The template gets a bare object for each page and has to add both components and link
        // them, since the test reaches the clickable part through the button field.
        paging->pagingButtonTemplate = [](SceneObject& page) {
            auto& component = page.AddComponent<PagingButton>();
            component.button = Ref<Button>(page.AddComponent<Button>());
        };
    });
    std::vector<int> pages;
    // Subscribing comes before SetTotalPages, because setting the total already reports page 0.
    paging->PageChanged().Subscribe([&](int p) { pages.push_back(p); });
    paging->SetTotalPages(3);
    ASSERT_EQ(paging->Buttons().size(), 3u);
    EXPECT_FALSE(paging->Buttons()[0]->button->Interactable());
    EXPECT_TRUE(paging->Buttons()[2]->button->Interactable());
    paging->Buttons()[2]->button->Click();
    EXPECT_EQ(pages, (std::vector<int>{0, 2}));
    paging->SetTotalPages(2);
    // The frame lets the three old buttons go, so that only the two new ones are counted.
    StepFrames(1);
    EXPECT_EQ(paging->Owner().ChildCount(), 2);
    // A button's own page number counts from one, unlike the event: the second button holds 2,
    // while clicking the third one earlier reported 2.
    EXPECT_EQ(paging->Buttons()[1]->Page(), 2);
}

} // namespace
} // namespace palomir

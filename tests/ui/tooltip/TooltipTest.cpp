/*
 * Builds a real TooltipController and feeds it offers at chosen distances from a player fixed at
 * the origin, then reads back which labels its slots show. Offers register when enabled and
 * unregister when disabled, so a test adds or removes one through its scene object's active state.
 * Most changes reach the slots only when a scan runs, so tests advance time before reading; a tap
 * is the exception.
 */
#include "ui/tooltip/ITooltipProvider.h"
#include "ui/tooltip/TooltipController.h"
#include "ui/tooltip/TooltipItem.h"

#include "platform/Scene.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace palomir {
namespace {

/// A vehicle-like offer: "Drive" and "Destroy"; driving stops the offers.
struct Offer : Component, ITooltipProvider {
    std::vector<std::string> Contents() const override
    {
        return {name + " drive", name + " destroy"};
    }
    std::vector<std::string> TooltipIcons() const override { return {"d", "x"}; }
    void Action(int index) override
    {
        actions.push_back(index);
        // Index 0 is the drive entry of Contents(), so tapping it makes CanProvideNow() false and
        // withdraws both labels; index 1 leaves the offer standing.
        driving = index == 0;
    }
    bool CanProvideNow() const override { return !driving; }
    glm::vec3 Position() const override { return where; }
    void OnEnable() override { TooltipController::RegisterProvider(*this); }
    void OnDisable() override { TooltipController::UnregisterProvider(*this); }

    std::string name;
    glm::vec3 where{0.0f};
    bool driving = false;
    std::vector<int> actions;
};

class TooltipTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        controller = TooltipController::Build();
        // An empty result stands for a world that is not ready. Otherwise the player is at the
        // origin, so an offer at x = 1.5 has squared distance 2.25.
        controller->locatePlayer = [this]() -> std::optional<glm::vec3> {
            if (!worldReady) {
                return std::nullopt;
            }
            return glm::vec3(0.0f);
        };
    }
    Ref<Offer> Place(const std::string& name, glm::vec3 where)
    {
        Ref<Offer> offer;
        SceneObject::Create(name, {}, [&](SceneObject& o) {
            auto& c = o.AddComponent<Offer>();
            c.name = name;
            c.where = where;
            offer = Ref<Offer>(c);
        });
        return offer;
    }
    /// The labels of the shown slots, in order.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> labels;
        for (const Ref<TooltipItem>& item : controller->items) {
            if (item->Owner().ActiveSelf()) {
                labels.push_back(item->content);
            }
        }
        return labels;
    }
    /// More than four physics steps, within which a scan runs.
    void Scan() { AdvanceSeconds(6 * 0.02); }

    Ref<TooltipController> controller;
    bool worldReady = true;
};

TEST_F(TooltipTest, TheNearestOffersFillTheSlotsAndTheEdgeOfReachIsOut)
{
    Place("far", {2, 0, 0}); // squared distance exactly 4
    const Ref<Offer> near = Place("near", {0.5f, 0, 0});
    Place("mid", {1.5f, 0, 0});
    Scan();
    // Three labels are shown, so the second offer is cut after its first label, and "far" at
    // squared distance 4 is not offered at all.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"near drive", "near destroy", "mid drive"}));
    near->Owner().SetActive(false);
    Scan();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"mid drive", "mid destroy"}));
}

TEST_F(TooltipTest, ATapRunsTheActionAndTheScanThatFollowsHidesWhatIsNoLongerOffered)
{
    const Ref<Offer> car = Place("car", {1, 0, 0});
    Scan();
    ASSERT_EQ(Shown().size(), 2u);
    controller->items[0]->OnClick();
    EXPECT_EQ(car->actions, std::vector<int>{0});
    EXPECT_TRUE(Shown().empty()) << "at once, not at the next scan";

    // The slots are filled again first, and only then is the world made unready and the offer
    // withdrawn. A scan that still acted would empty them, so two labels prove that they were left
    // alone.
    car->driving = false;
    Scan();
    worldReady = false;
    car->driving = true;
    Scan();
    EXPECT_EQ(Shown().size(), 2u) << "while the world is not ready the slots stay";
}

} // namespace
} // namespace palomir

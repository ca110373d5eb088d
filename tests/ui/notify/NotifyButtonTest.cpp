/*
 * Builds small trees of NotifyButton and checks that a parent's dot is active only while something
 * below it notifies. The leaves are FlagDot, whose flag takes the place of a feature's state;
 * changing it through Set reports the change, which climbs from parent to parent within the same
 * call. Each test wires its tree first and runs one frame so the buttons can start, then changes
 * leaves and reads the dots without another frame.
 */
#include "ui/notify/NotifyButton.h"
#include "platform/Scene.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

/// A leaf whose feature is a flag, such as an unread mail.
struct FlagDot : NotifyButton {
    bool IsNotifying() const override { return flag; }
    void Set(bool on)
    {
        flag = on;
        OnChildNotifyStateChanged();
    }
    bool flag = false;
    // Counts starts, to show that a leaf with two parents is not started twice.
    int inits = 0;

protected:
    void OnInit() override { ++inits; }
};

class NotifyButtonTest : public EngineFixture {
protected:
    Ref<FlagDot> Leaf(const std::string& name, bool on)
    {
        Ref<FlagDot> leaf;
        SceneObject::Create(name, {}, [&](SceneObject& o) {
            leaf = Ref<FlagDot>(o.AddComponent<FlagDot>());
            // Written directly and not through Set, so nothing is reported while the leaf is still
            // being built.
            leaf->flag = on;
        });
        return leaf;
    }
    /// A parent button with a dot, over `children`.
    Ref<NotifyButton> Parent(std::vector<Ref<NotifyButton>> children, bool withDot = true)
    {
        Ref<NotifyButton> parent;
        SceneObject::Create("Parent", {}, [&](SceneObject& o) {
            parent = Ref<NotifyButton>(o.AddComponent<NotifyButton>());
            parent->childButtons = std::move(children);
        });
        if (withDot) {
            // Without a dot the icon stays unset, and the button only hands on the state of its
            // children.
            parent->notifyIcon = SceneObject::Create("Dot", Ref<SceneObject>(&parent->Owner()));
        }
        return parent;
    }
};

TEST_F(NotifyButtonTest, ADotFollowsItsChildrenUpTheTree)
{
    const Ref<FlagDot> mail = Leaf("Mail", true);
    const Ref<FlagDot> quest = Leaf("Quest", false);
    const Ref<NotifyButton> menu = Parent({mail, quest});
    const Ref<NotifyButton> top = Parent({menu}, false);
    const Ref<NotifyButton> topWithDot = Parent({top});
    StepFrames(1);
    EXPECT_TRUE(menu->notifyIcon->ActiveSelf());
    EXPECT_TRUE(topWithDot->notifyIcon->ActiveSelf()) << "a parent without a dot passes it on";
    mail->Set(false);
    EXPECT_FALSE(menu->notifyIcon->ActiveSelf());
    EXPECT_FALSE(topWithDot->notifyIcon->ActiveSelf());
    // Mail is off by now, so Quest alone lights the dots: one notifying child is enough.
    quest->Set(true);
    EXPECT_TRUE(topWithDot->notifyIcon->ActiveSelf());
}

TEST_F(NotifyButtonTest, OnlyVisibleChildrenCountWhenAsked)
{
    const Ref<FlagDot> gift = Leaf("Gift", true);
    // The flag stays true throughout; only the object's active state decides whether the parent
    // counts it.
    gift->Owner().SetActive(false);
    const Ref<NotifyButton> parent = Parent({gift});
    parent->isRequireActiveState = true;
    StepFrames(1);
    EXPECT_FALSE(parent->notifyIcon->ActiveSelf());
    gift->Owner().SetActive(true);
    EXPECT_TRUE(parent->notifyIcon->ActiveSelf()) << "enabling the child tells the parent";
}

TEST_F(NotifyButtonTest, ASharedChildStartsOnce)
{
    const Ref<FlagDot> invite = Leaf("Invite", false);
    const Ref<NotifyButton> a = Parent({invite});
    const Ref<NotifyButton> b = Parent({invite});
    StepFrames(1);
    EXPECT_EQ(invite->inits, 1);
    // One report has to reach both parents, so the second must not have taken the place of the
    // first.
    invite->Set(true);
    EXPECT_TRUE(a->notifyIcon->ActiveSelf());
    EXPECT_TRUE(b->notifyIcon->ActiveSelf());
}

} // namespace
} // namespace palomir

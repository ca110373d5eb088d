/*
 * Keeps a button's dot in step with its children. OnStart subscribes to each child, initialises it
 * and then works out the first state; after that a child's event runs OnChildNotifyStateChanged,
 * which raises this button's own event and refreshes its icon. IsNotifying asks down the tree
 * afresh each time, so no cached answer can go stale.
 */
#include "ui/notify/NotifyButton.h"

#include "platform/Ui.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

#include <algorithm>

namespace palomir {
namespace {

constexpr float DOT_SIZE = 2 * Theme::STEP;
constexpr glm::vec4 DOT_RED{0.90f, 0.18f, 0.16f, 1.0f};

} // namespace

Ref<SceneObject> NotifyButton::BuildDot(Ref<SceneObject> button)
{
    Ref<SceneObject> dot = ThemeParts::Element(button->Name() + " red dot", button);
    // Keeps a layout on the button from moving the dot out of its corner.
    dot->AddComponent<LayoutSize>().SetIgnoreLayout(true);
    auto& rect = *dot->GetComponent<UiRect>();
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetPivot({1, 1});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta({DOT_SIZE, DOT_SIZE});
    // The dot covers part of the button, so it must not catch the taps meant for it.
    ThemeParts::Fill(*dot, Theme::Circle(), DOT_RED).SetRaycastTarget(false);
    dot->SetActive(false);
    return dot;
}

bool NotifyButton::IsNotifying() const
{
    // With no children the answer is false, so a leaf has to override this. When
    // isRequireActiveState is set, a notifying child counts only if its ActiveInHierarchy equals
    // activeStateMatchTo; with false there, only inactive children count.
    return std::any_of(childButtons.begin(), childButtons.end(), [&](const Ref<NotifyButton>& c) {
        const NotifyButton* child = c.Get();
        if (!child || !child->IsNotifying()) {
            return false;
        }
        return !isRequireActiveState || child->Owner().ActiveInHierarchy() == activeStateMatchTo;
    });
}

void NotifyButton::OnChildNotifyStateChanged()
{
    notifyStateChanged.Raise();
    if (SceneObject* icon = notifyIcon.Get()) {
        const bool on = IsNotifying();
        if (icon->ActiveSelf() != on) {
            icon->SetActive(on);
        }
    }
}

void NotifyButton::Init()
{
    if (isInitiated) {
        return;
    }
    // Set before OnInit, so a call to Init from inside it returns at once.
    isInitiated = true;
    OnInit();
}

void NotifyButton::OnStart()
{
    for (const Ref<NotifyButton>& c : childButtons) {
        NotifyButton* child = c.Get();
        if (!child) {
            continue;
        }
        // Subscribed before the child's Init, so a change raised during its OnInit is not missed.
        child->OnNotifyStateChanged().Subscribe(*this, [self = Ref<NotifyButton>(this)] {
            if (NotifyButton* button = self.Get()) {
                button->OnChildNotifyStateChanged();
            }
        });
        child->Init();
    }
    OnChildNotifyStateChanged();
}

void NotifyButton::OnEnable()
{
    // A parent may count this button by its active state, so switching it on or off has to make
    // the parent ask again.
    notifyStateChanged.Raise();
}

void NotifyButton::OnDisable()
{
    notifyStateChanged.Raise();
}

void NotifyButton::OnDestroy()
{
    for (const Ref<NotifyButton>& c : childButtons) {
        if (NotifyButton* child = c.Get()) {
            child->OnNotifyStateChanged().UnsubscribeAll(*this);
        }
    }
}

} // namespace palomir

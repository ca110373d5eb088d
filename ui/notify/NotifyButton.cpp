#include "ui/notify/NotifyButton.h"

#include <algorithm>

namespace palomir {

bool NotifyButton::IsNotifying() const
{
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

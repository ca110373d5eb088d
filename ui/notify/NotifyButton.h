// The red dot that marks a button with something to claim.
#pragma once

#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Scene.h"

#include <vector>

namespace palomir {

/// A button's red dot. A leaf decides by itself whether it notifies; a parent notifies while
/// any of its children does, so dots light up through menus. A change travels up: a leaf
/// calls `OnChildNotifyStateChanged`, which raises `OnNotifyStateChanged`, which each parent
/// answers the same way. Main thread only.
class NotifyButton : public Component {
public:
    /// Whether the dot should show. The base answers from the children.
    virtual bool IsNotifying() const;
    /// Raises the change upward and shows the dot exactly while notifying.
    void OnChildNotifyStateChanged();
    /// Runs `OnInit` once; later calls do nothing.
    void Init();
    bool IsInitiated() const { return isInitiated; }
    Event<>& OnNotifyStateChanged() { return notifyStateChanged; }
    /// A red dot at the top right corner of `button`, hidden, for `notifyIcon`; its object is
    /// named after the button.
    static Ref<SceneObject> BuildDot(Ref<SceneObject> button);

    std::vector<Ref<NotifyButton>> childButtons;
    /// A child counts only while its object's active state equals `activeStateMatchTo`.
    bool isRequireActiveState = false;
    bool activeStateMatchTo = true;
    Ref<SceneObject> notifyIcon;

protected:
    /// A leaf starts watching its feature here.
    virtual void OnInit() {}
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Event<> notifyStateChanged;
    bool isInitiated = false;
};

} // namespace palomir

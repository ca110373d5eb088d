// The confirmation of a dangerous action, which unlocks after a count-down.
#pragma once

#include "foundation/lifetime/Singleton.h"
#include "platform/Ref.h"

#include <functional>
#include <string>

namespace palomir {

class Button;
class Popup;
class UiText;

/// Asks to confirm something that cannot be undone. The confirm button stays locked and
/// counts down for `countDownTime` seconds of real time, ticking once a second of game time.
/// One request at a time; opening it again restarts the count. Main thread only.
class WarningConfirmPopup : public Singleton<WarningConfirmPopup> {
public:
    static Ref<WarningConfirmPopup> Create();

    void Init(const std::string& content, std::function<void()> onConfirm,
              std::function<void()> onCancel);
    void CountDown();
    void Confirm();
    void Cancel();
    bool IsShown() const;

    float countDownTime = 5.0f;
    Ref<Popup> popup;
    Ref<UiText> contentText;
    Ref<UiText> confirmText;
    Ref<Button> confirmBtn;

private:
    void Close(std::function<void()> callback);
    double startTime = 0.0;
    std::function<void()> onConfirm;
    std::function<void()> onCancel;
};

} // namespace palomir

// The overlay that lists what the player has just received.
#pragma once

#include "platform/Scene.h"
#include "ui/popups/IInitializable.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace palomir {

class FadeGroup;

/// Shows rewards (mail gifts, daily gifts, the wheel, gift boxes) over everything until the
/// player closes it. One of the registry's popups, which initialises it although it starts
/// hidden. Main thread only.
class ReceiveOverlayController : public Component, public IInitializable {
public:
    /// A reward: its picture (an emoji or icon) and its text, both from the granting code.
    using Reward = std::pair<std::string, std::string>;
    /// The popup's name in the registry.
    static constexpr const char* POPUP_NAME = "ReceiveOverlay";
    static constexpr float FADE_SECONDS = 0.5f;

    /// The overlay on a canvas of its own, hidden, registered with the popup registry when
    /// one is there.
    static Ref<ReceiveOverlayController> Build();
    static Ref<ReceiveOverlayController> Instance();

    void Init() override;
    /// Lists `rewardList` in order, replacing what was listed, and fades in; blocks input at
    /// once.
    void Show(const std::vector<Reward>& rewardList);
    /// Lets input through at once and fades out, then deactivates.
    void Hide();
    bool IsShown() const;

    Ref<SceneObject> rewardContainer;
    /// Builds one listed reward under its parent.
    std::function<Ref<SceneObject>(Ref<SceneObject>)> rewardItemTemplate;
    Ref<FadeGroup> canvasGroup;
};

} // namespace palomir

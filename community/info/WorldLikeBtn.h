// The HUD's like toggle for the world the player is visiting.
#pragma once

#include "platform/Routine.h"
#include "platform/Scene.h"

#include <array>
#include <memory>

namespace palomir {

class WorldModel;

/// Likes or unlikes the current world at a tap, at once on screen, and tells the server the
/// final state 1.5 s after the last tap, so a burst of taps sends one request. A send that the
/// server refuses puts the world back as the server has it. The device's count of given likes
/// moves only when the server took a change. Main thread only.
class WorldLikeBtn : public Component {
public:
    static constexpr float SEND_DELAY_SECONDS = 1.5f;
    static constexpr float REFRESH_SECONDS = 1.0f;

    void SetLikeState(bool isLiked);
    /// Shows the like button when the current world is not liked, the unlike button when it is;
    /// neither in the player's own world.
    void ResetBtnState();

    // Set by the layout: 0 likes (shown while not liked), 1 unlikes.
    std::array<Ref<SceneObject>, 2> buttons;

protected:
    void OnStart() override;

private:
    void Send(std::shared_ptr<WorldModel> world);

    RoutineHandle delayLike;
    /// The state the server has, from before the taps of the pending send.
    bool confirmedLiked = false;
    bool hasPending = false;
};

} // namespace palomir

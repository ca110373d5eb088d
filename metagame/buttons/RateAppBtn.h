// Opens the store's review prompt when its button is pressed.
#pragma once

#include "platform/Scene.h"

namespace palomir {

/// On a button: a press starts the platform's review flow, and opens the game's store page
/// when that has not finished within two seconds. Platforms that forbid asking from a button
/// remove it when the screen starts.
class RateAppBtn : public Component {
public:
    /// Whether this platform lets a button ask for a review.
    static bool IsAllowed();

protected:
    void OnStart() override;
};

} // namespace palomir

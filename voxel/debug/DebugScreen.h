// The developers' text overlay of the open world.
#pragma once

#include <string>

#include "platform/Scene.h"

namespace palomir {

class UiText;

/// Shows, while its object is active (F3 toggles it), the frame rate, the player's cell and
/// chunk (counted from the world's middle), and everything known of the highlighted block: its
/// cell, chunk, facing, id, type, light and metadata, and the light of the cell before the
/// face the player looks at. Left Control + C copies the player's cell to the clipboard.
class DebugScreen : public Component {
public:
    /// Builds the overlay, hidden, on a canvas of its own over the world.
    static Ref<SceneObject> Build();

    /// The text of this frame.
    std::string Compose() const;
    /// Frames per second, sampled about once a second; 0 before the first sample.
    float FrameRate() const { return frameRate; }

    Ref<UiText> text;

protected:
    void OnFrame() override;

private:
    std::string DescribeHighlight() const;
    void HandleKeys() const;

    float frameRate = 0.0f;
    float timer = 0.0f;
};

} // namespace palomir

// The turning 3D preview of the blueprint selected in a list.
#pragma once

#include <memory>

#include "platform/Scene.h"

namespace palomir {

class BluePrint;
class Column;
class UiImage;

/// Shows the selected blueprint on the mesh stage, turning by itself; a drag turns it by hand
/// and it turns by itself again a second after the drag ends. Each selection builds a fresh
/// mesh, which the stage owns. Main thread only.
class BlueprintPreviewPane : public Component {
public:
    static constexpr float RESUME_SECONDS = 1.0f;

    /// The pane as a square picture of `size` in `column`.
    static Ref<BlueprintPreviewPane> Build(Column& column, float size);

    void Show(const BluePrint& blueprint);
    void Clear();
    void OnStartDrag();
    void OnDrag(glm::vec2 delta);
    void OnStopDrag();

    Ref<UiImage> image;
    /// Degrees a second while it turns by itself.
    float rotateSpeed = 10.0f;

protected:
    void OnFrame() override;
    void OnDisable() override;

private:
    float resumeIn = -1.0f;
};

} // namespace palomir

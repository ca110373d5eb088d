// Photographing the world for its thumbnail.
#pragma once

#include "platform/Image.h"
#include "platform/Scene.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <vector>

namespace palomir {

class UiImage;

/// The owner frames the view (walking and looking stay on while the HUD's parts hide), takes
/// a picture of the middle of the screen, and uploads it as the world's thumbnail or saves it
/// to the device's album. The picture, and the spawn point the first upload sends, are kept
/// until the server takes an upload, so a failed upload can be sent again as it was.
/// Main thread only.
class WorldCaptureLayer : public Component {
public:
    static constexpr int THUMBNAIL_WIDTH = 400;
    static constexpr const char* UPLOAD_LOCK = "thumbnailUpload";
    static constexpr float TOAST_SECONDS = 3.0f;

    static Ref<WorldCaptureLayer> Instance();
    static void SetInstance(Ref<WorldCaptureLayer> layer);

    /// The picture's size for a screen: 0.7 of its width and 0.9 of its height, each rounded
    /// to the nearest whole number (halves to even) and raised to a multiple of 4.
    static glm::ivec2 PictureSize(glm::ivec2 screen);
    /// The thumbnail's size for a picture: 400 wide, the height in proportion.
    static glm::ivec2 ThumbnailSize(glm::ivec2 picture);
    /// The screen rectangle's lower-left corner for a screen: (0.15 W, 0.05 H).
    static glm::ivec2 PictureOrigin(glm::ivec2 screen);
    /// Cuts the picture out of a whole screen's pixels, into its lower-left corner.
    static Image CutPicture(const Image& screen);

    void Open();
    void Close();
    /// Pictures the world through the current camera and shows the picture.
    void Capture();
    /// Shows a picture taken and offers to use or save it.
    void TakePicture(Image picture);
    void ReCapture();
    void UseTextureAsThumbnail();
    void SaveToDevice();
    void Cancel();

    bool HasPicture() const { return capturedPicture.has_value(); }

    // Set by the layout.
    Ref<SceneObject> framing;
    Ref<SceneObject> confirmPanel;
    Ref<UiImage> previewCaptureImage;
    /// The HUD's parts hidden while the layer is open.
    std::vector<Ref<SceneObject>> disableGameObjects;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void BackToInfoPanel();

    std::vector<bool> lastState;
    std::optional<Image> capturedPicture;
    /// The "spawn_point" the first upload of this picture sent; resent until one is taken.
    std::optional<std::string> pendingSpawnPoint;
    bool uploading = false;
};

} // namespace palomir

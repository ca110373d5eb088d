// One card of the Home world list.
#pragma once

#include "platform/Scene.h"

#include <memory>
#include <string>
#include <vector>

namespace palomir {

class UiImage;
class UiText;
class WorldModel;

/// A world's picture card, or an empty slot that offers a new world. Its name is unique
/// within the list: a repeated name is followed by (1), (2), ...
class WorldItem : public Component {
public:
    /// The card's pieces, set by its builder.
    Ref<UiText> nameTxt;
    Ref<UiText> lastModifiedTime;
    Ref<UiImage> picture;
    Ref<SceneObject> emptyOverlay;
    Ref<SceneObject> worldFace;
    Ref<SceneObject> selectingBorder;
    Ref<SceneObject> isShareIcon;
    Ref<SceneObject> outdateWarning;

    std::shared_ptr<WorldModel> worldModel;
    std::string worldName;

    /// Shows a world; `existNames` are the names shown so far.
    void Init(std::shared_ptr<WorldModel> data, const std::vector<std::string>& existNames);
    void InitAsEmpty();
    void SetSelectState(bool state);
    /// The world's update time; 0 for an empty slot.
    int64_t SortPoint() const;

    /// The unique name of `name` among `existNames`.
    static std::string UniqueName(const std::string& name,
                                  const std::vector<std::string>& existNames);
    /// Local time as "yyyy-MM-dd HH:mm:ss".
    static std::string FormatLocalTime(int64_t unixSeconds);
};

} // namespace palomir

// The panel about the world the player is in: its names, counts and picture, and the actions
// that fit the viewer.
#pragma once

#include "platform/Scene.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace palomir {

class Button;
class Popup;
class UiImage;
class UiText;
enum class CostumeType : uint32_t;

/// Shows the current world's record. Its owner publishes, renames and photographs the world; a
/// visitor likes or unlikes it and opens the owner's profile. The record and the buttons change
/// only once the server has taken a change; the device's count of given likes moves only with
/// a like or unlike that the server confirmed. Main thread only.
class WorldInfoShow : public Component {
public:
    static constexpr const char* LIKED_COUNT_KEY = "worlds_liked_count";
    static constexpr int MIN_NAME_LENGTH = 3;
    static constexpr int MAX_NAME_LENGTH = 20;
    static constexpr const char* VALID_CHARACTERS =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-' ";
    static constexpr float MAINTENANCE_TOAST_SECONDS = 3.0f;

    /// The panel of the open world's HUD, from when it is built (shown or not).
    static Ref<WorldInfoShow> Instance();
    static void SetInstance(Ref<WorldInfoShow> panel);

    /// Why a world name is refused, in the order the checks run; none for a valid name.
    /// Lengths count UTF-16 code units.
    static std::optional<std::string> NameError(const std::string& name);

    /// Shows the panel filled from the current world's record.
    void Open();
    void Close();
    void Publish();
    void SetPublicState(bool isPublic);
    void SetLikeState(bool isLiked);
    void RequestNewCapture();
    void RequestChangeWorldName();
    void RequestChangeWorldName(const std::string& content, const std::function<void()>& callback);
    void Inspect();
    /// Turns the owner's figure by a drag on its picture.
    void OnManequinDrag(glm::vec2 delta);

    // Set by the layout.
    Ref<Popup> popup;
    Ref<UiText> worldName;
    Ref<UiText> biomeName;
    Ref<UiText> ownerName;
    Ref<UiText> uidText;
    Ref<UiText> visitCount;
    Ref<UiText> likeCount;
    Ref<UiImage> thumbnail;
    /// The owner's portrait, level, points into the level and the bar of them.
    Ref<UiImage> ownerAvatar;
    Ref<UiText> ownerLevel;
    Ref<UiText> ownerExp;
    Ref<UiImage> ownerExpBar;
    /// The owner's figure, turning on their mount, and what it is built from.
    Ref<UiImage> figurePreview;
    SceneObject::Template mannequinTemplate;
    /// 0 shown while the world is shared (it unpublishes), 1 while it is not (it publishes).
    std::array<Ref<SceneObject>, 2> changePublicStateButton;
    /// 0 likes (shown while not liked), 1 unlikes (shown while liked).
    std::array<Ref<SceneObject>, 2> changeLikeStateButtons;
    /// The owner's rename and capture buttons.
    Ref<SceneObject> ownerButtons;
    Ref<SceneObject> visitorButtons;
    Ref<Popup> thumbnailNotice;

protected:
    void OnDisable() override;

private:
    void Refresh();
    void ShowPublishState(bool shared);
    void ShowLikeState(bool liked);
    void SendName(const std::string& name, const std::function<void()>& callback);
    /// Shows the owner's level and portrait: the player's own at once, another player's from
    /// their public record. Nothing of an owner shown before stays, and a reply about another
    /// owner than the one shown now is dropped.
    void ShowOwner(int ownerId, bool mine);
    void ShowOwnerPortrait(std::vector<std::pair<uint16_t, uint16_t>> look);
    void ShowFigure(const std::vector<std::pair<CostumeType, std::string>>& set, int mountId);
    void HideFigure();

    int shownOwner = 0;
    Ref<SceneObject> mannequin;
};

} // namespace palomir

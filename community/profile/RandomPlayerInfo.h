// Another player as others see them: name, level, costume, mount and shared worlds.
#pragma once

#include "platform/Json.h"
#include "platform/Scene.h"

#include <glm/vec2.hpp>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace palomir {

class ListStatus;
class Popup;
class RandomPlayerInfoWorldItem;
class UiImage;
class UiText;
enum class CostumeType : uint32_t;

/// The profile popup. Each opening clears what the previous player showed and asks the server
/// for the player's record and shared worlds; a reply for a player other than the one shown
/// now is dropped. Requests run on the root object, so they finish after the popup closes.
/// Main thread only.
class RandomPlayerInfo : public Component {
public:
    using CostumeSet = std::vector<std::pair<CostumeType, std::string>>;

    static constexpr int DEFAULT_MOUNT = 3;
    /// The shared worlds' list shows that it failed when no answer comes this long.
    static constexpr float ANSWER_TIMEOUT_SECONDS = 15.0f;
    static constexpr int MOUNT_BITS = 10;
    /// The currency type of experience points in a player's record.
    static constexpr int EXP_TYPE = 2;

    static Ref<RandomPlayerInfo> Instance();
    static void SetInstance(Ref<RandomPlayerInfo> popup);

    /// The mount an equipment text stands for: the number in its first ten bits, lowest first,
    /// when it holds that many; else the default mount.
    static int MountFromEquipment(const std::string& equipment);
    /// What a player wears who has no costume file.
    static CostumeSet DefaultCostumeSet();
    /// The experience points of a public player record; none when it holds no valid entry.
    static std::optional<int> ExpOf(const Json& user);
    /// Downloads and decodes the costume file a public player record names, and calls back with
    /// the set; at once with the default set when it names none. Runs on the root object.
    static void RequestCostume(const Json& user, int playerId,
                               std::function<void(CostumeSet)> onSet);
    /// As above, for the costume file at `url`; none for an empty one.
    static void RequestCostume(const std::string& url, int playerId,
                               std::function<void(CostumeSet)> onSet);
    /// "Lvl " and the level, the points into it over its span, and the bar easing there; full
    /// at the top level.
    static void ShowLevel(int exp, const Ref<UiText>& level, const Ref<UiText>& expText,
                          const Ref<UiImage>& bar);

    /// Shows the popup for this player and asks for their record and worlds.
    void SetupDataFor(int playerId);
    void Close();
    void OnDrag(glm::vec2 delta);

    int PlayerId() const { return playerId; }
    int MountId() const { return mountId; }
    const CostumeSet& CachedCostumeData() const { return cachedCostumeData; }
    std::vector<Ref<RandomPlayerInfoWorldItem>> Rows() const { return rows; }

    // Set by the layout.
    Ref<Popup> popup;
    Ref<UiText> nameText;
    Ref<UiText> uidText;
    Ref<UiText> levelText;
    Ref<UiText> expText;
    Ref<UiImage> expBar;
    Ref<UiImage> previewImage;
    /// The player's portrait.
    Ref<UiImage> avatarImage;
    Ref<UiText> mountText;
    Ref<SceneObject> worldContainer;
    Ref<ListStatus> worldStatus;
    std::function<Ref<RandomPlayerInfoWorldItem>(Ref<SceneObject> parent)> rowBuilder;
    SceneObject::Template mannequinTemplate;

protected:
    void OnDisable() override;

private:
    void Clear();
    void QueryPlayerInfo();
    void QueryPlayerWorldInfo();
    void OnPlayerDataReceived(const Json* user);
    void InitLevelData(int exp);
    void BuildManequin();
    void OnReceiveWorldData(const Json* array);
    void HideFigure();

    int playerId = 0;
    int mountId = DEFAULT_MOUNT;
    CostumeSet cachedCostumeData;
    Ref<SceneObject> mannequin;
    std::vector<Ref<RandomPlayerInfoWorldItem>> rows;
};

} // namespace palomir

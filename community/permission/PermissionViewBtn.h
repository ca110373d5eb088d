// The visitor's role in another player's world, and the co-builder key that raises it.
#pragma once

#include "platform/Scene.h"

#include <functional>
#include <optional>
#include <string>

namespace palomir {

class UiText;

/// How the server answered a key check.
enum class KeyCheck { Accepted, Refused, Failed };

/// The role button of the world's HUD. Class-wide it holds the key accepted for the open world
/// (`UsingKey`), which the world's saves and pushes send as "permission_key". The accepted key
/// of each world is kept in the device's credential storage only, and is never logged. Main
/// thread only.
class PermissionViewBtn : public Component {
public:
    static constexpr const char* SAVED_KEY_PREFIX = "savedkey_";
    static constexpr const char* VALIDATE_LOCK = "keyValidate";
    static constexpr const char* CHECK_URI = "/worlds/check-permission-key";
    /// A check that no answer ends within this many seconds of real time counts as failed, so
    /// the busy indicator never stays for the run.
    static constexpr float ANSWER_TIMEOUT_SECONDS = 15.0f;
    static constexpr float TOAST_SECONDS = 3.0f;

    /// The key accepted for the open world, when one is and it is not empty.
    static std::optional<std::string> ValidKey();
    static bool IsKeyValid();
    /// Forgets the accepted key. Runs at every entry into a world, so a key never carries over
    /// into another world.
    static void ClearUsingKey();

    /// The stored key of a world; empty when none. A key found in the plain preferences (where
    /// older versions kept it) is moved into the credential storage.
    static std::string SavedKey(int worldId);
    static void StoreKey(int worldId, const std::string& key);
    static void DeleteKey(int worldId);

    /// Sends a non-empty key to the server's check for the current world under the
    /// "keyValidate" indicator, owned by `owner`, and calls `onAnswer` once: accepted or
    /// refused from a 200 or 403, failed (with the toast "Cannot validate permission key!") for
    /// any other answer or none in time.
    static void CheckKey(Component& owner, const std::string& key,
                         std::function<void(KeyCheck)> onAnswer);

    /// Checks a key; an accepted one becomes the world's co-builder key, a refused one is
    /// forgotten and deleted.
    void ValidateKey(const std::string& key);
    void SetKeyValid(const std::string& key);
    void SetKeyInvalid(const std::string& key);
    /// Label and picture by the role; the enter-key button only for a visitor of a world that
    /// takes a key and has none accepted.
    void ResetVisual();
    /// Asks for the key.
    void ShowInput();

    // Set by the layout.
    Ref<UiText> permissionText;
    Ref<UiText> permissionImg;
    Ref<SceneObject> keyButton;

protected:
    void OnEnable() override;
};

} // namespace palomir

// The small busy indicator that does not block the screen.
#pragma once

#include "foundation/lifetime/Singleton.h"
#include "platform/Ref.h"
#include "ui/loading/LockOwner.h"

#include <string>
#include <utility>
#include <vector>

namespace palomir {

class FadeGroup;
class SceneObject;
class UiText;

/// A spinner and one line of text, shown while any owner holds an entry. Each entry carries a
/// message and the oldest entry's message is shown. There is no time limit. The entries are
/// one list for the whole run. Main thread only.
class SoftLoading : public Singleton<SoftLoading> {
public:
    /// Builds the indicator on a canvas of its own. It starts hidden.
    static Ref<SoftLoading> Create();

    /// Adds an entry unless `owner` already holds one (which keeps its old message).
    static void Show(const std::string& message, const LockOwner& owner);
    static void Push(const std::string& message, const LockOwner& owner) { Show(message, owner); }
    /// An entry owned by its own message, released `seconds` of real time later. A message
    /// already held is not added again, and its first timer releases it.
    static void Push(const std::string& message, float seconds);
    static void Unlock(const LockOwner& owner);
    /// Removes the first entry of `owner`; nothing when it holds none.
    void Hide(const LockOwner& owner);
    /// Replaces the message of `owner`'s entry, on screen at once when it was being shown.
    void ChangeMessage(const std::string& message, const LockOwner& owner);
    void ForceUnlockAll();
    void ForceUnlockAll(float delay);
    static bool IsLoading();
    static bool IsLockingBy(const LockOwner& owner);
    /// The line on screen.
    std::string ShownMessage() const;

    float fadeDuration = 0.1f;
    Ref<FadeGroup> canvasGroup;
    Ref<UiText> messageText;
    Ref<SceneObject> loadingImage;

protected:
    void OnAwake() override;
    void OnStart() override;
    void OnPhysicsStep() override;

private:
    void Open();
    void OnUnlock();
    void Refresh();
};

} // namespace palomir

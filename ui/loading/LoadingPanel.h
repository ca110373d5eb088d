// The full-screen panel that blocks input while something loads.
#pragma once

#include "foundation/lifetime/Singleton.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/loading/LockOwner.h"

#include <functional>
#include <string>
#include <vector>

namespace palomir {

class FadeGroup;
class UiImage;
class UiText;

/// Blocks the screen while at least one owner holds a lock, with a bar that advances as locks
/// are released, and closes itself after the last one. The set of owners is one for the whole
/// run; an owner already held is not taken twice. A safety timer, restarted by every new lock,
/// drops all locks once no lock has been taken for `lockTimeout` seconds of real time, so a
/// lost unlock never leaves the game blocked. Main thread only.
class LoadingPanel : public Singleton<LoadingPanel> {
public:
    using Callback = std::function<void()>;

    /// Builds the panel on a canvas of its own, over every other screen. It starts hidden.
    static Ref<LoadingPanel> Create();

    static void Lock(const LockOwner& owner) { Show({}, owner); }
    static void Lock(Callback onAnimated, const LockOwner& owner)
    {
        Show(std::move(onAnimated), owner);
    }
    /// Takes the lock. `onAnimated` runs once: when the opening fade ends (first lock) or
    /// inside this call (already open). It never runs when `owner` was already held, nor when
    /// there is no panel yet (the lock is still recorded).
    static void Show(Callback onAnimated, const LockOwner& owner);
    static void Unlock(const LockOwner& owner);
    /// Releases a held owner; an owner that is not held is ignored.
    void Hide(const LockOwner& owner);
    /// Whether the panel is up: open, opening or closing.
    static bool IsLoading();
    static bool IsLockingBy(const LockOwner& owner);
    static int LockCount();
    /// Drops every lock, now or after `delay` seconds of real time.
    void ForceUnlockAll();
    void ForceUnlockAll(float delay);
    /// Restarts the safety timer.
    static void ResetForceUnlock();
    /// Cancels the pending safety timer; the locks stay held.
    void StopForceUnlock();

    /// Where the bar is heading, 0 to 1, and the percentage shown under it.
    float TargetProgress() const { return currentProgress; }
    float ShownProgress() const;
    std::string ShownText() const;

    float fadeDuration = 0.5f;
    float lockTimeout = 10.0f;
    Ref<FadeGroup> canvasGroup;
    Ref<UiImage> progressBar;
    Ref<UiText> loadingText;

protected:
    void OnAwake() override;
    void OnStart() override;

private:
    void Open(Callback onAnimated);
    void OnUnlock();
    void Close();
    void SetText(float share);

    float currentProgress = 0.0f;
    int maxLock = 0;
    RoutineHandle forceUnlock;
    RoutineHandle closing;
    RoutineHandle settling;
};

} // namespace palomir

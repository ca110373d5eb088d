/*
 * Keeps a loading panel open for as long as somebody holds a lock on it, and shows the share of
 * locks released so far. The lock list is shared by the static and member functions and exists
 * without a panel. `Show` adds a lock and the first one opens the panel; `Hide` removes one and
 * `OnUnlock` moves the bar on the next frame. When the bar has arrived and no lock is left,
 * `Close` pauses, fades and deactivates the panel. A timeout releases everything if the locks stay
 * too long.
 */
#include "ui/loading/LoadingPanel.h"

#include "foundation/commons/Commons.h"
#include "foundation/hub/SignalHub.h"
#include "platform/Tween.h"
#include "platform/Ui.h"

#include <fmt/format.h>

#include <algorithm>

namespace palomir {

namespace {

/// How long the bar takes to reach a new share, and how long a full bar stays before closing.
constexpr float BAR_SECONDS = 0.5f;
constexpr float FULL_BAR_PAUSE_SECONDS = 0.5f;
constexpr float PERCENT = 100.0f;
/// An empty pill would draw as a dot.
constexpr float LEAST_BAR = 0.06f;

// Built on first use, so a lock can be taken before any panel exists.
std::vector<LockOwner>& Locks()
{
    static std::vector<LockOwner> locks;
    return locks;
}

bool Holds(const LockOwner& owner)
{
    const auto& locks = Locks();
    return std::find(locks.begin(), locks.end(), owner) != locks.end();
}

} // namespace

void LoadingPanel::OnAwake()
{
    Locks().clear();
}

void LoadingPanel::OnStart()
{
    // A lock taken between awaking and starting keeps the panel up.
    if (Locks().empty()) {
        if (FadeGroup* group = canvasGroup.Get()) {
            group->SetAlpha(0.0f);
        }
        Owner().SetActive(false);
    }
}

void LoadingPanel::Show(Callback onAnimated, const LockOwner& owner)
{
    // An owner holds at most one lock. A repeated call neither runs its callback nor restarts the
    // timeout.
    if (Holds(owner)) {
        return;
    }
    Locks().push_back(owner);
    LoadingPanel* panel = Instance().Get();
    if (!panel) {
        return;
    }
    // The new lock is already in the list, so a size of 1 means it is the first. Later owners find
    // the panel open and are called back at once.
    if (Locks().size() == 1) {
        panel->Open(std::move(onAnimated));
    } else if (onAnimated) {
        onAnimated();
    }
    // Must follow `Open`, which sets the count to zero; the first lock thus makes it 1.
    ++panel->maxLock;
    // Each new lock starts the timeout afresh, so it runs from the latest one.
    ResetForceUnlock();
}

void LoadingPanel::Open(Callback onAnimated)
{
    FadeGroup* group = canvasGroup.Get();
    if (group) {
        Tween::StopAll(*group);
        group->SetAlpha(0.0f);
    }
    Owner().SetActive(true);
    SignalHub::SetOverlayState(*this, true);
    // A close left over from the previous load would otherwise hide the panel just opened, and a
    // pending settle would move the new bar.
    StopRoutine(closing);
    StopRoutine(settling);
    closing = {};
    settling = {};
    if (group) {
        Tween::Fade(*group, 1.0f, fadeDuration).OnComplete([onAnimated = std::move(onAnimated)] {
            if (onAnimated) {
                onAnimated();
            }
        });
    } else if (onAnimated) {
        onAnimated();
    }
    currentProgress = 0.0f;
    maxLock = 0;
    if (UiImage* bar = progressBar.Get()) {
        Tween::StopAll(*bar);
        bar->SetFillAmount(0.0f);
    }
    SetText(0.0f);
}

void LoadingPanel::Unlock(const LockOwner& owner)
{
    if (LoadingPanel* panel = Instance().Get()) {
        panel->Hide(owner);
        return;
    }
    // A lock taken while no panel exists is still recorded, so it must be releasable too.
    auto& locks = Locks();
    const auto it = std::find(locks.begin(), locks.end(), owner);
    if (it != locks.end()) {
        locks.erase(it);
    }
}

void LoadingPanel::Hide(const LockOwner& owner)
{
    auto& locks = Locks();
    const auto it = std::find(locks.begin(), locks.end(), owner);
    // Releasing a lock that isn't held must not move the bar or start a close.
    if (it == locks.end()) {
        return;
    }
    locks.erase(it);
    OnUnlock();
}

bool LoadingPanel::IsLoading()
{
    const LoadingPanel* panel = Instance().Get();
    return panel && panel->Owner().ActiveInHierarchy();
}

bool LoadingPanel::IsLockingBy(const LockOwner& owner)
{
    return Holds(owner);
}

int LoadingPanel::LockCount()
{
    return static_cast<int>(Locks().size());
}

void LoadingPanel::ForceUnlockAll()
{
    Locks().clear();
    OnUnlock();
}

void LoadingPanel::ForceUnlockAll(float delay)
{
    // The reference is checked again when the timer fires, as the panel may be gone by then.
    const Ref<LoadingPanel> self(this);
    Commons::SetTimeoutUnscaledTime(
        *this,
        [self] {
            if (LoadingPanel* panel = self.Get()) {
                panel->ForceUnlockAll();
            }
        },
        delay);
}

void LoadingPanel::ResetForceUnlock()
{
    LoadingPanel* panel = Instance().Get();
    if (!panel) {
        return;
    }
    panel->StopForceUnlock();
    const Ref<LoadingPanel> self(panel);
    panel->forceUnlock = Commons::SetTimeoutUnscaledTime(
        *panel,
        [self] {
            if (LoadingPanel* p = self.Get()) {
                // The routine is already running, so its handle is dropped before the unlock and
                // nothing tries to stop it later.
                p->forceUnlock = {};
                p->ForceUnlockAll();
            }
        },
        panel->lockTimeout);
}

void LoadingPanel::StopForceUnlock()
{
    StopRoutine(forceUnlock);
    forceUnlock = {};
}

float LoadingPanel::ShownProgress() const
{
    const UiImage* bar = progressBar.Get();
    return bar ? bar->FillAmount() : 0.0f;
}

std::string LoadingPanel::ShownText() const
{
    const UiText* text = loadingText.Get();
    return text ? text->Text() : std::string();
}

void LoadingPanel::OnUnlock()
{
    // The share is taken at the end of the frame, so that locks released and taken together
    // in one frame move the bar once.
    const Ref<LoadingPanel> self(this);
    settling = Commons::WaitNextFrame(*this, [self] {
        LoadingPanel* panel = self.Get();
        if (!panel) {
            return;
        }
        panel->settling = {};
        const int held = LockCount();
        // `maxLock` counts the locks taken since the panel opened, not those held at once: with 3
        // taken and 1 still held the share is 2 / 3, shown as 66%. The zero test avoids a division
        // by zero.
        panel->currentProgress = panel->maxLock == 0 ? 0.0f
                                                     : static_cast<float>(panel->maxLock - held) /
                                                           static_cast<float>(panel->maxLock);
        UiImage* bar = panel->progressBar.Get();
        if (!bar) {
            // With no bar there is no tween whose end could close the panel, so it is closed from
            // here.
            if (held == 0) {
                panel->Close();
            }
            return;
        }
        Tween::StopAll(*bar);
        Tween::Fill(*bar, panel->currentProgress, BAR_SECONDS)
            .SetEase(Ease::Linear)
            .OnStep([self] {
                if (LoadingPanel* p = self.Get()) {
                    p->SetText(p->ShownProgress());
                }
            })
            .OnComplete([self] {
                LoadingPanel* p = self.Get();
                // Asked again when the bar arrives, because a new lock may have been taken during
                // the half second it moved.
                if (p && Locks().empty()) {
                    p->Close();
                }
            });
    });
}

void LoadingPanel::Close()
{
    const Ref<LoadingPanel> self(this);
    // Only one close may be pending; a second request starts the pause again.
    StopRoutine(closing);
    closing = Commons::SetTimeoutUnscaledTime(
        *this,
        [self] {
            LoadingPanel* panel = self.Get();
            if (!panel) {
                return;
            }
            panel->closing = {};
            const auto hide = [self] {
                // The fade takes time as well, so the locks are checked once more before the panel
                // is deactivated and its overlay cleared.
                if (LoadingPanel* p = self.Get(); p && Locks().empty()) {
                    p->Owner().SetActive(false);
                    SignalHub::SetOverlayState(*p, false);
                }
            };
            if (FadeGroup* group = panel->canvasGroup.Get()) {
                Tween::Fade(*group, 0.0f, panel->fadeDuration).OnComplete(hide);
            } else {
                hide();
            }
        },
        FULL_BAR_PAUSE_SECONDS);
}

void LoadingPanel::SetText(float share)
{
    // The bar keeps its rounded ends: its image's fill amount is the value, and the image's
    // rectangle grows with it, never below a short stub.
    if (UiImage* bar = progressBar.Get()) {
        if (auto* rect = bar->Owner().GetComponent<UiRect>()) {
            // At a share of 0 the rectangle still covers 6% of the width while the text reads 0%.
            rect->SetAnchorMax({std::clamp(share, LEAST_BAR, 1.0f), 1.0f});
        }
    }
    if (UiText* text = loadingText.Get()) {
        // The cast drops the fraction, so 100% shows only when the share is full.
        text->SetText(fmt::format("{}%", static_cast<int>(share * PERCENT)));
    }
}

} // namespace palomir

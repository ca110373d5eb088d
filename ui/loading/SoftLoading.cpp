/*
 * Keeps one run-wide list of busy entries and opens or fades out the indicator to match it. Show
 * adds an entry and opens the indicator on the first one; Hide and the forced unlocks remove
 * entries and leave the closing to OnUnlock, which decides a frame later from the list as it then
 * stands. The front entry is the oldest, and Refresh puts its message on screen. The list is
 * static, so entries can be added and released while no indicator exists.
 */
#include "ui/loading/SoftLoading.h"

#include "foundation/commons/Commons.h"
#include "foundation/root/GlobalData.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/Ui.h"

#include <algorithm>
#include <cmath>

namespace palomir {

namespace {

/// The spinner turns clockwise at this many degrees a second of real time.
constexpr float SPIN_DEGREES_PER_SECOND = -150.0f;
constexpr float FULL_TURN = 360.0f;

struct Entry {
    LockOwner owner;
    std::string message;
};

// The list is built on the first call, whatever the order in which other statics are set up.
std::vector<Entry>& Entries()
{
    static std::vector<Entry> entries;
    return entries;
}

std::vector<Entry>::iterator FindEntry(const LockOwner& owner)
{
    auto& entries = Entries();
    return std::find_if(entries.begin(), entries.end(),
                        [&](const Entry& e) { return e.owner == owner; });
}

} // namespace

void SoftLoading::OnAwake()
{
    // The list outlives any one indicator, so a new one starts it afresh.
    Entries().clear();
}

void SoftLoading::OnStart()
{
    // An entry taken since OnAwake keeps the indicator up.
    if (Entries().empty()) {
        if (FadeGroup* group = canvasGroup.Get()) {
            group->SetAlpha(0.0f);
        }
        Owner().SetActive(false);
    }
}

void SoftLoading::OnPhysicsStep()
{
    if (SceneObject* spinner = loadingImage.Get()) {
        // The angle comes from the clock, not from the previous angle, so the step rate does not
        // change the speed: at 3 seconds, -450 degrees wraps to -90.
        const float angle =
            std::fmod(SPIN_DEGREES_PER_SECOND * static_cast<float>(Clock::RealTime()), FULL_TURN);
        spinner->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, angle});
    }
}

void SoftLoading::Show(const std::string& message, const LockOwner& owner)
{
    SoftLoading* indicator = Instance().Get();
    if (FindEntry(owner) != Entries().end()) {
        return;
    }
    Entries().push_back({owner, message});
    // Only the step from no entry to one opens the indicator; later entries queue behind the front
    // one.
    if (indicator && Entries().size() == 1) {
        indicator->Open();
    }
}

void SoftLoading::Push(const std::string& message, float seconds)
{
    // The message itself is the key. A repeat returns before a second timer is started, because
    // that timer could later release a newer entry with the same text.
    if (FindEntry(message) != Entries().end()) {
        return;
    }
    Show(message, message);
    if (SoftLoading* indicator = Instance().Get()) {
        const Ref<SoftLoading> self(indicator);
        Commons::SetTimeoutUnscaledTime(
            *indicator,
            [self, message] {
                if (SoftLoading* i = self.Get()) {
                    i->Hide(message);
                }
            },
            seconds);
    }
}

void SoftLoading::Open()
{
    Owner().SetActive(true);
    if (FadeGroup* group = canvasGroup.Get()) {
        // A closing fade may still be running; it is stopped first so that two fades do not drive
        // the same alpha.
        Tween::StopAll(*group);
        group->SetAlpha(0.0f);
        Tween::Fade(*group, 1.0f, fadeDuration);
    }
    Refresh();
}

void SoftLoading::Unlock(const LockOwner& owner)
{
    if (SoftLoading* indicator = Instance().Get()) {
        indicator->Hide(owner);
        return;
    }
    // An entry added while no indicator exists is still held, so it must be releasable too.
    if (const auto it = FindEntry(owner); it != Entries().end()) {
        Entries().erase(it);
    }
}

void SoftLoading::Hide(const LockOwner& owner)
{
    const auto it = FindEntry(owner);
    if (it == Entries().end()) {
        return;
    }
    Entries().erase(it);
    OnUnlock();
}

void SoftLoading::ChangeMessage(const std::string& message, const LockOwner& owner)
{
    const auto it = FindEntry(owner);
    if (it == Entries().end()) {
        return;
    }
    it->message = message;
    // Only the front entry is on screen; the others show their new message when they reach the
    // front.
    if (it == Entries().begin()) {
        Refresh();
    }
}

void SoftLoading::ForceUnlockAll()
{
    Entries().clear();
    OnUnlock();
}

void SoftLoading::ForceUnlockAll(float delay)
{
    const Ref<SoftLoading> self(this);
    Commons::SetTimeoutUnscaledTime(
        *this,
        [self] {
            if (SoftLoading* i = self.Get()) {
                i->ForceUnlockAll();
            }
        },
        delay);
}

bool SoftLoading::IsLoading()
{
    const SoftLoading* indicator = Instance().Get();
    return indicator && indicator->Owner().ActiveInHierarchy();
}

bool SoftLoading::IsLockingBy(const LockOwner& owner)
{
    return FindEntry(owner) != Entries().end();
}

std::string SoftLoading::ShownMessage() const
{
    const UiText* text = messageText.Get();
    return text ? text->Text() : std::string();
}

void SoftLoading::OnUnlock()
{
    // The root hosts this step, so that it runs even while the indicator is inactive; without
    // a root (a screen tried on its own) the indicator hosts it.
    Component* host = GlobalData::Instance().Get();
    if (!host) {
        host = this;
    }
    const Ref<SoftLoading> self(this);
    // Waiting a frame lets a lock taken right after the unlock count: the step then finds the list
    // filled and only refreshes the line.
    Commons::WaitNextFrame(*host, [self] {
        SoftLoading* indicator = self.Get();
        if (!indicator || !indicator->Owner().ActiveInHierarchy()) {
            return;
        }
        if (!Entries().empty()) {
            indicator->Refresh();
            return;
        }
        FadeGroup* group = indicator->canvasGroup.Get();
        if (!group) {
            indicator->Owner().SetActive(false);
            return;
        }
        Tween::StopAll(*group);
        Tween::Fade(*group, 0.0f, indicator->fadeDuration).OnComplete([self] {
            // An entry may arrive while the fade runs, so the list is checked again before the
            // indicator is switched off.
            if (SoftLoading* i = self.Get(); i && Entries().empty()) {
                i->Owner().SetActive(false);
            }
        });
    });
}

void SoftLoading::Refresh()
{
    UiText* text = messageText.Get();
    // With no entries left, the last message stays readable during the fade out.
    if (text && !Entries().empty()) {
        text->SetText(Entries().front().message);
    }
}

} // namespace palomir

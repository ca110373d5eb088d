/*
 * Drives the event popup's countdown, picture and enter button. Start reads the event's end from
 * the remote configuration and begins the tick, while each enabling asks for the world's picture.
 * A click is checked against the end time, the loaded record and the loading lock, in that order,
 * before the loading panel is shown and the popup hidden.
 */
#include "community/event/EventWorldInfo.h"

#include "community/event/EventWorldBtn.h"
#include "foundation/commons/Commons.h"
#include "online/config/RemoteConfigLoader.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "storage/home/WorldPictures.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
#include "ui/loading/LoadingPanel.h"
#include "ui/loading/LockOwner.h"
#include "ui/notice/StackedNoticeController.h"
#include "ui/theme/Popup.h"
#include "voxel/world/World.h"

#include <fmt/format.h>

namespace palomir {

namespace {

constexpr int64_t SECONDS_PER_DAY = 86400;
constexpr int64_t SECONDS_PER_HOUR = 3600;
constexpr int64_t SECONDS_PER_MINUTE = 60;
constexpr const char* MAIN_SCENE = "Main";

} // namespace

// For 93784 seconds, one day leaves 7384, giving "01 days 02:03:04". Zero and negative values give
// the ended text.
std::string EventWorldInfo::FormatTimeLeft(int64_t secondsLeft)
{
    if (secondsLeft <= 0) {
        return ENDED_TEXT;
    }
    const int64_t rest = secondsLeft % SECONDS_PER_DAY;
    return fmt::format("{:02} days {:02}:{:02}:{:02}", secondsLeft / SECONDS_PER_DAY,
                       rest / SECONDS_PER_HOUR, rest % SECONDS_PER_HOUR / SECONDS_PER_MINUTE,
                       rest % SECONDS_PER_MINUTE);
}

bool EventWorldInfo::CanEnter(int64_t endUnixTime, int64_t nowSeconds)
{
    return endUnixTime > 0 && endUnixTime >= nowSeconds;
}

void EventWorldInfo::OnStart()
{
    // Read once. A value of 0 makes Tick leave the label alone and OnClick refuse entry with the
    // ended notice.
    eventEndUnixTime = RemoteConfigLoader::GetLong("event_end_unix_time");
    Tick();
    Commons::SetInterval(*this, [this] { Tick(); }, TICK_SECONDS);
}

void EventWorldInfo::OnEnable()
{
    const std::shared_ptr<WorldModel>& world = EventWorldBtn::EventWorld();
    UiImage* image = thumbnail.Get();
    if (!world || !image) {
        return;
    }
    // The callback holds the image's Ref and not this component. The image is activated only after
    // it has its sprite, so no blank picture shows.
    WorldPictures::RequestThumbnail(*this, *world, [picture = thumbnail](const Sprite& shown) {
        if (UiImage* p = picture.Get()) {
            p->SetSprite(shown);
            p->Owner().SetActive(true);
        }
    });
}

void EventWorldInfo::Tick()
{
    if (eventEndUnixTime == 0) {
        return;
    }
    if (UiText* text = timeLeftText.Get()) {
        text->SetText(FormatTimeLeft(eventEndUnixTime - Clock::UnixSeconds()));
    }
}

void EventWorldInfo::OnClick()
{
    if (!CanEnter(eventEndUnixTime, Clock::UnixSeconds())) {
        StackedNoticeController::Push(ENDED_TOAST, ENDED_TOAST_SECONDS);
        return;
    }
    // A copy, not a reference: the loading callback runs on its own shared pointer and keeps the
    // record alive even if the stored one is replaced.
    const std::shared_ptr<WorldModel> world = EventWorldBtn::EventWorld();
    if (!world) {
        Log::Info(EventWorldBtn::NOT_LOADED_MESSAGE);
        return;
    }
    // The same key is tested here and passed to Show, so a second click while the panel is locked
    // by it changes nothing.
    const LockOwner lock = LockOwner::Type<World>();
    if (LoadingPanel::IsLockingBy(lock)) {
        return; // a world is being opened already
    }
    LoadingPanel::Show(
        [world] {
            WorldState::LoadWorld(world, [](bool loaded) {
                // The scene changes only after a successful load; otherwise this callback does
                // nothing.
                if (loaded) {
                    SceneManager::Load(MAIN_SCENE);
                }
            });
        },
        lock);
    if (Popup* shown = popup.Get()) {
        shown->Hide();
    }
}

} // namespace palomir

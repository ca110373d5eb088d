/*
 * Runs the hint button: a click is paid for with coins or, past the daily number, with an ad, and
 * then starts a timed countdown during which hints show. OnClick picks the payment, StartCountdown
 * runs the routine, and the routine sets the time in HintInstance and returns the button to idle.
 * The visible countdown text doubles as the "counting" state. OpenSupport starts the same
 * countdown without payment for a player still near the spawn point.
 */
#include "community/hint/HintButton.h"

#include "actors/player/Player.h"
#include "blocklogic/progress/ProgressHolder.h"
#include "blocklogic/progress/ProgressModule.h"
#include "community/hint/HintInstance.h"
#include "foundation/commons/Commons.h"
#include "foundation/hub/Currency.h"
#include "foundation/math/TimeSystem.h"
#include "online/player/CurrencyData.h"
#include "online/services/ServiceManager.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
#include "ui/notice/StackedNoticeController.h"
#include "voxel/world/World.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <exception>
#include <string>

namespace palomir {

namespace {

constexpr int PROGRESS_PER_TRACK = 100;

Ref<HintButton>& TheInstance()
{
    static Ref<HintButton> instance;
    return instance;
}

void SetShown(const Ref<SceneObject>& object, bool shown)
{
    if (SceneObject* o = object.Get()) {
        o->SetActive(shown);
    }
}

void LogHintShow()
{
    try {
        glm::ivec2 progress{0};
        if (const ProgressModule* module = ProgressModule::Instance().Get()) {
            progress = module->GetCurrentProgress();
        }
        const auto& world = WorldState::WorldModelData();
        // Both parts of the progress go into one number: {2, 35} is sent as 235. Without a world
        // or a progress module, zeros are sent.
        const std::vector<AnalyticsParameter> parameters{
            {"world_id", int64_t{world ? world->Id : 0}},
            {"progress", int64_t{PROGRESS_PER_TRACK * progress.x + progress.y}},
        };
        ServiceManager::TryLog("hint_show", parameters);
    } catch (const std::exception& e) {
        // A report that cannot be made is skipped.
        Log::Debug("hint_show not reported: {}", e.what());
    }
}

} // namespace

Ref<HintButton> HintButton::Instance()
{
    return TheInstance();
}

const std::vector<HintInstructions::Entry>& HintButton::InstructionList()
{
    return HintInstructions::All();
}

void HintButton::AddHint(glm::ivec3 origin, glm::ivec3 offset)
{
    HintInstructions::Add(origin, offset);
}

int HintButton::HintShowedToday()
{
    return TimeSystem::GetCounter(HintShowedTodayKey, 0);
}

void HintButton::OpenSupport()
{
    World* world = World::Instance();
    if (!world) {
        return;
    }
    // The world hosts the wait because the button may not exist yet or may still be hidden.
    Commons::WaitUntil(
        *world,
        [] {
            const HintButton* button = TheInstance().Get();
            return button && button->Owner().ActiveInHierarchy();
        },
        [] {
            const Player* player = Player::Instance();
            HintButton* button = TheInstance().Get();
            if (!player || !button) {
                return;
            }
            // Compared as squares, which saves a root: an offset of (3, 0, 4) gives 25, a distance
            // of 5.
            const glm::vec3 offset =
                player->Owner().GetTransform().Position() - WorldState::SpawnPoint();
            if (glm::dot(offset, offset) < SPAWN_SUPPORT_SQR_DISTANCE) {
                button->StartCountdown();
            }
        });
}

void HintButton::OnCreate()
{
    TheInstance() = Ref<HintButton>(this);
}

void HintButton::OnStart()
{
    ShowIdle();
    // Progress may be ready before or after this button starts. If it is already there the event
    // is not waited for; otherwise the button hides until it comes.
    if (ProgressHolder::Instance()) {
        SetPrice();
        return;
    }
    // Only a world with a course has hints.
    Owner().SetActive(false);
    ProgressHolder::OnProgressReady().Subscribe(*this, [this] {
        Owner().SetActive(true);
        SetPrice();
    });
}

void HintButton::OnDestroy()
{
    // A newer button may have taken the place already, and its entry must stay.
    if (TheInstance().Get() == this) {
        TheInstance() = {};
    }
    HintInstructions::Clear();
}

void HintButton::ShowIdle()
{
    if (UiImage* fill = countDown.Get()) {
        fill->SetFillAmount(0.0f);
    }
    if (UiText* text = countDownText.Get()) {
        text->Owner().SetActive(false);
    }
    SetShown(price, true);
}

bool HintButton::IsCounting() const
{
    const UiText* text = countDownText.Get();
    return text && text->Owner().ActiveSelf();
}

void HintButton::StartCountdown()
{
    // Stopping the old routine first means a restart begins at the full time and two countdowns
    // never compete for the same widgets.
    StopRoutine(countdown);
    countdown = StartRoutine(Countdown());
}

Routine HintButton::Countdown()
{
    if (UiImage* fill = countDown.Get()) {
        fill->SetFillAmount(0.0f);
    }
    UiText* text = countDownText.Get();
    if (text) {
        text->Owner().SetActive(true);
        text->SetText(std::to_string(static_cast<int>(time)));
    }
    SetShown(price, false);
    HintInstance::ResetHintTime(time);
    float counter = time;
    while (counter > 0.0f) {
        // Widgets are looked up again each frame, as they may go away between frames. With a time
        // of 10 and 2.5 left, the fill is 0.75 and the text "3s".
        if (UiImage* fill = countDown.Get()) {
            fill->SetFillAmount(1.0f - counter / time);
        }
        if (UiText* t = countDownText.Get()) {
            t->SetText(std::to_string(static_cast<int>(std::ceil(counter))) + "s");
        }
        co_await NextFrame();
        counter -= Clock::DeltaTime();
    }
    co_await NextFrame();
    ShowIdle();
    HintInstance::ResetHintTime(-1.0f);
}

void HintButton::OnClick()
{
    // Clicks during a countdown leave before the daily count is raised or anything is paid.
    if (IsCounting()) {
        return;
    }
    LogHintShow();
    // This is the count before the click: with a limit of 3, counts 0 to 2 ask for coins and the
    // fourth click brings an ad.
    const int shown = HintShowedToday();
    // Every click that gets this far counts, also when the coins or the ad fall through.
    TimeSystem::SetCounter(HintShowedTodayKey, shown + 1);
    if (shown >= COIN_HINTS_A_DAY) {
        // The hint starts however the ad ends, even when it was skipped.
        ServiceManager::ShowReward([self = Ref<HintButton>(this)](bool) {
            if (HintButton* button = self.Get()) {
                button->StartCountdown();
                button->SetPrice();
            }
        });
        return;
    }
    if (CurrencyData::GetCurrency(Currency::Coin) < COIN_PRICE) {
        StackedNoticeController::Push(NOT_ENOUGH_COINS, NOT_ENOUGH_COINS_SECONDS);
        return;
    }
    CurrencyData::UpdateCurrency(Currency::Coin, -COIN_PRICE, true);
    StartCountdown();
    SetPrice();
}

void HintButton::SetPrice()
{
    // In OnClick this runs after the count was raised, so the button shows the cost of the next
    // hint, not of the one just started.
    const bool byCoins = HintShowedToday() < COIN_HINTS_A_DAY;
    SetShown(coinPrice, byCoins);
    SetShown(adPrice, !byCoins);
}

} // namespace palomir

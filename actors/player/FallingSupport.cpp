/*
 * Watches the player's vertical speed on each physics step and, on a fast fall, slows game time
 * and opens an offer that ends in a decline or a timed rescue. Control runs from `OnPhysicsStep`
 * through `Offer` to `Continue`, or through `OpenSupport` and `OnRewarded` to `Rescue`, which
 * `OnFrame` counts down to `EndRescue`. One static flag tells other code that the player is held
 * in the air; `Player::IsFlying` reads it. `readyToTrigger` is the gate against repeated offers,
 * so both ways out of an offer have to set it again.
 */
#include "actors/player/FallingSupport.h"

#include "actors/movement/NeoMovingModule.h"
#include "blocklogic/progress/ProgressModule.h"
#include "foundation/commons/Commons.h"
#include "online/services/ServiceManager.h"
#include "platform/Time.h"
#include "storage/world/WorldRule.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
#include "ui/notice/StackedNoticeController.h"
#include "voxel/world/World.h"

#include <cmath>

namespace palomir {

namespace {

// Kept outside the instances so that the static query needs no component; `OnStart` clears it
// because a static outlives the component that set it.
bool& Supporting()
{
    static bool supporting = false;
    return supporting;
}

constexpr float NOTICE_SECONDS = 2.0f;

} // namespace

bool FallingSupport::IsFallingSupporting()
{
    return Supporting();
}

void FallingSupport::OnStart()
{
    Supporting() = false;
    if (showCountdown) {
        showCountdown(-1.0f, 0);
    }
    // Until the world is ready `readyToTrigger` still holds `DISARMED`, so a fall during loading
    // offers nothing.
    Commons::WaitUntil(
        *this, [] { return World::IsWorldReady(); },
        [this] {
            const WorldRule* rule = WorldState::CurrentRule();
            const bool on = rule && (static_cast<int32_t>(rule->Flags()) &
                                     static_cast<int32_t>(WorldRuleFlags::FallingSupport)) != 0;
            if (on) {
                readyToTrigger = Clock::GameTime();
            } else {
                Owner().SetActive(false);
            }
        });
}

void FallingSupport::OnDestroy()
{
    // Time scale and flag are global, so a component destroyed halfway has to put them back; in
    // any other state it leaves them alone.
    if (offering || rescuing) {
        Supporting() = false;
        Clock::SetTimeScale(1.0f);
    }
}

bool FallingSupport::ShouldOffer(bool swimming, float verticalSpeed, float threshold, double now,
                                 double readyAt)
{
    // Falling speeds are negative: with the threshold at -23, a speed of -25 offers and exactly
    // -23 does not.
    return now >= readyAt && !swimming && verticalSpeed < threshold;
}

void FallingSupport::OnPhysicsStep()
{
    const NeoMovingModule* module = movingModule.Get();
    if (module && ShouldOffer(module->IsSwimming(), module->Velocity().y, freeFallSpeedThreshold,
                              Clock::GameTime(), readyToTrigger)) {
        Offer();
    }
}

void FallingSupport::Offer()
{
    offering = true;
    if (showOffer) {
        showOffer(true);
    }
    // Moves the gate far ahead, because the fall is still fast on the next physics step and would
    // open the offer again.
    readyToTrigger = Clock::GameTime() + DISARMED;
    Clock::SetTimeScale(SLOW_MOTION);
    Supporting() = true;
}

void FallingSupport::Continue()
{
    Clock::SetTimeScale(1.0f);
    offering = false;
    if (showOffer) {
        showOffer(false);
    }
    readyToTrigger = Clock::GameTime() + delay;
    Supporting() = false;
}

void FallingSupport::OpenSupport()
{
    if (!offering) {
        return;
    }
    // The ad service tells the player itself when no ad is ready; the offer then stays open.
    const Ref<FallingSupport> self(*this);
    ServiceManager::ShowReward([self](bool) {
        if (FallingSupport* support = self.Get()) {
            support->OnRewarded();
        }
    });
}

void FallingSupport::OnRewarded()
{
    // The player may have declined while the ad was running; its answer then starts nothing.
    if (!offering) {
        return;
    }
    if (const auto& world = WorldState::WorldModelData()) {
        // Where on a course the player fell: 100 × track + the step of its nearest milestone.
        glm::ivec2 progress{0};
        if (const ProgressModule* module = ProgressModule::Instance().Get()) {
            progress = module->GetCurrentProgress();
        }
        constexpr int64_t STEPS_PER_TRACK = 100;
        // Track 2 with milestone step 7 is logged as 207; without a progress module the value is
        // 0.
        const AnalyticsParameter parameters[] = {
            {"world_id", static_cast<int64_t>(world->Id)},
            {"progress", STEPS_PER_TRACK * progress.x + progress.y}};
        ServiceManager::TryLog("fall_support", parameters);
    }
    Rescue();
}

void FallingSupport::Rescue()
{
    offering = false;
    rescuing = true;
    Supporting() = true;
    Clock::SetTimeScale(1.0f);
    if (showOffer) {
        showOffer(false);
    }
    rescueEnds = Clock::GameTime() + RESCUE_SECONDS;
    shownSeconds = static_cast<int>(RESCUE_SECONDS) - 1;
    if (showCountdown) {
        showCountdown(RESCUE_SECONDS, shownSeconds);
    }
    StackedNoticeController::Push("Fly mode will be disabled after " +
                                      std::to_string(static_cast<int>(RESCUE_SECONDS)) + " seconds",
                                  NOTICE_SECONDS);
}

void FallingSupport::OnFrame()
{
    if (!rescuing) {
        return;
    }
    // Subtracted as doubles and narrowed afterwards, so a long game time costs no precision. With
    // 14.2 seconds left the counter shows 14, with 0.5 left it shows 0.
    const auto left = static_cast<float>(rescueEnds - Clock::GameTime());
    if (left <= 0.0f) {
        EndRescue();
        return;
    }
    // The counter shows one less at once and drops each second after.
    shownSeconds = std::max(0, static_cast<int>(std::ceil(left)) - 1);
    if (showCountdown) {
        showCountdown(left, shownSeconds);
    }
}

void FallingSupport::EndRescue()
{
    rescuing = false;
    Supporting() = false;
    // Flight ends here, perhaps high up; the delay keeps that drop from opening a new offer at
    // once.
    readyToTrigger = Clock::GameTime() + delay;
    if (showCountdown) {
        showCountdown(-1.0f, 0);
    }
}

} // namespace palomir

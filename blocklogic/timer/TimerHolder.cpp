/*
 * Keeps the whole state of a run in the sign of `startTime`, and the other methods read or change
 * that one value. Starting or resuming makes the holder if needed, sets the clock and restarts the
 * loop that saves progress. Ending a run compares it with the device's best, posts it and then
 * freezes it as a negative time.
 */
#include "blocklogic/timer/TimerHolder.h"

#include "community/hint/HintButton.h"
#include "foundation/commons/Commons.h"
#include "foundation/math/TimeSystem.h"
#include "online/net/DataCenter.h"
#include "online/net/RequestFormData.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
#include "ui/notice/StackedNoticeController.h"
#include "voxel/world/World.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>

namespace palomir {

namespace {

constexpr int LEADERBOARD_VERSION = 1;
constexpr float SECONDS_PER_MINUTE = 60.0f;
constexpr float NO_RECORD = -1.0f;

Ref<TimerHolder>& Current()
{
    static Ref<TimerHolder> holder;
    return holder;
}

int WorldId()
{
    const auto& record = WorldState::WorldModelData();
    // Without a world record the id is 0, so the saved keys then end in "_0".
    return record ? record->Id : 0;
}

std::string PassedTimeKey()
{
    return "passedTime_" + std::to_string(WorldId());
}

std::string LocalRecordKey()
{
    return "local_record_" + std::to_string(WorldId());
}

float Now()
{
    return TimeSystem::TimeWithPadding();
}

} // namespace

Ref<TimerHolder> TimerHolder::Instance()
{
    return Current();
}

Event<>& TimerHolder::OnHolderActive()
{
    static Event<> event;
    return event;
}

void TimerHolder::OnCreate()
{
    Current() = Ref<TimerHolder>(this);
}

void TimerHolder::OnDestroy()
{
    // A holder destroyed after another has taken its place must not clear the newer one.
    if (Current().Get() == this) {
        Current() = {};
    }
}

void TimerHolder::CheckInstance()
{
    if (Current()) {
        return;
    }
    World* world = World::Instance();
    if (!world) {
        Log::Warning("The run timer was asked for with no world open");
        return;
    }
    world->Owner().AddComponent<TimerHolder>();
    // Raised after the component is added, so that listeners can reach the holder through
    // `Instance`.
    OnHolderActive().Raise();
}

void TimerHolder::StartTimer()
{
    CheckInstance();
    if (TimerHolder* holder = Current().Get()) {
        holder->startTime = Now();
        StackedNoticeController::Push("Timer started!", TOAST_SECONDS);
        holder->OnTimeStart();
    }
}

void TimerHolder::WakeupWithPassedTime(float passedTime)
{
    CheckInstance();
    if (TimerHolder* holder = Current().Get()) {
        // Backdates the start: at clock 1000 with 42.5 seconds passed it becomes 957.5. The clock
        // must read more than `passedTime`, since a start of 0 or below means no run or a finished
        // one. It is set before `OnTimeStart`, which reads the passed time.
        holder->startTime = Now() - passedTime;
        holder->OnTimeStart();
    }
}

void TimerHolder::OnTimeStart()
{
    // Starting again during a run would otherwise leave two loops saving.
    Routines::Stop(timePassedLoop);
    timePassedLoop = Commons::SetInterval(*this, [this] { OnTimePassed(); }, SAVE_SECONDS);
    // A run that starts or resumes in its first seconds gets a free hint.
    if (GetPassedTime() < FREE_HINT_SECONDS && HintButton::Instance()) {
        Commons::WaitUntil(
            *this,
            [] {
                const HintButton* button = HintButton::Instance().Get();
                return button && button->Owner().ActiveInHierarchy() && button->Enabled();
            },
            [] {
                // Looked up again, as the button found when the run started may be gone by now.
                if (HintButton* button = HintButton::Instance().Get()) {
                    button->StartCountdown();
                }
            });
    }
}

void TimerHolder::OnTimePassed()
{
    // The loop goes on after a run ends or is reset, and then saves 0, so a finished run leaves no
    // progress to resume.
    Prefs::SetFloat(PassedTimeKey(), startTime <= 0.0f ? 0.0f : Now() - startTime);
}

float TimerHolder::GetPassedTime()
{
    const TimerHolder* holder = Current().Get();
    if (!holder || holder->startTime == 0.0f) {
        return 0.0f;
    }
    if (holder->startTime < 0.0f) {
        return -holder->startTime;
    }
    return Now() - holder->startTime;
}

void TimerHolder::ResetTimer()
{
    if (TimerHolder* holder = Current().Get()) {
        // Clears a frozen result as well as a run in progress.
        holder->startTime = 0.0f;
    }
}

void TimerHolder::ResetToSpawnpoint()
{
    ResetTimer();
    if (World* world = World::Instance()) {
        world->Teleport(WorldState::SpawnPoint());
    }
}

Json TimerHolder::RecordBody(int worldId, float time, bool isHigherBetter)
{
    // The time goes as a double of the same value, so 75.6 is sent as 75.6.
    const double record = std::stod(fmt::format("{}", time));
    return Json{
        {"world_id", worldId}, {"record", record}, {"is_higher_better", isHigherBetter ? 1 : 0}};
}

std::string TimerHolder::FormatTime(float seconds)
{
    // 75.6 becomes 75, then 75 / 60 = 1 and 75 % 60 = 15, giving "1:15". Minutes are not split
    // into hours: 3605 gives "60:05".
    const int whole = static_cast<int>(std::floor(seconds));
    return fmt::format("{}:{:02}", whole / static_cast<int>(SECONDS_PER_MINUTE),
                       whole % static_cast<int>(SECONDS_PER_MINUTE));
}

void TimerHolder::LocalRecordCheck(float time, bool isHigherBetter)
{
    const float best = Prefs::GetFloat(LocalRecordKey(), NO_RECORD);
    // A negative best means nothing is stored, so the first result wins whichever way is better.
    // The comparisons are strict: equalling the best is no new record.
    const bool better =
        best < 0.0f || (isHigherBetter && best < time) || (!isHigherBetter && time < best);
    if (better) {
        Prefs::SetFloat(LocalRecordKey(), time);
        StackedNoticeController::Push("New high record! <color=#00FF00>" + FormatTime(time) +
                                          "</color>",
                                      TOAST_SECONDS, true);
    } else {
        StackedNoticeController::Push("Record: " + FormatTime(time), TOAST_SECONDS);
    }
}

void TimerHolder::EndTimer(bool isHigherBetter)
{
    TimerHolder* holder = Current().Get();
    // Zero is no run and a negative value one already ended, so a second call posts nothing.
    if (!holder || holder->startTime <= 0.0f) {
        return;
    }
    const float time = GetPassedTime();
    const Json record = RecordBody(WorldId(), time, isHigherBetter);
    LocalRecordCheck(time, isHigherBetter);
    auto form = std::make_shared<RequestFormData>();
    form->uri = "/leaderboards";
    form->method = "POST";
    form->body = JsonText::Dump(record);
    form->callback = [](const RequestFormData::Reply& reply) {
        // A failed post is not sent again: the device's best and the frozen result stand.
        if (reply.succeeded) {
            Log::Info("Timer record sent");
        } else {
            Log::Warning("The timer record was not sent: {} {}", reply.status, reply.error);
        }
    };
    DataCenter::CommonRequest(*holder, form, LEADERBOARD_VERSION);
    // Last, because `GetPassedTime` needs the running start above. A run from 100 to 175.5 stores
    // -75.5, which `GetPassedTime` then returns as 75.5 however far the clock moves on.
    holder->startTime = -time;
}

} // namespace palomir

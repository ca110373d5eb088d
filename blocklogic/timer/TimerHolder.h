// The run timer of timed courses, and the leaderboard record of each finished run.
#pragma once

#include "platform/Event.h"
#include "platform/Json.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Scene.h"

#include <string>

namespace palomir {

/// Made on the world's object when a run starts, so it ends with the world scene. The clock is
/// game time, so pauses do not count. A run in progress is saved every second ("passedTime_" +
/// world id) so that it survives leaving the world; the device's best result of each world is
/// "local_record_" + world id. Main thread only.
class TimerHolder : public Component {
public:
    static constexpr float SAVE_SECONDS = 1.0f;
    static constexpr float TOAST_SECONDS = 3.0f;
    /// A run that starts or resumes before this many seconds gets a free hint.
    static constexpr float FREE_HINT_SECONDS = 10.0f;

    static Ref<TimerHolder> Instance();
    static Event<>& OnHolderActive();
    static void CheckInstance();

    /// Starts a run from 0, whatever state the timer is in.
    static void StartTimer();
    /// Resumes a run `passedTime` seconds in, as on entering the world again.
    static void WakeupWithPassedTime(float passedTime);
    /// Ends a run in progress: the device's best, the leaderboard record, and the result
    /// frozen. Does nothing without a run in progress, so a run is sent once.
    static void EndTimer(bool isHigherBetter);
    /// Seconds of the run: 0 without one, the frozen time of a finished one.
    static float GetPassedTime();
    static void ResetTimer();
    static void ResetToSpawnpoint();
    /// Compares a result with the device's best and says which it is.
    static void LocalRecordCheck(float time, bool isHigherBetter);

    /// The leaderboard record of a run, as it is posted.
    static Json RecordBody(int worldId, float time, bool isHigherBetter);
    /// "m:ss", both rounded down.
    static std::string FormatTime(float seconds);

    /// 0 no run; positive, a run since that clock value; negative, a finished run's time.
    float startTime = 0.0f;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnTimeStart();
    void OnTimePassed();
    RoutineHandle timePassedLoop;
};

} // namespace palomir

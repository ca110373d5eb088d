/*
 * One end time, kept in a function-local static, tells all instances whether a hint runs.
 * ResetHintTime moves it and raises the event on which they show or hide their targets.
 */
#include "community/hint/HintInstance.h"

#include "platform/Time.h"

namespace palomir {

namespace {

double& EndTime()
{
    static double end = 0.0;
    return end;
}

} // namespace

double HintInstance::HintEndTime()
{
    return EndTime();
}

Event<>& HintInstance::HintStateUpdate()
{
    static Event<> update;
    return update;
}

void HintInstance::ResetHintTime(float duration)
{
    EndTime() = Clock::GameTime() + static_cast<double>(duration);
    HintStateUpdate().Raise();
}

bool HintInstance::IsHintShowing()
{
    // The test on 0 keeps the initial state from counting as a hint at game time 0.
    return EndTime() > 0.0 && Clock::GameTime() <= EndTime();
}

void HintInstance::ResetForTests()
{
    EndTime() = 0.0;
}

void HintInstance::OnStart()
{
    if (!target && Owner().ChildCount() > 0) {
        target = Ref<SceneObject>(Owner().Child(0));
    }
    HintStateUpdate().Subscribe(*this, [this] { Refresh(); });
    Refresh();
}

void HintInstance::Refresh()
{
    if (SceneObject* shown = target.Get()) {
        shown->SetActive(IsHintShowing());
    }
}

} // namespace palomir

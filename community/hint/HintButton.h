// The HUD's hint button: a run of hint arrows, free at the right moments, else for a price.
#pragma once

#include "actors/bots/HintInstructions.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Scene.h"

#include <glm/vec3.hpp>

#include <vector>

namespace palomir {

class UiImage;
class UiText;

/// Starts a hint for `time` seconds: free at a course's spawn point, on a hint floor and at
/// the start of a timed run; otherwise 200 coins, three times a day, and after that a rewarded
/// ad. It shows only in worlds with a course (once a milestone registers). The arrow table
/// that the hint blocks fill is the one the bots follow. Main thread only.
class HintButton : public Component {
public:
    static constexpr const char* HintShowedTodayKey = "HintShowedToday";
    static constexpr int COIN_PRICE = 200;
    /// Hints bought with coins in a day; after them each hint costs an ad.
    static constexpr int COIN_HINTS_A_DAY = 3;
    static constexpr float SPAWN_SUPPORT_SQR_DISTANCE = 49.0f;
    static constexpr const char* NOT_ENOUGH_COINS = "Not enough coins";
    static constexpr float NOT_ENOUGH_COINS_SECONDS = 1.0f;

    static Ref<HintButton> Instance();
    /// The arrow table for the run, filled as hint blocks are decorated and emptied when the
    /// button goes; the runners follow the same table.
    static const std::vector<HintInstructions::Entry>& InstructionList();
    /// Adds an arrow unless its cell has one already; the first stays.
    static void AddHint(glm::ivec3 origin, glm::ivec3 offset);
    /// The world has been generated: a player standing by its spawn point gets a free hint as
    /// soon as the button shows.
    static void OpenSupport();
    /// Hints bought with coins today.
    static int HintShowedToday();

    /// Stops a running countdown and starts a new one from `time`.
    void StartCountdown();
    /// The button: buys a hint unless one runs.
    void OnClick();
    /// Shows the coin price while today's count is below 3, the ad price after.
    void SetPrice();
    /// Whether a hint runs now.
    bool IsCounting() const;

    float time = 30.0f;
    // Set by the layout.
    Ref<UiImage> countDown;
    Ref<UiText> countDownText;
    Ref<SceneObject> price;
    Ref<SceneObject> coinPrice;
    Ref<SceneObject> adPrice;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    Routine Countdown();
    void ShowIdle();

    RoutineHandle countdown;
};

} // namespace palomir

// One tween and the ways to start one.
#pragma once

#include "platform/Ref.h"
#include "platform/tween/Ease.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <functional>

namespace palomir {

class FadeGroup;
class SceneObject;
class UiImage;
class UiRect;

/// A handle to a running tween. Tweens are bound to a target object and step in the engine's
/// Animation phase. A tween starts after its delay from where its value stands then, reaches
/// its goal after its duration, and calls its step callback after every change and its
/// completion callback once at the end. Tweens run on real time, ignoring the time scale,
/// unless `UseGameTime` says otherwise. When the target is destroyed the tween ends silently:
/// no more steps and no completion. Setters return the handle, to chain; on a tween that has
/// ended they do nothing. Main thread only.
class Tween {
public:
    Tween() = default;

    /// Moves a value from `from` (read when the tween starts) to `to`, passing each value to
    /// `set`. The base of every other kind.
    static Tween Float(Ref<Object> target, std::function<float()> from, float to, float seconds,
                       std::function<void(float)> set);
    /// An integer through a getter and a setter, rounding halfway values to even.
    static Tween Int(Ref<Object> target, std::function<int()> get, int to, float seconds,
                     std::function<void(int)> set);
    /// World position, local position, rotation and local scale of an object.
    static Tween Move(SceneObject& object, glm::vec3 to, float seconds);
    static Tween MoveLocal(SceneObject& object, glm::vec3 to, float seconds);
    static Tween Rotate(SceneObject& object, glm::quat to, float seconds);
    static Tween Scale(SceneObject& object, glm::vec3 to, float seconds);
    /// A fade group's alpha, an image's fill amount and a rectangle's size.
    static Tween Fade(FadeGroup& group, float to, float seconds);
    static Tween Fill(UiImage& image, float to, float seconds);
    static Tween Size(UiRect& rect, glm::vec2 to, float seconds);

    Tween& SetEase(Ease ease);
    /// Seconds before it starts.
    Tween& SetDelay(float seconds);
    /// Steps by game time, so that it slows, speeds and stops with the time scale.
    Tween& UseGameTime(bool on = true);
    Tween& OnStep(std::function<void()> call);
    Tween& OnComplete(std::function<void()> call);

    /// Ends it now: at its goal with its callbacks when `complete`, else where it stands and
    /// silently.
    void Stop(bool complete = false);
    bool IsRunning() const;
    uint64_t Id() const { return id; }
    explicit operator bool() const { return IsRunning(); }

    /// Ends every tween bound to `target`, as `Stop` does. Returns how many.
    static int StopAll(const Object& target, bool complete = false);
    static bool IsTweening(const Object& target);
    /// Tweens not yet ended; for tests.
    static int RunningCount();

    /// Advances every tween; the Animation phase calls it.
    static void StepAll();
    /// Ends every tween silently; at engine stop.
    static void Clear();

private:
    friend class Sequence;
    explicit Tween(uint64_t id) : id(id) {}
    uint64_t id = 0;
};

} // namespace palomir

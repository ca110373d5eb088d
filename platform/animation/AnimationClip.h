// A clip: curves that move the parts of a model over time, and events at chosen times.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace palomir {

/// How a curve passes from one key to the next.
enum class KeyInterpolation {
    Linear,
    /// Holds each key's value until the next key.
    Step,
    /// Eases out of each key and into the next, resting on every key.
    Smooth,
};

/// What a clip does at its end.
enum class ClipWrap {
    /// Stops at the last frame and holds it; the state reports its end once.
    Once,
    /// Starts again from the beginning.
    Loop,
};

struct VectorKey {
    float time = 0.0f;
    glm::vec3 value{0.0f};
};

struct RotationKey {
    float time = 0.0f;
    glm::quat value{1.0f, 0.0f, 0.0f, 0.0f};
};

/// The keys of one part. Values are relative to the part's rest pose, so that one clip fits
/// models of other proportions: a position key adds to the rest position, a rotation key turns
/// after the rest rotation, a scale key multiplies the rest scale. A channel without keys leaves
/// that channel to other clips or the rest pose. Keys are in time order.
struct PartCurve {
    /// A descendant of the animated object, by name (the first found depth first); empty names
    /// the animated object itself.
    std::string part;
    std::vector<VectorKey> position;
    std::vector<RotationKey> rotation;
    std::vector<VectorKey> scale;
    KeyInterpolation interpolation = KeyInterpolation::Linear;
};

/// A named moment of a clip, reported to the clip player's listeners as playback passes it.
struct ClipEvent {
    float time = 0.0f;
    std::string name;
    std::string text;
    float number = 0.0f;
};

/// A clip of part curves and events. Share it between models with a shared pointer; the clip
/// player reads it while it plays. Main thread only.
class AnimationClip {
public:
    AnimationClip() = default;
    AnimationClip(std::string name, float length, ClipWrap wrap = ClipWrap::Once);

    const std::string& Name() const { return name; }
    /// Seconds; never below the last key or event.
    float Length() const { return length; }
    void SetLength(float seconds);
    ClipWrap Wrap() const { return wrap; }
    void SetWrap(ClipWrap w) { wrap = w; }
    bool Loops() const { return wrap == ClipWrap::Loop; }

    /// The curve of a part, added empty on first ask.
    PartCurve& Curve(std::string_view part);
    const std::vector<PartCurve>& Curves() const { return curves; }
    /// Adds keys to a part's curve, in time order, growing the length to reach them.
    void AddRotation(std::string_view part, float time, glm::vec3 eulerDegrees);
    void AddPosition(std::string_view part, float time, glm::vec3 offset);
    void AddScale(std::string_view part, float time, glm::vec3 factor);

    /// Events in time order; an event past the end grows the clip to reach it.
    void AddEvent(ClipEvent event);
    void ClearEvents() { events.clear(); }
    const std::vector<ClipEvent>& Events() const { return events; }

    /// A curve's value at `time`, clamped to its first and last keys; the identity (zero
    /// offset, no turn, unit scale) for a channel without keys.
    static glm::vec3 SamplePosition(const PartCurve& curve, float time);
    static glm::quat SampleRotation(const PartCurve& curve, float time);
    static glm::vec3 SampleScale(const PartCurve& curve, float time);

private:
    void Reach(float time);

    std::string name;
    float length = 0.0f;
    ClipWrap wrap = ClipWrap::Once;
    std::vector<PartCurve> curves;
    std::vector<ClipEvent> events;
};

} // namespace palomir

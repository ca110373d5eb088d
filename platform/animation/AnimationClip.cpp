/*
 * Stores keyed motion for named parts, plus timed events, and samples it at a given time. The Add
 * methods keep keys sorted by time, which the binary search in Locate depends on, and stretch the
 * clip's length to reach each new key. Sampling finds the key before the time, shapes the fraction
 * toward the next one and blends the two values.
 */
#include "platform/animation/AnimationClip.h"

#include "platform/Scene.h"

#include <algorithm>

namespace palomir {

namespace {

/// Where `time` falls between two keys: the index of the key before it and the fraction of
/// the way to the next, already shaped by the interpolation.
template<class Key>
std::pair<size_t, float> Locate(const std::vector<Key>& keys, float time, KeyInterpolation how)
{
    // Times outside the keys hold the first or last value. The list must not be empty; callers
    // check that first.
    if (time <= keys.front().time) {
        return {0, 0.0f};
    }
    if (time >= keys.back().time) {
        return {keys.size() - 1, 0.0f};
    }
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Key& key) { return t < key.time; });
    // Finds the last key at or before the time. Of several keys sharing an inner time, the one
    // added last is used.
    const size_t index = static_cast<size_t>(after - keys.begin()) - 1;
    const float span = keys[index + 1].time - keys[index].time;
    float fraction = span > 0.0f ? (time - keys[index].time) / span : 0.0f;
    switch (how) {
    case KeyInterpolation::Step:
        fraction = 0.0f;
        break;
    case KeyInterpolation::Smooth:
        // Eases in and out: a quarter of the way, 0.25, becomes 0.15625, while 0.5 stays 0.5.
        fraction = fraction * fraction * (3.0f - 2.0f * fraction);
        break;
    case KeyInterpolation::Linear:
        break;
    }
    return {index, fraction};
}

glm::vec3 SampleVectors(const std::vector<VectorKey>& keys, float time, KeyInterpolation how,
                        glm::vec3 identity)
{
    if (keys.empty()) {
        return identity;
    }
    const auto [index, fraction] = Locate(keys, time, how);
    // Must come before the blend: at the last key the fraction is 0 and there is no next key to
    // read.
    if (fraction == 0.0f) {
        return keys[index].value;
    }
    return glm::mix(keys[index].value, keys[index + 1].value, fraction);
}

template<class Key>
void InsertInOrder(std::vector<Key>& keys, Key key)
{
    // Goes after keys with an equal time, so they keep the order in which they were added.
    const auto at = std::upper_bound(keys.begin(), keys.end(), key.time,
                                     [](float t, const Key& k) { return t < k.time; });
    keys.insert(at, std::move(key));
}

} // namespace

AnimationClip::AnimationClip(std::string name, float length, ClipWrap wrap)
    : name(std::move(name)), length(std::max(length, 0.0f)), wrap(wrap)
{}

void AnimationClip::SetLength(float seconds)
{
    // A clip can't be cut shorter than its content: asking for 1 second with a key at 1.5 gives
    // 1.5.
    length = std::max(seconds, 0.0f);
    for (const PartCurve& curve : curves) {
        for (const auto& key : curve.position) {
            Reach(key.time);
        }
        for (const auto& key : curve.rotation) {
            Reach(key.time);
        }
        for (const auto& key : curve.scale) {
            Reach(key.time);
        }
    }
    for (const ClipEvent& event : events) {
        Reach(event.time);
    }
}

PartCurve& AnimationClip::Curve(std::string_view part)
{
    for (PartCurve& curve : curves) {
        if (curve.part == part) {
            return curve;
        }
    }
    // An unknown part gets an empty curve, so this lookup can add to the clip.
    curves.push_back(PartCurve{.part = std::string(part)});
    return curves.back();
}

void AnimationClip::AddRotation(std::string_view part, float time, glm::vec3 eulerDegrees)
{
    InsertInOrder(Curve(part).rotation, RotationKey{time, EulerToQuat(eulerDegrees)});
    Reach(time);
}

void AnimationClip::AddPosition(std::string_view part, float time, glm::vec3 offset)
{
    InsertInOrder(Curve(part).position, VectorKey{time, offset});
    Reach(time);
}

void AnimationClip::AddScale(std::string_view part, float time, glm::vec3 factor)
{
    InsertInOrder(Curve(part).scale, VectorKey{time, factor});
    Reach(time);
}

void AnimationClip::AddEvent(ClipEvent event)
{
    // Reads the time before the event is moved into the list.
    Reach(event.time);
    InsertInOrder(events, std::move(event));
}

glm::vec3 AnimationClip::SamplePosition(const PartCurve& curve, float time)
{
    return SampleVectors(curve.position, time, curve.interpolation, glm::vec3(0.0f));
}

glm::quat AnimationClip::SampleRotation(const PartCurve& curve, float time)
{
    const auto& keys = curve.rotation;
    if (keys.empty()) {
        // The identity rotation, w first: a part with no rotation keys is not turned.
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const auto [index, fraction] = Locate(keys, time, curve.interpolation);
    if (fraction == 0.0f) {
        return keys[index].value;
    }
    // Slerp turns at an even rate for a given fraction and keeps the result a unit quaternion,
    // given unit keys.
    return glm::slerp(keys[index].value, keys[index + 1].value, fraction);
}

glm::vec3 AnimationClip::SampleScale(const PartCurve& curve, float time)
{
    // With no keys the factor is 1, which leaves the size alone, where a position falls back to 0.
    return SampleVectors(curve.scale, time, curve.interpolation, glm::vec3(1.0f));
}

void AnimationClip::Reach(float time)
{
    // Only ever lengthens the clip.
    length = std::max(length, time);
}

} // namespace palomir

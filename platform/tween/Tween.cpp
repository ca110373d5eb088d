/*
 * Keeps tweens as records in one shared store and moves them along in `StepAll`. A handle carries
 * only an id: the factories add a record through `Add`, and the setters look it up with `Find`,
 * which hides ended ones. `StepAll` hands a top-level record its new time through `Goto`, which
 * turns it into eased progress, calls the callbacks and ends the record through `Finish`. A
 * sequence is a record with children, which `Goto` drives from the parent's clock. Ended records
 * stay stored until `StepAll` sweeps them, so a callback may stop the tween that is calling it.
 */
#include "platform/tween/Tween.h"

#include "platform/Event.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

namespace palomir {
namespace {

struct Child {
    // Seconds on the parent's clock, before the child's own delay is counted.
    float start;
    uint64_t id;
};

struct Record {
    uint64_t id = 0;
    Ref<Object> target;
    float delay = 0.0f;
    // For a sequence this grows as children and intervals are added.
    float duration = 0.0f;
    float time = 0.0f; // since creation, delay included
    Ease ease = Ease::Linear;
    bool gameTime = false;
    bool started = false;
    // Marks the record as ended; it is erased later, at the end of `StepAll`.
    bool done = false;
    // Set when a sequence takes the tween over, so that `StepAll` does not step it a second time.
    bool inSequence = false;
    std::function<void()> begin;
    // Takes eased progress, which can pass 1 on an overshooting curve.
    std::function<void(float)> apply;
    std::function<void()> step;
    std::function<void()> complete;
    std::vector<Child> children; // sequences only
};

struct TweenState {
    // Records sit behind pointers, so a `Record&` stays good when a callback adds tweens and the
    // map rehashes.
    std::unordered_map<uint64_t, std::unique_ptr<Record>> records;
    std::vector<uint64_t> order; // top-level tweens in creation order
    // Ids start at 1 and are not reused, so a default handle (id 0) or a stale one finds nothing.
    uint64_t nextId = 1;
};

TweenState& State()
{
    static TweenState state;
    return state;
}

Record* Find(uint64_t id)
{
    auto& records = State().records;
    const auto found = records.find(id);
    return found == records.end() || found->second->done ? nullptr : found->second.get();
}

uint64_t Add(Ref<Object> target, float seconds)
{
    TweenState& s = State();
    auto record = std::make_unique<Record>();
    record->id = s.nextId++;
    record->target = target;
    record->duration = std::max(0.0f, seconds);
    const uint64_t id = record->id;
    s.records.emplace(id, std::move(record));
    // Tweens that later join a sequence are listed here too, which is how the sweep in `StepAll`
    // reaches them.
    s.order.push_back(id);
    return id;
}

void Finish(Record& r, bool callComplete)
{
    // Marked before the callback runs: a `Stop` on this tween from inside it finds nothing, and
    // completion cannot run twice.
    r.done = true;
    for (const Child& child : r.children) {
        if (Record* c = Find(child.id)) {
            // Children cut off with their parent end without their own completion callbacks.
            c->done = true;
        }
    }
    if (callComplete && r.complete) {
        CallGuarded(r.complete);
    }
}

/// Moves a tween to `time` seconds since its creation.
void Goto(Record& r, float time)
{
    // A destroyed target ends the tween here, before any callback could touch it.
    if (r.done || !r.target) {
        r.done = true;
        return;
    }
    r.time = time;
    if (time < r.delay) {
        return;
    }
    // The start value is read once, on the first step past the delay, so changes made during the
    // delay are respected.
    if (!r.started) {
        r.started = true;
        if (r.begin) {
            CallGuarded(r.begin);
        }
    }
    const float local = time - r.delay;
    // With delay 0.5, duration 2 and time 1.0, local is 0.5 and t is 0.25. A zero duration goes
    // straight to 1 instead of dividing by zero.
    const float t = r.duration > 0.0f ? std::min(1.0f, local / r.duration) : 1.0f;
    if (r.children.empty()) {
        if (r.apply) {
            const float eased = Evaluate(r.ease, t);
            CallGuarded([&] { r.apply(eased); });
        }
    } else {
        // The sequence's easing bends its own clock; its children step on that clock.
        const float clock = Evaluate(r.ease, t) * r.duration;
        for (const Child& child : r.children) {
            Record* c = Find(child.id);
            // A child starting at 1.0 gets time 0.5 when the clock shows 1.5. Children not yet due
            // are left alone, and ended ones are no longer found.
            if (c && clock >= child.start) {
                Goto(*c, clock - child.start);
            }
        }
    }
    // The callbacks above may have stopped this tween or destroyed its target; then neither step
    // nor completion may follow.
    if (r.done || !r.target) {
        return;
    }
    if (r.step) {
        CallGuarded(r.step);
    }
    // Checked again because the step callback may have destroyed the target. If it stopped the
    // tween instead, see that `Finish` is reached only with a live target.
    if (t >= 1.0f && r.target) {
        Finish(r, true);
    }
}

float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

// Builds a tween of any type on `Float` by running a plain number from 0 to 1, so that the setter
// receives eased progress and mixes the real values itself.
template<class T>
Tween Interpolate(Ref<Object> target, std::function<T()> get, T to, float seconds,
                  std::function<void(T)> set, std::function<T(T, T, float)> mix)
{
    // Shared because one closure writes the start value when the tween begins and another reads it
    // on each step.
    auto from = std::make_shared<T>();
    return Tween::Float(
        target,
        [from, get = std::move(get)] {
            *from = get();
            return 0.0f;
        },
        1.0f, seconds,
        [from, to, set = std::move(set), mix = std::move(mix)](float t) {
            set(mix(*from, to, t));
        });
}

} // namespace

Tween Tween::Float(Ref<Object> target, std::function<float()> from, float to, float seconds,
                   std::function<void(float)> set)
{
    const uint64_t id = Add(target, seconds);
    Record& r = *State().records[id];
    // Shared between `begin`, which fills it in, and `apply`, which reads it.
    auto start = std::make_shared<float>(0.0f);
    r.begin = [start, from = std::move(from)] { *start = from(); };
    r.apply = [start, to, set = std::move(set)](float t) { set(Lerp(*start, to, t)); };
    return Tween(id);
}

Tween Tween::Int(Ref<Object> target, std::function<int()> get, int to, float seconds,
                 std::function<void(int)> set)
{
    return Interpolate<int>(
        target, std::move(get), to, seconds, std::move(set), [](int a, int b, float t) {
            // Going from 0 to 5, halfway is 2.5, which the default rounding mode turns into 2.
            return static_cast<int>(
                std::nearbyint(Lerp(static_cast<float>(a), static_cast<float>(b), t)));
        });
}

Tween Tween::Move(SceneObject& object, glm::vec3 to, float seconds)
{
    Ref<SceneObject> o(object);
    return Interpolate<glm::vec3>(
        o, [o] { return o->GetTransform().Position(); }, to, seconds,
        [o](glm::vec3 p) { o->GetTransform().SetPosition(p); },
        [](glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * t; });
}

Tween Tween::MoveLocal(SceneObject& object, glm::vec3 to, float seconds)
{
    Ref<SceneObject> o(object);
    return Interpolate<glm::vec3>(
        o, [o] { return o->GetTransform().LocalPosition(); }, to, seconds,
        [o](glm::vec3 p) { o->GetTransform().SetLocalPosition(p); },
        [](glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * t; });
}

Tween Tween::Rotate(SceneObject& object, glm::quat to, float seconds)
{
    Ref<SceneObject> o(object);
    // `glm::slerp` takes the shorter way round, so a turn never exceeds 180 degrees.
    return Interpolate<glm::quat>(
        o, [o] { return o->GetTransform().Rotation(); }, to, seconds,
        [o](glm::quat q) { o->GetTransform().SetRotation(q); },
        [](glm::quat a, glm::quat b, float t) { return glm::slerp(a, b, t); });
}

Tween Tween::Scale(SceneObject& object, glm::vec3 to, float seconds)
{
    Ref<SceneObject> o(object);
    return Interpolate<glm::vec3>(
        o, [o] { return o->GetTransform().LocalScale(); }, to, seconds,
        [o](glm::vec3 s) { o->GetTransform().SetLocalScale(s); },
        [](glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * t; });
}

Tween Tween::Fade(FadeGroup& group, float to, float seconds)
{
    Ref<FadeGroup> g(group);
    return Float(g, [g] { return g->Alpha(); }, to, seconds, [g](float a) { g->SetAlpha(a); });
}

Tween Tween::Fill(UiImage& image, float to, float seconds)
{
    Ref<UiImage> i(image);
    return Float(
        i, [i] { return i->FillAmount(); }, to, seconds, [i](float f) { i->SetFillAmount(f); });
}

Tween Tween::Size(UiRect& rect, glm::vec2 to, float seconds)
{
    Ref<UiRect> r(rect);
    return Interpolate<glm::vec2>(
        r, [r] { return r->Size(); }, to, seconds, [r](glm::vec2 s) { r->SetSize(s); },
        [](glm::vec2 a, glm::vec2 b, float t) { return a + (b - a) * t; });
}

Tween& Tween::SetEase(Ease ease)
{
    if (Record* r = Find(id)) {
        r->ease = ease;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    if (Record* r = Find(id)) {
        r->delay = std::max(0.0f, seconds);
    }
    return *this;
}

Tween& Tween::UseGameTime(bool on)
{
    if (Record* r = Find(id)) {
        r->gameTime = on;
    }
    return *this;
}

Tween& Tween::OnStep(std::function<void()> call)
{
    if (Record* r = Find(id)) {
        r->step = std::move(call);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> call)
{
    if (Record* r = Find(id)) {
        r->complete = std::move(call);
    }
    return *this;
}

void Tween::Stop(bool complete)
{
    Record* r = Find(id);
    if (!r) {
        return;
    }
    if (complete && r->target) {
        // Jumping to the end also runs `begin` if the tween had not started, so even a delayed
        // tween lands on its goal.
        Goto(*r, r->delay + r->duration);
        // Subtracting the delay again can round to just under the duration, which leaves t below 1
        // and the tween unfinished; it is ended here instead.
        if (!r->done) {
            Finish(*r, true);
        }
        return;
    }
    Finish(*r, false);
}

bool Tween::IsRunning() const
{
    const Record* r = Find(id);
    // Also true while the tween is still waiting out its delay.
    return r && r->target;
}

int Tween::StopAll(const Object& target, bool complete)
{
    // Ids are gathered first because `Stop` can run callbacks that add records, which would upset
    // a walk over the map.
    std::vector<uint64_t> matching;
    for (const auto& [key, record] : State().records) {
        if (!record->done && record->target.Get() == &target) {
            matching.push_back(key);
        }
    }
    // The map has no useful order; sorted ids stop the tweens in creation order.
    std::sort(matching.begin(), matching.end());
    for (const uint64_t key : matching) {
        Tween(key).Stop(complete);
    }
    // Counts the matches found at the start, including children that ended with their sequence
    // before their own turn came.
    return static_cast<int>(matching.size());
}

bool Tween::IsTweening(const Object& target)
{
    for (const auto& [key, record] : State().records) {
        if (!record->done && record->target.Get() == &target) {
            return true;
        }
    }
    return false;
}

int Tween::RunningCount()
{
    int n = 0;
    for (const auto& [key, record] : State().records) {
        // A sequence and its children are separate records: one with two live children counts as
        // three.
        n += !record->done && record->target ? 1 : 0;
    }
    return n;
}

void Tween::StepAll()
{
    TweenState& s = State();
    const float realDelta = Clock::UnscaledDeltaTime();
    const float gameDelta = Clock::DeltaTime();
    // A copy: callbacks may start tweens, which step from the next frame on.
    const std::vector<uint64_t> order = s.order;
    for (const uint64_t key : order) {
        // Looked up afresh each time, since an earlier tween's callback may have ended this one.
        Record* r = Find(key);
        if (!r || r->inSequence) {
            continue;
        }
        Goto(*r, r->time + (r->gameTime ? gameDelta : realDelta));
    }
    // Erasing waits until the stepping is over, because `Goto` still uses a record after its
    // callbacks return.
    std::erase_if(s.order, [&](uint64_t key) {
        const auto found = s.records.find(key);
        const bool gone = found == s.records.end() || found->second->done || !found->second->target;
        if (gone && found != s.records.end()) {
            s.records.erase(found);
        }
        return gone;
    });
}

void Tween::Clear()
{
    TweenState& s = State();
    s.records.clear();
    s.order.clear();
}

Sequence::Sequence(Ref<Object> target)
{
    // Starts with no length; left empty, it completes on its first step.
    tween = Tween(Add(target, 0.0f));
}

float Sequence::Duration() const
{
    const Record* r = Find(tween.id);
    return r ? r->duration : 0.0f;
}

Sequence& Sequence::Append(Tween t)
{
    Record* seq = Find(tween.id);
    Record* child = Find(t.id);
    if (seq && child) {
        child->inSequence = true;
        // After a 0.5 s tween and a 0.2 s interval, a child with delay 0.1 and duration 1 starts
        // at 0.7 and brings the length to 1.8. Both are read now, so set the child's delay before
        // appending it.
        seq->children.push_back(Child{seq->duration, t.id});
        seq->duration += child->delay + child->duration;
    }
    return *this;
}

Sequence& Sequence::Join(Tween t)
{
    Record* seq = Find(tween.id);
    Record* child = Find(t.id);
    if (seq && child) {
        // Takes the last child's start, not the current end, so an interval appended in between
        // does not hold the joined tween back.
        const float start = seq->children.empty() ? 0.0f : seq->children.back().start;
        child->inSequence = true;
        seq->children.push_back(Child{start, t.id});
        // Joining 2 s to a 1 s tween makes the length 2, and the next append starts there.
        seq->duration = std::max(seq->duration, start + child->delay + child->duration);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    if (Record* seq = Find(tween.id)) {
        seq->duration += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> call)
{
    Record* seq = Find(tween.id);
    if (!seq) {
        return *this;
    }
    // A tween of no length completes the moment the sequence's clock reaches it, which fires the
    // callback in its place.
    Tween t = Tween::Float(seq->target, [] { return 0.0f; }, 1.0f, 0.0f, [](float) {});
    t.OnComplete(std::move(call));
    return Append(t);
}

} // namespace palomir

// Delays, repetitions and waits bound to an owner, and small helpers every screen uses.
#pragma once

#include "platform/Event.h"
#include "platform/Image.h"
#include "platform/Routine.h"
#include "platform/Tween.h"

#include <glm/vec4.hpp>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace palomir {

class Component;
class Transform;
class UiImage;

/// Timer routines. Each call starts a routine on `owner` and returns its handle; the routine
/// ends for good when the owner's object is deactivated or the owner is destroyed, and
/// `owner.StopRoutine(handle)` ends it early. Starting on an inactive owner starts nothing and
/// returns an empty handle. Every callback runs on the main thread; a callback or predicate
/// that throws ends its routine (the error is logged), except in `SetIntervalSafely`.
/// "Scaled" waits count game time, which the time scale slows or stops; "real" waits count
/// wall-clock time. A wait on a time span always lasts at least until the next frame.
class Commons {
public:
    using Callback = std::function<void()>;
    using Predicate = std::function<bool()>;

    /// Waits `delay` of game time, then calls once.
    static RoutineHandle SetTimeout(Component& owner, Callback callback, float delay);
    static RoutineHandle SetTimeout(Component& owner, float delay, Callback callback);
    static RoutineHandle SetTimeoutScaledTime(Component& owner, Callback callback, float delay);
    /// Waits `delay` of real time, then calls once.
    static RoutineHandle SetTimeoutUnscaledTime(Component& owner, Callback callback, float delay);

    /// Forever: waits `delay` of game time, then calls. A delay of 0 calls once a frame.
    static RoutineHandle SetInterval(Component& owner, Callback callback, float delay);
    /// Calls inside this call, then forever: waits `delay` of game time, calls.
    static RoutineHandle SetIntervalCallFirst(Component& owner, Callback callback, float delay);
    /// Forever: waits `delay` of real time, then calls.
    static RoutineHandle SetIntervalUnscaledTime(Component& owner, Callback callback, float delay);
    /// As `SetIntervalUnscaledTime`, but an exception of the callback is logged as an error and
    /// the repetition goes on.
    static RoutineHandle SetIntervalSafely(Component& owner, Callback callback, float delay);
    /// Forever: waits `delay` + r of game time, r drawn anew each time uniformly from
    /// [-deviation, deviation] by the global generator, then calls.
    static RoutineHandle SetRandomInterval(Component& owner, Callback callback, float delay,
                                           float deviation);
    /// Forever: calls after each physics step.
    static RoutineHandle LateFixedUpdate(Component& owner, Callback callback);
    /// Calls once at the end of the current frame.
    static RoutineHandle WaitNextFrame(Component& owner, Callback callback);
    /// Calls at the `frames`-th end of frame, the end of this frame counting as the first;
    /// inside this call when `frames` <= 0.
    static RoutineHandle WaitSomeFrames(Component& owner, int frames, Callback callback);
    /// Tests `predicate` once a frame, first in this frame; calls once when it holds.
    static RoutineHandle WaitUntil(Component& owner, Predicate predicate, Callback callback);
    /// Tests `predicate` inside this call and then once a frame until `maxWaitTime` of game time
    /// has passed; calls only if it held before the deadline (a last test is made at the
    /// deadline). A time-out shows only by not calling.
    static RoutineHandle WaitUntilWithTimeout(Component& owner, Predicate predicate,
                                              Callback callback, float maxWaitTime);

    /// Sends a GET to `url` and reports once whether it succeeded (no connection error and a
    /// status below 400). Without one, probes go through the platform's HTTP client; tests
    /// install their own.
    using ProbeSender = std::function<void(const std::string& url, std::function<void(bool)> done)>;
    static void SetProbeSender(ProbeSender sender);
    /// Tries the two probe addresses (the settings "connectivity_probe_primary" and
    /// "connectivity_probe_secondary"), up to three rounds with a pause of 0.2 s of real time
    /// between the two probes of a round, and reports true at the first success, or false after
    /// the third round. Reports nothing if the owner goes first.
    static RoutineHandle CheckInternetConnection(Component& owner,
                                                 std::function<void(bool)> onResult);

    /// Destroys the object of every child of `parent`, last child first.
    static void DestroyAllChildren(Transform& parent);
    /// Registers `listener` on `event` exactly once for `owner`: an earlier registration of the
    /// same owner is removed first.
    template<class... Args>
    static Subscription AddListenerOnce(Event<Args...>& event, Object& owner,
                                        typename Event<Args...>::Listener listener)
    {
        event.UnsubscribeAll(owner);
        return event.Subscribe(owner, std::move(listener));
    }
    /// "+7" for 7; the plain number for 0 and below.
    static std::string ToObviousSignNumber(int n);
    /// True when the bit of `layer` (modulo 32) is set in `mask`.
    static bool Equal(uint32_t mask, int layer);
    /// `s` without its white space.
    static std::string RemoveWhiteSpace(std::string_view s);
    /// The whole number that `text` spells, spaces around it allowed; nothing for anything else
    /// (an empty text, other characters, a number out of range).
    static std::optional<int> ParseWholeNumber(std::string_view text);

    /// Picture helpers, on pictures in memory (row 0 at the bottom).
    /// The pixels of a sprite's rectangle (x, y, width, height; truncated) of its texture.
    static Image ToTexture(const Image& texture, glm::vec4 rect);
    /// A square picture turned a quarter and/or mirrored: pixel (row i, column j) goes to row
    /// e, column c with c = flipY ? H-1-i : i, then c = H-1-c if `rotate90`, then W-1-c if
    /// `flipX`; d = flipX ? W-1-j : j; e = flipY ? H-1-d : d. Throws `std::invalid_argument`
    /// for a picture that is not square.
    static Image Rotate(const Image& origin, bool rotate90, bool flipX, bool flipY);
    /// A smaller copy, each side divided by `scale` (the original for `scale` <= 0), sampled
    /// bilinearly as a drawing into a smaller target would.
    static Image Downscale(const Image& origin, int scale);
    /// As `Downscale`, to `targetWidth` wide and the height that keeps the proportions.
    static Image DownscaleTo(const Image& origin, int targetWidth);
    /// Moves the upper anchor of the image's rectangle to (percent, 1) when horizontal, else to
    /// (1, percent), over `duration`. With `preventBackward` a bar that would shrink first
    /// empties and refills to the new share instead. An image without a rectangle gets no tween.
    static Tween SetFillKeepSlice(UiImage& image, float percent, bool isHorizontal, float duration,
                                  bool preventBackward);

    /// Colours of four 8-bit channels. `TopOverlay` lays `overlay` over `colour` by the
    /// overlay's alpha, keeping the colour's alpha; `Multiply` multiplies channel by channel.
    static glm::u8vec4 TopOverlay(glm::u8vec4 colour, glm::u8vec4 overlay);
    static glm::u8vec4 Multiply(glm::u8vec4 colour, glm::u8vec4 overlay);

    /// Moves the element at `oldIndex` to `newIndex` (to `newIndex` - 1 when moving toward the
    /// end, since the removal shifts the rest).
    template<class T>
    static void Move(std::vector<T>& list, int oldIndex, int newIndex)
    {
        T item = std::move(list[static_cast<size_t>(oldIndex)]);
        list.erase(list.begin() + oldIndex);
        if (newIndex > oldIndex) {
            --newIndex;
        }
        list.insert(list.begin() + newIndex, std::move(item));
    }
    /// A uniformly drawn element, or the type's default for an empty list.
    template<class T>
    static T GetRandomItem(const std::vector<T>& list)
    {
        if (list.empty()) {
            return T{};
        }
        return list[DrawIndex(list.size())];
    }
    /// The elements ordered by `key`, ascending or descending; equal keys keep their order.
    template<class T, class Key>
    static std::vector<T> Order(const std::vector<T>& items, Key key, bool ascending)
    {
        // Sorting positions with the position as the last tie-break keeps equal keys in order.
        std::vector<size_t> order(items.size());
        for (size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const auto& ka = key(items[a]);
            const auto& kb = key(items[b]);
            if (ka < kb) {
                return ascending;
            }
            if (kb < ka) {
                return !ascending;
            }
            return a < b;
        });
        std::vector<T> sorted;
        sorted.reserve(items.size());
        for (size_t i : order) {
            sorted.push_back(items[i]);
        }
        return sorted;
    }

private:
    static size_t DrawIndex(size_t count);
};

} // namespace palomir

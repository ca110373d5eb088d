#include "foundation/commons/Commons.h"

#include "foundation/settings/Settings.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Ui.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

namespace palomir {

namespace {

constexpr int PROBE_ROUNDS = 3;
constexpr float PROBE_PAUSE_SECONDS = 0.2f;
// A probe asks for next to nothing: a server that has not answered in this time counts as
// unreachable, so a stalled network reaches the retry panel in half a minute, not minutes.
constexpr double PROBE_TIMEOUT_SECONDS = 4.0;
constexpr std::string_view PRIMARY_PROBE = "connectivity_probe_primary";
constexpr std::string_view SECONDARY_PROBE = "connectivity_probe_secondary";
constexpr uint32_t LAYER_BITS = 32;
constexpr int HTTP_ERROR_STATUS = 400;

Commons::ProbeSender& Sender()
{
    static Commons::ProbeSender sender;
    return sender;
}

Routine Timeout(Commons::Callback callback, float delay, bool real)
{
    if (real) {
        co_await WaitRealSeconds(delay);
    } else {
        co_await WaitSeconds(delay);
    }
    callback();
}

Routine Interval(Commons::Callback callback, float delay, bool real, bool callFirst)
{
    if (callFirst) {
        callback();
    }
    for (;;) {
        if (real) {
            co_await WaitRealSeconds(delay);
        } else {
            co_await WaitSeconds(delay);
        }
        callback();
    }
}

Routine SafeInterval(Commons::Callback callback, float delay)
{
    for (;;) {
        co_await WaitRealSeconds(delay);
        try {
            callback();
        } catch (const std::exception& e) {
            Log::Error("A repeating timer's callback failed: {}", e.what());
        } catch (...) {
            Log::Error("A repeating timer's callback failed");
        }
    }
}

Routine RandomInterval(Commons::Callback callback, float delay, float deviation)
{
    for (;;) {
        co_await WaitSeconds(delay + Random::Global().Range(-deviation, deviation));
        callback();
    }
}

Routine AfterEachPhysicsStep(Commons::Callback callback)
{
    for (;;) {
        co_await AfterPhysicsStep();
        callback();
    }
}

Routine FrameEnds(int frames, Commons::Callback callback)
{
    for (int i = 0; i < frames; ++i) {
        co_await EndOfFrame();
    }
    callback();
}

Routine Until(Commons::Predicate predicate, Commons::Callback callback)
{
    co_await palomir::WaitUntil(std::move(predicate));
    callback();
}

Routine UntilOrTimeout(Commons::Predicate predicate, Commons::Callback callback, float maxWait)
{
    const double deadline = Clock::GameTime() + maxWait;
    while (!predicate() && Clock::GameTime() < deadline) {
        co_await NextFrame();
    }
    if (predicate()) {
        callback();
    }
}

/// Sends one probe and waits for its answer. The answer may come back inside the send.
Routine Probe(const std::string& url, bool* succeeded)
{
    auto answer = std::make_shared<std::optional<bool>>();
    if (Sender()) {
        Sender()(url, [answer](bool ok) { *answer = ok; });
    } else {
        HttpRequest request;
        request.url = url;
        request.timeoutSeconds = PROBE_TIMEOUT_SECONDS;
        request.connectTimeoutSeconds = PROBE_TIMEOUT_SECONDS;
        Http::Send(std::move(request), [answer](const HttpResponse& response) {
            *answer = response.status > 0 && response.status < HTTP_ERROR_STATUS;
        });
    }
    if (!answer->has_value()) {
        co_await palomir::WaitUntil([answer] { return answer->has_value(); });
    }
    *succeeded = answer->value_or(false);
}

Routine Connectivity(std::function<void(bool)> onResult)
{
    const std::string primary = Settings::GetString(PRIMARY_PROBE, "");
    const std::string secondary = Settings::GetString(SECONDARY_PROBE, "");
    for (int attempt = 0; attempt < PROBE_ROUNDS; ++attempt) {
        bool ok = false;
        co_await Probe(primary, &ok);
        if (ok) {
            onResult(true);
            co_return;
        }
        co_await WaitRealSeconds(PROBE_PAUSE_SECONDS);
        co_await Probe(secondary, &ok);
        if (ok) {
            onResult(true);
            co_return;
        }
    }
    onResult(false);
}

/// Bilinear samples at the centres of the target's pixels: what drawing a picture into a
/// smaller target gives without mip levels.
Image Resample(const Image& origin, int width, int height)
{
    Image out(width, height);
    const auto texel = [&](int x, int y, int channel) {
        return static_cast<float>(origin.At(std::clamp(x, 0, origin.width - 1),
                                            std::clamp(y, 0, origin.height - 1))[channel]);
    };
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const float u = (x + 0.5f) * origin.width / out.width - 0.5f;
            const float v = (y + 0.5f) * origin.height / out.height - 0.5f;
            const int u0 = static_cast<int>(std::floor(u));
            const int v0 = static_cast<int>(std::floor(v));
            const float fu = u - u0;
            const float fv = v - v0;
            for (int ch = 0; ch < 4; ++ch) {
                const float bottom = texel(u0, v0, ch) * (1 - fu) + texel(u0 + 1, v0, ch) * fu;
                const float top = texel(u0, v0 + 1, ch) * (1 - fu) + texel(u0 + 1, v0 + 1, ch) * fu;
                out.At(x, y)[ch] = static_cast<uint8_t>(std::lround(bottom * (1 - fv) + top * fv));
            }
        }
    }
    return out;
}

} // namespace

RoutineHandle Commons::SetTimeout(Component& owner, Callback callback, float delay)
{
    return owner.StartRoutine(Timeout(std::move(callback), delay, false));
}

RoutineHandle Commons::SetTimeout(Component& owner, float delay, Callback callback)
{
    return SetTimeout(owner, std::move(callback), delay);
}

RoutineHandle Commons::SetTimeoutScaledTime(Component& owner, Callback callback, float delay)
{
    return SetTimeout(owner, std::move(callback), delay);
}

RoutineHandle Commons::SetTimeoutUnscaledTime(Component& owner, Callback callback, float delay)
{
    return owner.StartRoutine(Timeout(std::move(callback), delay, true));
}

RoutineHandle Commons::SetInterval(Component& owner, Callback callback, float delay)
{
    return owner.StartRoutine(Interval(std::move(callback), delay, false, false));
}

RoutineHandle Commons::SetIntervalCallFirst(Component& owner, Callback callback, float delay)
{
    return owner.StartRoutine(Interval(std::move(callback), delay, false, true));
}

RoutineHandle Commons::SetIntervalUnscaledTime(Component& owner, Callback callback, float delay)
{
    return owner.StartRoutine(Interval(std::move(callback), delay, true, false));
}

RoutineHandle Commons::SetIntervalSafely(Component& owner, Callback callback, float delay)
{
    return owner.StartRoutine(SafeInterval(std::move(callback), delay));
}

RoutineHandle Commons::SetRandomInterval(Component& owner, Callback callback, float delay,
                                         float deviation)
{
    return owner.StartRoutine(RandomInterval(std::move(callback), delay, deviation));
}

RoutineHandle Commons::LateFixedUpdate(Component& owner, Callback callback)
{
    return owner.StartRoutine(AfterEachPhysicsStep(std::move(callback)));
}

RoutineHandle Commons::WaitNextFrame(Component& owner, Callback callback)
{
    return owner.StartRoutine(FrameEnds(1, std::move(callback)));
}

RoutineHandle Commons::WaitSomeFrames(Component& owner, int frames, Callback callback)
{
    return owner.StartRoutine(FrameEnds(frames, std::move(callback)));
}

RoutineHandle Commons::WaitUntil(Component& owner, Predicate predicate, Callback callback)
{
    return owner.StartRoutine(Until(std::move(predicate), std::move(callback)));
}

RoutineHandle Commons::WaitUntilWithTimeout(Component& owner, Predicate predicate,
                                            Callback callback, float maxWaitTime)
{
    return owner.StartRoutine(
        UntilOrTimeout(std::move(predicate), std::move(callback), maxWaitTime));
}

void Commons::SetProbeSender(ProbeSender sender)
{
    Sender() = std::move(sender);
}

RoutineHandle Commons::CheckInternetConnection(Component& owner, std::function<void(bool)> onResult)
{
    return owner.StartRoutine(Connectivity(std::move(onResult)));
}

void Commons::DestroyAllChildren(Transform& parent)
{
    SceneObject& object = parent.Owner();
    for (int i = object.ChildCount() - 1; i >= 0; --i) {
        object.Child(i).Destroy();
    }
}

std::string Commons::ToObviousSignNumber(int n)
{
    return n > 0 ? fmt::format("+{}", n) : fmt::format("{}", n);
}

std::optional<int> Commons::ParseWholeNumber(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

bool Commons::Equal(uint32_t mask, int layer)
{
    const uint32_t bit = static_cast<uint32_t>(layer) % LAYER_BITS;
    return (mask & (1u << bit)) != 0;
}

std::string Commons::RemoveWhiteSpace(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (std::isspace(c)) {
            continue;
        }
        // The Unicode spaces that appear in pasted text: no-break space and the U+2000 block.
        if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xA0) {
            ++i;
            continue;
        }
        if (c == 0xE2 && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80) {
            const auto third = static_cast<unsigned char>(s[i + 2]);
            const bool space = third <= 0x8A || third == 0xA8 || third == 0xA9 || third == 0xAF;
            if (space) {
                i += 2;
                continue;
            }
        }
        if (c == 0xE3 && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
            static_cast<unsigned char>(s[i + 2]) == 0x80) {
            i += 2;
            continue;
        }
        out.push_back(s[i]);
    }
    return out;
}

Image Commons::ToTexture(const Image& texture, glm::vec4 rect)
{
    const int x0 = static_cast<int>(rect.x);
    const int y0 = static_cast<int>(rect.y);
    Image out(static_cast<int>(rect.z), static_cast<int>(rect.w));
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const int sx = std::clamp(x0 + x, 0, texture.width - 1);
            const int sy = std::clamp(y0 + y, 0, texture.height - 1);
            std::copy_n(texture.At(sx, sy), 4, out.At(x, y));
        }
    }
    return out;
}

Image Commons::Rotate(const Image& origin, bool rotate90, bool flipX, bool flipY)
{
    if (origin.width != origin.height) {
        throw std::invalid_argument("only square pictures can be turned");
    }
    const int w = origin.width;
    const int h = origin.height;
    Image out(w, h);
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j) {
            int c = flipY ? h - 1 - i : i;
            if (rotate90) {
                c = h - 1 - c;
            }
            if (flipX) {
                c = w - 1 - c;
            }
            const int d = flipX ? w - 1 - j : j;
            const int e = flipY ? h - 1 - d : d;
            std::copy_n(origin.At(j, i), 4, out.At(c, e));
        }
    }
    return out;
}

Image Commons::Downscale(const Image& origin, int scale)
{
    if (scale <= 0 || origin.Empty()) {
        return origin;
    }
    return Resample(origin, origin.width / scale, origin.height / scale);
}

Image Commons::DownscaleTo(const Image& origin, int targetWidth)
{
    if (targetWidth <= 0 || origin.Empty()) {
        return origin;
    }
    return Resample(origin, targetWidth, targetWidth * origin.height / origin.width);
}

Tween Commons::SetFillKeepSlice(UiImage& image, float percent, bool isHorizontal, float duration,
                                bool preventBackward)
{
    UiRect* rect = image.Owner().GetComponent<UiRect>();
    if (!rect) {
        return {};
    }
    const auto share = [isHorizontal](glm::vec2 anchor) {
        return isHorizontal ? anchor.x : anchor.y;
    };
    const auto anchorAt = [isHorizontal](float value) {
        return isHorizontal ? glm::vec2(value, 1.0f) : glm::vec2(1.0f, value);
    };
    if (preventBackward && percent < share(rect->AnchorMax())) {
        rect->SetAnchorMax(isHorizontal ? glm::vec2(0.0f, 1.0f) : glm::vec2(1.0f, 0.0f));
    }
    const Ref<UiRect> target(rect);
    return Tween::Float(
        target, [target, share] { return target ? share(target->AnchorMax()) : 0.0f; }, percent,
        duration,
        [target, anchorAt](float value) {
            if (target) {
                target->SetAnchorMax(anchorAt(value));
            }
        });
}

glm::u8vec4 Commons::TopOverlay(glm::u8vec4 colour, glm::u8vec4 overlay)
{
    constexpr float FULL = 255.0f;
    const float a = std::min(overlay.w / FULL, 1.0f);
    const auto mix = [a](uint8_t c, uint8_t o) {
        return static_cast<uint8_t>(static_cast<int>(c + (o - c) * a));
    };
    return {mix(colour.x, overlay.x), mix(colour.y, overlay.y), mix(colour.z, overlay.z), colour.w};
}

glm::u8vec4 Commons::Multiply(glm::u8vec4 colour, glm::u8vec4 overlay)
{
    constexpr int FULL = 255;
    const auto times = [](uint8_t c, uint8_t o) { return static_cast<uint8_t>(c * o / FULL); };
    return {times(colour.x, overlay.x), times(colour.y, overlay.y), times(colour.z, overlay.z),
            times(colour.w, overlay.w)};
}

size_t Commons::DrawIndex(size_t count)
{
    return static_cast<size_t>(Random::Global().Range(0, static_cast<int>(count)));
}

} // namespace palomir

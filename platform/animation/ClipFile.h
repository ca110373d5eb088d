// Clips as text: the JSON form that content files keep their keyframes in.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace palomir {

class AnimationClip;

/// Reads a clip from JSON text:
///
///     {"name": "Wave", "length": 1.0, "wrap": "loop",
///      "curves": [{"part": "ArmRight", "interpolation": "smooth",
///                  "rotation": [[0, 0, 0, 0], [0.5, -150, 0, 0]],
///                  "position": [[0, 0, 0, 0]], "scale": [[0, 1, 1, 1]]}],
///      "events": [{"time": 0.5, "name": "Step", "text": "left", "number": 1}]}
///
/// A key is its time in seconds, then three numbers: an offset from the rest position, Euler
/// angles in degrees (applied z, then x, then y) or a scale factor. Keys of a channel are in
/// time order. "wrap" is "once" (the default) or "loop"; "interpolation" is "linear" (the
/// default), "step" or "smooth"; "length" grows to reach the last key or event. Every field is
/// checked: anything missing, misspelt, of the wrong kind, out of order or not finite gives no
/// clip and one sentence naming the field. Any thread.
class ClipFile {
public:
    static std::shared_ptr<AnimationClip> Read(std::string_view text, std::string* error);
    /// Reads a file through the file layer; the sentence then starts with its path.
    static std::shared_ptr<AnimationClip> ReadFile(const std::string& path, std::string* error);
};

} // namespace palomir

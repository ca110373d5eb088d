// Work that a local platform service promised to do "later": in the next frame, never inside
// the call that asked for it.
#pragma once

#include <functional>

namespace palomir {

/// A queue of actions run at the next frame's Requests point. An action posted while the queue
/// runs waits for the frame after. Main thread only; the engine's stop forgets what waits.
class LaterFrame {
public:
    static void Post(std::function<void()> action);
    /// Runs the actions that were waiting when it was called; the frame calls it.
    static void RunDue();
    static void Clear();
};

} // namespace palomir

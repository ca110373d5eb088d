// The in-app review flow and the store page.
#pragma once

#include <functional>
#include <string>

namespace palomir {

/// Asking the player for a rating. Both steps answer in a later frame with an error code,
/// 0 for none. On the desktop there is no store to ask, so the flow closes at once without
/// showing anything. Main thread only.
class Review {
public:
    /// A review flow to launch, or an error.
    static void RequestReviewFlow(std::function<void(int error)> done);
    /// Launches the flow last requested and answers when it has closed.
    static void LaunchReviewFlow(std::function<void(int error)> done);
    /// Opens the store page of the game. Nothing is opened here: the address is only logged.
    static void OpenStorePage(const std::string& url);
    /// How many times a flow was launched, and the last store page asked for.
    static int LaunchCount();
    static const std::string& LastStorePage();
    static void Clear();
};

} // namespace palomir

/*
 * Holds one request in a static that outlives any scene: Execute overwrites it, and OnStart
 * matches it against commandDefine.
 */
#include "storage/home/RequestExecuter.h"

namespace palomir {
namespace {

std::optional<std::string>& Waiting()
{
    static std::optional<std::string> request;
    return request;
}

} // namespace

void RequestExecuter::Execute(std::string request)
{
    Waiting() = std::move(request);
}

const std::optional<std::string>& RequestExecuter::WaitingRequest()
{
    return Waiting();
}

void RequestExecuter::OnStart()
{
    auto& waiting = Waiting();
    if (!waiting) {
        return;
    }
    for (const auto& [key, open] : commandDefine) {
        if (key == *waiting) {
            // Cleared before the action runs, so a request left by the action itself is kept for
            // the next start.
            waiting.reset();
            if (open) {
                open();
            }
            return;
        }
    }
}

} // namespace palomir

/*
 * Runs callbacks so that an exception is logged instead of reaching the caller, and numbers
 * subscriptions upwards from 1.
 */
#include "platform/Event.h"

#include "platform/Log.h"

#include <exception>

namespace palomir {

void CallGuarded(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("Uncaught exception in a callback: {}", e.what());
    } catch (...) {
        Log::Error("Uncaught exception in a callback");
    }
}

uint64_t NextSubscriptionId()
{
    static uint64_t next = 0;
    return ++next;
}

} // namespace palomir

// The game's one way to talk HTTP: requests and downloads bound to an owner component.
#pragma once

#include "online/net/RequestFormData.h"
#include "platform/Routine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace palomir {

class Component;

/// Runs requests as routines of an owner: when the owner is deactivated or destroyed before
/// the answer, the request is dropped and no callback runs. Knows nothing of any server: no
/// token, no base address, no retry. Main thread only.
class APICenter {
public:
    using Form = std::shared_ptr<RequestFormData>;
    /// The downloaded bytes, or nullptr when the download failed.
    using BytesCallback = std::function<void(const std::string* bytes)>;
    /// An address and its bytes, none when that download failed.
    using BatchResult = std::pair<std::string, std::optional<std::string>>;
    /// The answers in order of arrival, or nullptr for an empty list of addresses.
    using BatchCallback = std::function<void(const std::vector<BatchResult>* results)>;

    /// Sends a plain request to `uri` as it is. Its answer, success or failure, goes to
    /// `override` when given, else to the form's callback.
    static RoutineHandle Request(Component& owner, Form form,
                                 RequestFormData::Callback override = {});
    /// POSTs the form's `formData` as multipart/form-data and hands the answer to its callback.
    static RoutineHandle MultipartFormRequest(Component& owner, Form form);
    /// GETs a file with no extra headers.
    static RoutineHandle RequestBinary(Component& owner, std::string url, BytesCallback callback);
    /// Downloads every address at once and calls back once with all answers. An empty address
    /// is answered at once with no bytes; an address listed twice is downloaded twice.
    static void BatchRequestBinary(Component& owner, const std::vector<std::string>& urls,
                                   BatchCallback callback);
};

} // namespace palomir

// One request to a server: what to send, and the answer it got.
#pragma once

#include "platform/Http.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace palomir {

/// A request as the caller describes it. Once handed to the request layer or the server hub,
/// they own it: the hub may keep it waiting for a login and send it again.
struct RequestFormData {
    /// The finished exchange a callback receives. Only valid during the callback.
    struct Reply {
        /// The HTTP status; 0 when no answer came.
        int status = 0;
        /// The exchange completed and the status is below 400.
        bool succeeded = false;
        /// Why the exchange failed, for the log.
        std::string error;
        /// The body, as text and bytes alike.
        std::string body;
    };
    using Callback = std::function<void(const Reply&)>;

    /// A path below the API ("/reports") or an absolute address starting with "http".
    std::string uri;
    Callback callback;
    /// Compared without regard to case.
    std::string method = "get";
    std::string body;
    /// Sent in place of `body` when set.
    std::optional<std::string> binaryBody;
    /// Applied in order; a later pair of the same name wins on the wire.
    std::vector<std::pair<std::string, std::string>> headers;
    /// The form of a multipart request; plain requests ignore it.
    std::optional<std::vector<HttpFormPart>> formData;
    /// The "Content-Type" of a plain request; none sets no such header.
    std::optional<std::string> contentType = std::string("application/json");

    /// Appends a header; an earlier pair of the same name stays in the list.
    void AddHeader(std::string key, std::string value)
    {
        headers.emplace_back(std::move(key), std::move(value));
    }

    /// How many times in a row the server has refused this request's token; the hub's count.
    int unauthorisedAnswers = 0;
};

} // namespace palomir

// HTTP requests, answered on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace palomir {

/// One part of a multipart form: a text field, or a file when `fileName` is set.
struct HttpFormPart {
    std::string name;
    std::string data; // bytes
    std::string fileName;
    std::string contentType; // empty: text/plain for fields, application/octet-stream for files
};

struct HttpRequest {
    /// GET, POST, PUT or DELETE.
    std::string method = "GET";
    /// http:// or https:// only.
    std::string url;
    /// Sent in order. A pair with an empty value keeps the client from adding a header of that
    /// name of its own (such as a default "Content-Type" for a body).
    std::vector<std::pair<std::string, std::string>> headers;
    /// The raw body (bytes), sent when `form` is empty.
    std::string body;
    /// Sent as multipart/form-data when not empty.
    std::vector<HttpFormPart> form;
    /// Seconds for the whole exchange and for connecting; always finite, however set.
    double timeoutSeconds = 60.0;
    double connectTimeoutSeconds = 15.0;
};

struct HttpResponse {
    /// The HTTP status; 0 when no answer came (no network, refused, timed out, cancelled).
    int status = 0;
    std::string body; // bytes
    std::vector<std::pair<std::string, std::string>> headers;
    /// Why no answer came, for the log; empty when one did.
    std::string error;

    bool Ok() const { return status >= 200 && status < 300; }
    /// The first header of that name, any case; empty when absent.
    std::string Header(std::string_view name) const;
};

using HttpRequestId = uint64_t;

/// Asynchronous HTTP over the system's libcurl, on a worker thread of its own. Certificates are
/// checked, redirects stay on http and https, loopback addresses never go through a proxy, and
/// every exchange has a time limit. Finished requests are answered on the main thread at the
/// frame's Requests point, in the order they finished. Main thread only.
class Http {
public:
    /// Largest body accepted; a longer answer fails the request.
    static constexpr size_t MAX_RESPONSE_BYTES = size_t{256} << 20;

    /// Starts the request; `onDone` runs once, on the main thread, unless it is cancelled or
    /// the engine shuts down first. A request that cannot be started (bad method or address)
    /// is answered with status 0 at the next Requests point.
    static HttpRequestId Send(HttpRequest request, std::function<void(const HttpResponse&)> onDone);
    /// Drops a request; its callback never runs.
    static void Cancel(HttpRequestId id);
    /// Requests sent and not yet answered.
    static int Pending();

    /// Tests: waits, up to `seconds` of real time, until every request in flight has its answer
    /// (which the next Requests point delivers). False when some are still out.
    static bool WaitForInFlight(double seconds);
    /// Tests: while stalled, answers are held back and requests seem to hang.
    static void SetStalled(bool stalled);
    /// Tests: while offline, every new request fails as with no network.
    static void SetOffline(bool offline);
    /// Tests: while set, new requests are sent and served, but each answer is lost on the way
    /// back: it arrives as no answer, as when the connection drops after the server acted.
    static void SetRepliesLost(bool lost);
    /// Whether the network seems usable: the last exchange that finished got an answer (true
    /// until one ends with none, other than by cancelling), and the client is not offline.
    static bool IsNetworkReachable();

    /// The engine's module: start, stop, and the Requests point.
    static bool Start(std::string* error);
    static void Stop();
    static void DeliverFinished();
};

} // namespace palomir

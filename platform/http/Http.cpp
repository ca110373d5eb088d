/*
 * Runs HTTP requests on one worker thread and hands the answers back on the thread that calls
 * Deliver. Send prepares a Transfer and queues it in incoming; Run drives it with curl's multi
 * interface and puts the result in finished; Deliver takes it from there and calls onDone. The
 * mutex guards the queues, the cancelled ids and the outstanding count, while live, losing and
 * pending belong to the calling side. Start must come before requests can reach the network, and
 * Stop drops whatever has not been delivered.
 */
#include "platform/Http.h"

#include "platform/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace palomir {
namespace {

constexpr long MAX_REDIRECTS = 5;
constexpr int POLL_MILLIS = 100;
constexpr double MIN_TIMEOUT_SECONDS = 0.001;
constexpr double MAX_TIMEOUT_SECONDS = 600.0;
constexpr const char* ALLOWED_PROTOCOLS = "http,https";
constexpr const char* NO_PROXY_HOSTS = "localhost,127.0.0.1,::1";

bool EqualNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}

// Clamps before converting: 0 becomes 1 ms and 1000 seconds become 600,000 ms. A plain 0 would
// make curl fall back to its own default instead of giving up at once.
long Millis(double seconds)
{
    return static_cast<long>(std::clamp(seconds, MIN_TIMEOUT_SECONDS, MAX_TIMEOUT_SECONDS) * 1000);
}

// One request with all that curl needs for it. The easy handle keeps pointers to this object, its
// header list and its body, so it must stay at one address until the handle is done; that is why
// it lives in a unique_ptr. The destructor frees whatever Prepare got as far as making.
struct Transfer {
    HttpRequestId id = 0;
    HttpRequest request;
    std::function<void(const HttpResponse&)> onDone;
    HttpResponse response;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    curl_mime* mime = nullptr;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer()
    {
        if (mime != nullptr) {
            curl_mime_free(mime);
        }
        if (headerList != nullptr) {
            curl_slist_free_all(headerList);
        }
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
    }
};

// The part of a request that outlives its curl handle, waiting for Deliver. A null onDone means
// that there is nobody to tell.
struct Finished {
    HttpRequestId id;
    std::function<void(const HttpResponse&)> onDone;
    HttpResponse response;
};

size_t OnBody(char* data, size_t size, size_t count, void* context)
{
    auto* transfer = static_cast<Transfer*>(context);
    const size_t bytes = size * count;
    if (transfer->response.body.size() + bytes > Http::MAX_RESPONSE_BYTES) {
        // Returning fewer bytes than were offered makes curl abort with a general write error; the
        // flag lets Complete give the real reason.
        transfer->tooLarge = true;
        return 0;
    }
    transfer->response.body.append(data, bytes);
    return bytes;
}

// curl calls this once per header line, the status line and the closing blank line included.
// "Content-Type: text/html" is stored as "Content-Type" and "text/html", and a repeated header
// gets an entry for each time. Skipped lines must still return their full size, or curl aborts the
// transfer.
size_t OnHeader(char* data, size_t size, size_t count, void* context)
{
    auto* transfer = static_cast<Transfer*>(context);
    const size_t bytes = size * count;
    std::string_view line(data, bytes);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
        line.remove_suffix(1);
    }
    if (StartsWithNoCase(line, "HTTP/")) {
        // A new status line: the headers of a redirect or an interim answer are dropped.
        transfer->response.headers.clear();
        return bytes;
    }
    const size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) {
            value.remove_prefix(1);
        }
        transfer->response.headers.emplace_back(std::string(line.substr(0, colon)),
                                                std::string(value));
    }
    return bytes;
}

/// Sets the easy handle up; returns why it cannot be, or nothing.
std::string Prepare(Transfer& t)
{
    const HttpRequest& r = t.request;
    // The address and the method are checked before the handle is made, so a refusal here has
    // nothing to free.
    if (!StartsWithNoCase(r.url, "http://") && !StartsWithNoCase(r.url, "https://")) {
        return "only http and https addresses are allowed";
    }
    const bool isGet = EqualNoCase(r.method, "GET");
    const bool isPost = EqualNoCase(r.method, "POST");
    const bool isPut = EqualNoCase(r.method, "PUT");
    const bool isDelete = EqualNoCase(r.method, "DELETE");
    if (!isGet && !isPost && !isPut && !isDelete) {
        return "the method " + r.method + " is not supported";
    }
    t.easy = curl_easy_init();
    if (t.easy == nullptr) {
        return "the HTTP client could not start a request";
    }
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, ALLOWED_PROTOCOLS);
    // The check above sees the first address only; this option holds redirects to the same two
    // protocols.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, ALLOWED_PROTOCOLS);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOPROXY, NO_PROXY_HOSTS);
    // Keeps curl from using signals for its timeouts, which does not work in a program with
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Millis(r.timeoutSeconds));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Millis(r.connectTimeoutSeconds));
    // Stops an answer whose announced length is already too large. OnBody enforces the same limit
    // for answers that announce none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(Http::MAX_RESPONSE_BYTES));
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    // Lets Run get from a finished easy handle back to its Transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);

    for (const auto& [name, value] : r.headers) {
        const std::string line = fmt::format("{}: {}", name, value);
        t.headerList = curl_slist_append(t.headerList, line.c_str());
    }
    // No waiting for "100 Continue" before a body.
    t.headerList = curl_slist_append(t.headerList, "Expect:");
    // curl does not copy the list, so it stays in the Transfer until the handle is cleaned up.
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);

    // A form takes the place of the body: when there are parts, r.body is not sent.
    if (!r.form.empty()) {
        t.mime = curl_mime_init(e);
        for (const HttpFormPart& part : r.form) {
            curl_mimepart* p = curl_mime_addpart(t.mime);
            curl_mime_name(p, part.name.c_str());
            curl_mime_data(p, part.data.data(), part.data.size());
            if (!part.fileName.empty()) {
                curl_mime_filename(p, part.fileName.c_str());
                curl_mime_type(p, part.contentType.empty() ? "application/octet-stream"
                                                           : part.contentType.c_str());
            } else if (!part.contentType.empty()) {
                curl_mime_type(p, part.contentType.c_str());
            }
        }
        curl_easy_setopt(e, CURLOPT_MIMEPOST, t.mime);
    } else if (isPost || isPut || (isDelete && !r.body.empty())) {
        // The explicit size lets the body hold zero bytes. curl keeps the pointer without copying,
        // so the body must stay unchanged in t.request until the transfer ends.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
    }
    // Setting a body makes curl send a POST; the custom request then changes only the method's
    // name. A POST needs no branch here.
    if (isPut) {
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
    } else if (isDelete) {
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "DELETE");
    } else if (isGet) {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    return {};
}

// Holds the worker, the queues and the switches. Cancel, Deliver and Send use unguarded members
// such as live and pending, so they must be called from one and the same thread.
class Client {
public:
    // A program that exits without shutting the engine down must not leave the worker running.
    ~Client() { Stop(); }

    // A second call while running only marks the network reachable again. error is written through
    // on failure, so it must not be null.
    bool Start(std::string* error)
    {
        reachable = true;
        if (running) {
            return true;
        }
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            *error = "The network client could not start.";
            return false;
        }
        multi = curl_multi_init();
        if (multi == nullptr) {
            *error = "The network client could not start.";
            return false;
        }
        // Both flags are set before the thread exists, so they need no lock here.
        stopping = false;
        running = true;
        worker = std::thread([this] { Run(); });
        return true;
    }

    // Requests that are queued, active or undelivered end here without their onDone being called.
    // lastId is kept, so an id from before a restart never matches a later request.
    void Stop()
    {
        if (!running) {
            return;
        }
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        // Wakes the worker from curl_multi_poll, so that it sees the flag without waiting out the
        // poll.
        curl_multi_wakeup(multi);
        worker.join();
        // Comes after the join, because the worker uses the multi handle until then and takes its
        // remaining easy handles out of it on leaving.
        curl_multi_cleanup(multi);
        multi = nullptr;
        std::lock_guard lock(mutex);
        incoming.clear();
        finished.clear();
        cancelled.clear();
        live.clear();
        losing.clear();
        pending = 0;
        outstanding = 0;
        running = false;
    }

    // Always returns a new id and never calls onDone itself: a request that cannot start is queued
    // as finished with its error, so the caller has the id before the answer comes. repliesLost is
    // read at this moment, so switching it later does not change requests already sent.
    HttpRequestId Send(HttpRequest request, std::function<void(const HttpResponse&)> onDone)
    {
        auto transfer = std::make_unique<Transfer>();
        transfer->id = ++lastId;
        transfer->request = std::move(request);
        transfer->onDone = std::move(onDone);
        const HttpRequestId id = transfer->id;
        ++pending;
        live.insert(id);
        if (repliesLost) {
            losing.insert(id);
        }
        // The request is already in its Transfer by now, because Prepare hands curl pointers into
        // it.
        std::string why = offline ? "offline" : Prepare(*transfer);
        if (!running && why.empty()) {
            why = "the network client is not running";
        }
        std::lock_guard lock(mutex);
        if (!why.empty()) {
            transfer->response.error = why;
            finished.push_back({id, std::move(transfer->onDone), std::move(transfer->response)});
            return id;
        }
        ++outstanding;
        incoming.push_back(std::move(transfer));
        curl_multi_wakeup(multi);
        return id;
    }

    // Ignores ids that are unknown or already delivered, so cancelled collects only ids that
    // Deliver will still take out. It works for a finished answer too, as long as that is still
    // waiting.
    void Cancel(HttpRequestId id)
    {
        if (!live.contains(id)) {
            return;
        }
        std::lock_guard lock(mutex);
        cancelled.insert(id);
        curl_multi_wakeup(multi);
    }

    // Goes down only in Deliver and Stop, so a cancelled request still counts until its entry has
    // been delivered.
    int Pending() const { return pending; }

    // Waits for the worker alone: true means that no request is left with it, but the answers
    // still wait for Deliver. False means that the time ran out.
    bool WaitForInFlight(double seconds)
    {
        std::unique_lock lock(mutex);
        return done.wait_for(lock, std::chrono::duration<double>(seconds),
                             [this] { return outstanding == 0; });
    }

    void SetStalled(bool value) { stalled = value; }
    void SetOffline(bool value) { offline = value; }
    void SetRepliesLost(bool value) { repliesLost = value; }
    bool IsReachable() const { return reachable && !offline; }

    // Calls onDone for what has finished, on the caller's thread. While stalled, answers pile up
    // in finished and come with the first call afterwards.
    void Deliver()
    {
        if (stalled) {
            return;
        }
        std::deque<Finished> ready;
        {
            std::lock_guard lock(mutex);
            // Taking the whole queue at once lets the callbacks run without the lock, so they may
            // call Send or Cancel. What finishes meanwhile waits for the next call.
            ready.swap(finished);
        }
        for (Finished& item : ready) {
            bool wasCancelled = false;
            {
                std::lock_guard lock(mutex);
                // Looked up item by item, so a callback that cancels a later answer of the same
                // batch still stops it.
                wasCancelled = cancelled.erase(item.id) > 0;
            }
            // Settled before the callback, which therefore sees its own request as no longer
            // pending.
            --pending;
            live.erase(item.id);
            if (losing.erase(item.id) > 0) {
                item.response = HttpResponse{};
                item.response.error = "the answer was lost";
            }
            if (!wasCancelled) {
                // Any HTTP status counts as reached, a 404 or 500 included; a failure has status
                // 0. A cancelled request tells nothing about the network and leaves the value
                // alone.
                reachable = item.response.status > 0;
            }
            if (wasCancelled || !item.onDone) {
                continue;
            }
            try {
                item.onDone(item.response);
            } catch (const std::exception& e) {
                Log::Error("An answer to {} failed: {}", item.response.status, e.what());
            }
        }
    }

private:
    // The worker's loop: take in new requests, drop cancelled ones, let curl work, hand over what
    // is done, then sleep until something happens. It alone adds, runs and removes transfers;
    // other threads only wake the multi handle while it runs.
    void Run()
    {
        std::unordered_map<HttpRequestId, std::unique_ptr<Transfer>> active;
        for (;;) {
            {
                std::lock_guard lock(mutex);
                if (stopping) {
                    break;
                }
                for (auto& transfer : incoming) {
                    curl_multi_add_handle(multi, transfer->easy);
                    active.emplace(transfer->id, std::move(transfer));
                }
                incoming.clear();
                // Runs after the new requests are taken in, so one cancelled before it started is
                // removed again before curl does any work on it.
                for (auto it = active.begin(); it != active.end();) {
                    if (cancelled.contains(it->first)) {
                        curl_multi_remove_handle(multi, it->second->easy);
                        // The empty entry carries no callback, but Deliver needs it to settle
                        // pending, live and cancelled for this id.
                        finished.push_back({it->first, nullptr, {}});
                        --outstanding;
                        it = active.erase(it);
                    } else {
                        ++it;
                    }
                }
                if (outstanding == 0) {
                    done.notify_all();
                }
            }
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg != CURLMSG_DONE) {
                    continue;
                }
                Transfer* t = nullptr;
                curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
                // Must come before the handle is removed, because removing it invalidates the
                // message that holds the result.
                Complete(*t, message->data.result);
                // The handle has to leave the multi handle before the erase below destroys the
                // Transfer and cleans it up.
                curl_multi_remove_handle(multi, t->easy);
                std::lock_guard lock(mutex);
                finished.push_back({t->id, std::move(t->onDone), std::move(t->response)});
                --outstanding;
                active.erase(t->id);
                if (outstanding == 0) {
                    done.notify_all();
                }
            }
            // Sleeps at most 100 ms. Network activity or a wakeup ends it early, and a wakeup sent
            // just before the call is not lost, because the next poll then returns at once.
            curl_multi_poll(multi, nullptr, 0, POLL_MILLIS, nullptr);
        }
        for (auto& [id, transfer] : active) {
            curl_multi_remove_handle(multi, transfer->easy);
        }
    }

    // Fills in the outcome. An HTTP error such as 404 is still CURLE_OK here and keeps its status,
    // headers and body. When the transfer itself failed, the status is 0, any partial answer is
    // dropped and error says why.
    static void Complete(Transfer& t, CURLcode result)
    {
        if (result == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
            t.response.status = static_cast<int>(status);
            return;
        }
        t.response.status = 0;
        t.response.body.clear();
        t.response.headers.clear();
        if (t.tooLarge) {
            t.response.error = "the answer is larger than allowed";
        } else {
            // curl fills the buffer with details when it has them; otherwise the general text for
            // the code is used.
            t.response.error = t.errorText[0] != '\0' ? t.errorText : curl_easy_strerror(result);
        }
    }

    CURLM* multi = nullptr;
    std::thread worker;
    std::mutex mutex;
    std::condition_variable done;
    std::deque<std::unique_ptr<Transfer>> incoming;
    std::deque<Finished> finished;
    std::unordered_set<HttpRequestId> cancelled;
    std::unordered_set<HttpRequestId> live;   // sent and not delivered; main thread only
    std::unordered_set<HttpRequestId> losing; // answers to drop; main thread only
    bool stopping = false;
    bool running = false;
    int outstanding = 0; // handed to the worker and not finished
    int pending = 0;     // sent and not delivered
    bool stalled = false;
    bool offline = false;
    bool repliesLost = false;
    bool reachable = true;
    HttpRequestId lastId = 0;
};

Client& TheClient()
{
    static Client client;
    return client;
}

} // namespace

// Returns the first match, ignoring case. An absent header and one with an empty value both give
// an empty string.
std::string HttpResponse::Header(std::string_view name) const
{
    for (const auto& [key, value] : headers) {
        if (EqualNoCase(key, name)) {
            return value;
        }
    }
    return {};
}

HttpRequestId Http::Send(HttpRequest request, std::function<void(const HttpResponse&)> onDone)
{
    return TheClient().Send(std::move(request), std::move(onDone));
}

void Http::Cancel(HttpRequestId id)
{
    TheClient().Cancel(id);
}

int Http::Pending()
{
    return TheClient().Pending();
}

bool Http::WaitForInFlight(double seconds)
{
    return TheClient().WaitForInFlight(seconds);
}

void Http::SetStalled(bool stalled)
{
    TheClient().SetStalled(stalled);
}

void Http::SetOffline(bool offline)
{
    TheClient().SetOffline(offline);
}

void Http::SetRepliesLost(bool lost)
{
    TheClient().SetRepliesLost(lost);
}

bool Http::Start(std::string* error)
{
    return TheClient().Start(error);
}

void Http::Stop()
{
    TheClient().Stop();
}

bool Http::IsNetworkReachable()
{
    return TheClient().IsReachable();
}

// Without regular calls to this, no onDone runs and Pending does not go down.
void Http::DeliverFinished()
{
    TheClient().Deliver();
}

} // namespace palomir

#include "online/net/APICenter.h"

#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Scene.h"

#include <algorithm>
#include <cctype>

namespace palomir {

namespace {

constexpr int FIRST_ERROR_STATUS = 400;

/// One HTTP exchange a routine waits for; cancelled when the routine ends without its answer.
struct Exchange {
    bool done = false;
    HttpResponse response;
    HttpRequestId id = 0;
};

struct CancelUnlessDone {
    std::shared_ptr<Exchange> exchange;
    ~CancelUnlessDone()
    {
        if (!exchange->done) {
            Http::Cancel(exchange->id);
        }
    }
};

std::shared_ptr<Exchange> Send(HttpRequest request)
{
    auto exchange = std::make_shared<Exchange>();
    exchange->id = Http::Send(std::move(request), [exchange](const HttpResponse& response) {
        exchange->response = response;
        exchange->done = true;
    });
    return exchange;
}

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

bool SameName(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

/// Sets a header as a later pair does over an earlier one of the same name.
void SetHeader(std::vector<std::pair<std::string, std::string>>& headers, std::string_view name,
               std::string value)
{
    for (auto& [key, existing] : headers) {
        if (SameName(key, name)) {
            existing = std::move(value);
            return;
        }
    }
    headers.emplace_back(std::string(name), std::move(value));
}

std::vector<std::pair<std::string, std::string>> WireHeaders(const RequestFormData& form)
{
    std::vector<std::pair<std::string, std::string>> headers;
    for (const auto& [name, value] : form.headers) {
        SetHeader(headers, name, value);
    }
    return headers;
}

RequestFormData::Reply ToReply(const HttpResponse& response)
{
    RequestFormData::Reply reply;
    reply.status = response.status;
    reply.succeeded = response.status != 0 && response.status < FIRST_ERROR_STATUS;
    reply.error = response.error;
    reply.body = response.body;
    return reply;
}

Routine RunPlain(APICenter::Form form, RequestFormData::Callback override)
{
    Log::Info("requesting {}", form->uri);
    HttpRequest request;
    request.method = Upper(form->method);
    request.url = form->uri;
    request.headers = WireHeaders(*form);
    if (const auto& binary = form->binaryBody; binary) {
        request.body = *binary;
    } else {
        request.body = form->body;
    }
    // Without a content type the HTTP client must not add one of its own either: an empty
    // value drops it.
    SetHeader(request.headers, "Content-Type", form->contentType.value_or(""));
    auto exchange = Send(std::move(request));
    CancelUnlessDone guard{exchange};
    co_await WaitUntil([exchange] { return exchange->done; });

    const RequestFormData::Reply reply = ToReply(exchange->response);
    if (!reply.succeeded) {
        Log::Warning("Error url: {}", form->uri);
        Log::Warning("{}", reply.body);
        Log::Warning("{}", reply.error);
    }
    if (override) {
        override(reply);
    } else if (form->callback) {
        form->callback(reply);
    }
}

Routine RunMultipart(APICenter::Form form)
{
    Log::Info("requesting {}", form->uri);
    HttpRequest request;
    request.method = "POST";
    request.url = form->uri;
    request.headers = WireHeaders(*form);
    SetHeader(request.headers, "Accept", "application/json");
    if (const auto& parts = form->formData; parts) {
        request.form = *parts;
    }
    auto exchange = Send(std::move(request));
    CancelUnlessDone guard{exchange};
    co_await WaitUntil([exchange] { return exchange->done; });

    const RequestFormData::Reply reply = ToReply(exchange->response);
    if (!reply.succeeded) {
        Log::Warning("Error url: {}: {}", form->uri,
                     reply.error.empty() ? std::to_string(reply.status) : reply.error);
    }
    if (form->callback) {
        form->callback(reply);
    }
}

Routine RunBinary(std::string url, APICenter::BytesCallback callback)
{
    Log::Info("requesting {}", url);
    HttpRequest request;
    request.url = url;
    auto exchange = Send(std::move(request));
    CancelUnlessDone guard{exchange};
    co_await WaitUntil([exchange] { return exchange->done; });

    const RequestFormData::Reply reply = ToReply(exchange->response);
    if (!callback) {
        co_return;
    }
    if (reply.succeeded) {
        callback(&exchange->response.body);
    } else {
        Log::Warning("fail to load binary: {} {}", url,
                     reply.error.empty() ? std::to_string(reply.status) : reply.error);
        callback(nullptr);
    }
}

/// One batch download: the answers so far, in order of arrival.
struct BatchRequestData {
    size_t expected = 0;
    std::vector<APICenter::BatchResult> results;
    APICenter::BatchCallback callback;

    void Count(std::string url, std::optional<std::string> bytes)
    {
        results.emplace_back(std::move(url), std::move(bytes));
        if (results.size() == expected && callback) {
            callback(&results);
        }
    }
};

} // namespace

RoutineHandle APICenter::Request(Component& owner, Form form, RequestFormData::Callback override)
{
    return Routines::Start(owner, RunPlain(std::move(form), std::move(override)));
}

RoutineHandle APICenter::MultipartFormRequest(Component& owner, Form form)
{
    return Routines::Start(owner, RunMultipart(std::move(form)));
}

RoutineHandle APICenter::RequestBinary(Component& owner, std::string url, BytesCallback callback)
{
    return Routines::Start(owner, RunBinary(std::move(url), std::move(callback)));
}

void APICenter::BatchRequestBinary(Component& owner, const std::vector<std::string>& urls,
                                   BatchCallback callback)
{
    if (urls.empty()) {
        if (callback) {
            callback(nullptr);
        }
        return;
    }
    auto batch = std::make_shared<BatchRequestData>();
    batch->expected = urls.size();
    batch->results.reserve(urls.size());
    batch->callback = std::move(callback);
    for (const std::string& url : urls) {
        if (url.empty()) {
            Log::Error("path is empty");
            batch->Count(url, std::nullopt);
            continue;
        }
        RequestBinary(owner, url, [batch, url](const std::string* bytes) {
            batch->Count(url, bytes ? std::optional<std::string>(*bytes) : std::nullopt);
        });
    }
}

} // namespace palomir

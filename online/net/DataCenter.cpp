#include "online/net/DataCenter.h"

#include "foundation/codecs/ByteEncoder.h"
#include "foundation/settings/DataFolder.h"
#include "foundation/settings/Settings.h"
#include "online/config/RemoteConfigLoader.h"
#include "online/maintenance/ServerStateChecker.h"
#include "online/net/APICenter.h"
#include "online/net/JsonHandler.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>

namespace palomir {

namespace {

constexpr int STATUS_OK = 200;
constexpr int STATUS_UNAUTHORISED = 401;
constexpr int STATUS_MAINTENANCE = 503;
constexpr int LOGIN_API_VERSION = 1;
constexpr int RESEND_API_VERSION = 1;
/// Logins in a row that still end in 401 before the caller hears the 401.
constexpr int MAX_UNAUTHORISED_LOGINS = 3;
constexpr double MILLIS_PER_SECOND = 1000.0;
constexpr int MILLIS_OF_SECOND = 1000;

constexpr std::string_view API_BASE_URL = "api_base_url";
constexpr std::string_view DEFAULT_API_BASE = "http://127.0.0.1:7450/api/v";
constexpr std::string_view DEVICE_LOGIN_KEY = "device_login_key";
/// The built-in key; the embedded server is started with the same.
constexpr std::string_view DEFAULT_DEVICE_LOGIN_KEY = "PalomirDeviceLoginKey0123456789!";
constexpr std::string_view DEVICE_ID_SUFFIX = "device_id_suffix";
constexpr std::string_view DEFAULT_DEVICE_ID_SUFFIX = "-palomr";
constexpr std::string_view POINTS_PATH = "/points";

struct HubState {
    std::string usingDomain;
    std::string token;
    bool retrievingToken = false;
    std::deque<DataCenter::Form> queue;
    Ref<Component> owner;
    Event<> refreshBegin;
    Event<> refreshed;
};

HubState& Hub()
{
    static HubState hub;
    return hub;
}

bool IsAbsolute(const std::string& uri)
{
    return uri.rfind("http", 0) == 0;
}

void Compose(RequestFormData& form, int version)
{
    if (!IsAbsolute(form.uri)) {
        form.uri = DataCenter::Domain() + std::to_string(version) + form.uri;
    }
}

void SetHeader(RequestFormData& form, std::string_view name, const std::string& value)
{
    for (auto& [key, existing] : form.headers) {
        if (key == name) {
            existing = value;
            return;
        }
    }
    form.AddHeader(std::string(name), value);
}

bool IsGet(const RequestFormData& form)
{
    std::string method = form.method;
    std::transform(method.begin(), method.end(), method.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return method == "get";
}

bool EndsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool SameParts(const std::optional<std::vector<HttpFormPart>>& a,
               const std::optional<std::vector<HttpFormPart>>& b)
{
    if (a.has_value() != b.has_value()) {
        return false;
    }
    if (!a) {
        return true;
    }
    return std::equal(a->begin(), a->end(), b->begin(), b->end(),
                      [](const HttpFormPart& x, const HttpFormPart& y) {
                          return x.name == y.name && x.data == y.data && x.fileName == y.fileName &&
                                 x.contentType == y.contentType;
                      });
}

/// Whether a newer queued request makes an older one pointless: reads, whole snapshots and
/// exact repeats. Two different writes to one address (two purchases) both go out.
bool Replaces(const RequestFormData& newer, const RequestFormData& older)
{
    if (newer.uri != older.uri || newer.method != older.method) {
        return false;
    }
    if (IsGet(newer) || EndsWith(newer.uri, POINTS_PATH)) {
        return true;
    }
    return newer.body == older.body && newer.binaryBody == older.binaryBody &&
           SameParts(newer.formData, older.formData);
}

Component* Owner()
{
    return Hub().owner.Get();
}

void SendQueued()
{
    std::deque<DataCenter::Form> waiting;
    waiting.swap(Hub().queue);
    Component* owner = Owner();
    for (DataCenter::Form& form : waiting) {
        if (!owner) {
            break;
        }
        if (form->formData) {
            DataCenter::CommonMultipartFormRequest(*owner, form, RESEND_API_VERSION);
        } else {
            DataCenter::CommonRequest(*owner, form, RESEND_API_VERSION);
        }
    }
}

/// After a login that gave no token, multipart saves hear of the failure once and leave the
/// queue, so that nobody waits on them; plain requests wait for the next login.
void FailQueuedMultipart()
{
    std::deque<DataCenter::Form> failed;
    auto& queue = Hub().queue;
    for (auto it = queue.begin(); it != queue.end();) {
        if ((*it)->formData) {
            failed.push_back(*it);
            it = queue.erase(it);
        } else {
            ++it;
        }
    }
    RequestFormData::Reply reply;
    reply.error = "The device login failed";
    for (const DataCenter::Form& form : failed) {
        if (form->callback) {
            form->callback(reply);
        }
    }
}

void OnLoginReply(const RequestFormData::Reply& reply)
{
    HubState& hub = Hub();
    hub.retrievingToken = false;
    if (reply.status == STATUS_OK) {
        Json json;
        std::string token;
        if (JsonText::Parse(reply.body, json)) {
            const Json* found = JsonHandler::SafelyAccess(&json, {"data", "access_token"});
            if (found && found->is_string()) {
                token = found->get<std::string>();
            }
        }
        if (token.empty()) {
            Log::Error("Token is empty");
            FailQueuedMultipart();
            return;
        }
        hub.token = std::move(token);
        hub.refreshed.Raise();
        SendQueued();
        return;
    }
    if (reply.status == STATUS_MAINTENANCE) {
        ServerStateChecker::SetServerMaintaining(true);
        std::deque<DataCenter::Form> waiting;
        waiting.swap(hub.queue);
        for (const DataCenter::Form& form : waiting) {
            if (form->callback) {
                form->callback(reply);
            }
        }
        return;
    }
    Log::Warning("The device login failed with status {}", reply.status);
    FailQueuedMultipart();
}

/// Everything the two request paths share before sending: false when the request must not go
/// out now (maintenance, or waiting for a token).
bool Prepare(DataCenter::Form& form, int version)
{
    if (ServerStateChecker::IsServerMaintaining()) {
        return false;
    }
    Compose(*form, version);
    if (Hub().token.empty() || !Owner()) {
        DataCenter::EnqueueRequest(form);
        DataCenter::RefreshToken();
        return false;
    }
    SetHeader(*form, "AuthorizationApi", Hub().token);
    return true;
}

void PrehandleResponse(const DataCenter::Form& form, const RequestFormData::Reply& reply)
{
    if (reply.status == STATUS_UNAUTHORISED &&
        form->unauthorisedAnswers < MAX_UNAUTHORISED_LOGINS) {
        ++form->unauthorisedAnswers;
        DataCenter::EnqueueRequest(form);
        DataCenter::RefreshToken();
        return;
    }
    form->unauthorisedAnswers = 0;
    if (reply.status == STATUS_MAINTENANCE) {
        ServerStateChecker::SetServerMaintaining(true);
    }
    if (form->callback) {
        form->callback(reply);
    }
}

} // namespace

std::string DataCenter::DeviceLoginKey()
{
    return Settings::GetString(DEVICE_LOGIN_KEY, DEFAULT_DEVICE_LOGIN_KEY);
}

RoutineHandle DataCenter::CommonRequest(Component& owner, Form form, int version)
{
    if (!Prepare(form, version)) {
        return {};
    }
    SetHeader(*form, "Accept", "application/json");
    return APICenter::Request(owner, form, [form](const RequestFormData::Reply& reply) {
        PrehandleResponse(form, reply);
    });
}

RoutineHandle DataCenter::PersistentRequest(Form form, int version)
{
    if (Component* owner = Owner()) {
        return CommonRequest(*owner, std::move(form), version);
    }
    // Without an owner nothing can be sent yet; the request waits for the first login.
    if (!ServerStateChecker::IsServerMaintaining()) {
        Compose(*form, version);
        EnqueueRequest(std::move(form));
    }
    return {};
}

RoutineHandle DataCenter::CommonMultipartFormRequest(Component& owner, Form form, int version)
{
    if (!Prepare(form, version)) {
        return {};
    }
    return APICenter::MultipartFormRequest(owner, std::move(form));
}

void DataCenter::RefreshToken()
{
    HubState& hub = Hub();
    if (hub.retrievingToken) {
        return;
    }
    Component* owner = Owner();
    if (!owner) {
        Log::Warning("The device login waits for the root object");
        return;
    }
    hub.refreshBegin.Raise();
    hub.retrievingToken = true;
    auto login = std::make_shared<RequestFormData>();
    login->uri = Domain() + std::to_string(LOGIN_API_VERSION) + "/users/device";
    login->method = "post";
    Json body = Json::object();
    body["secret"] = SecretKey();
    login->body = JsonText::Dump(body);
    APICenter::Request(*owner, std::move(login), OnLoginReply);
}

void DataCenter::ClearToken()
{
    HubState& hub = Hub();
    hub.token.clear();
    hub.queue.clear();
    hub.retrievingToken = false;
}

void DataCenter::EnqueueRequest(Form form)
{
    auto& queue = Hub().queue;
    queue.erase(std::remove_if(queue.begin(), queue.end(),
                               [&](const Form& older) { return Replaces(*form, *older); }),
                queue.end());
    queue.push_back(std::move(form));
}

Component* DataCenter::PersistentOwner()
{
    return Owner();
}

void DataCenter::SetPersistentOwner(Component& owner)
{
    Hub().owner = Ref<Component>(owner);
}

const std::string& DataCenter::Domain()
{
    HubState& hub = Hub();
    if (!hub.usingDomain.empty()) {
        return hub.usingDomain;
    }
    std::vector<std::string> domains;
    Json list;
    const std::string text = RemoteConfigLoader::GetString("domain_list").value_or("");
    if (JsonText::Parse(text, list) && list.is_array()) {
        for (const Json& entry : list) {
            if (entry.is_string() && !entry.get<std::string>().empty()) {
                domains.push_back(entry.get<std::string>());
            }
        }
    } else {
        Log::Warning("The list of server addresses is not a JSON array");
    }
    if (domains.empty()) {
        hub.usingDomain = Settings::GetString(API_BASE_URL, DEFAULT_API_BASE);
    } else {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        const auto millis =
            std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % MILLIS_OF_SECOND;
        Random::Global().Seed(millis);
        hub.usingDomain = domains[Random::Global().Range(0, static_cast<int>(domains.size()))];
    }
    return hub.usingDomain;
}

const std::string& DataCenter::Token()
{
    return Hub().token;
}

bool DataCenter::IsRetrievingToken()
{
    return Hub().retrievingToken;
}

int DataCenter::QueuedCount()
{
    return static_cast<int>(Hub().queue.size());
}

std::string DataCenter::DeviceId()
{
    return DataFolder::DeviceId() + Settings::GetString(DEVICE_ID_SUFFIX, DEFAULT_DEVICE_ID_SUFFIX);
}

std::string DataCenter::SecretKey()
{
    Json payload = Json::object();
    payload["device_id"] = DeviceId();
    payload["device_type"] = DeviceType();
    const double seconds = static_cast<double>(Clock::UnixMillis()) / MILLIS_PER_SECOND;
    payload["time"] = static_cast<int64_t>(std::nearbyint(seconds)); // half to even
    const std::string key = DeviceLoginKey();
    return ByteEncoder::Encrypt(JsonText::Dump(payload), key);
}

Event<>& DataCenter::OnTokenRefreshBegin()
{
    return Hub().refreshBegin;
}

Event<>& DataCenter::OnTokenRefreshed()
{
    return Hub().refreshed;
}

void DataCenter::ResetForTests()
{
    ClearToken();
    HubState& hub = Hub();
    hub.usingDomain.clear();
    hub.owner = Ref<Component>();
}

} // namespace palomir

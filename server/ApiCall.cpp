#include "server/ApiCall.h"

#include "platform/Crypto.h"
#include "server/ServerContext.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <charconv>

namespace palomir {

namespace {

constexpr const char* TOKEN_HEADER = "AuthorizationApi";

bool IsHostText(const std::string& host)
{
    if (host.empty() || host.size() > 255) {
        return false;
    }
    return std::all_of(host.begin(), host.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' ||
               c == '[' || c == ']';
    });
}

} // namespace

std::optional<int64_t> ParseInt(const std::string& text)
{
    int64_t value = 0;
    const auto* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || rest != end) {
        return std::nullopt;
    }
    return value;
}

int64_t NumberMember(const nlohmann::json& body, const char* name)
{
    if (!body.contains(name) || !body[name].is_number_integer()) {
        throw ApiError(400, std::string("\"") + name + "\" must be a whole number");
    }
    return body[name].get<int64_t>();
}

std::string TextMember(const nlohmann::json& body, const char* name, size_t maxBytes,
                       const std::string& problem)
{
    if (!body.contains(name) || !body[name].is_string()) {
        throw ApiError(400, problem);
    }
    std::string text = body[name].get<std::string>();
    if (text.empty() || text.size() > maxBytes) {
        throw ApiError(400, problem);
    }
    return text;
}

ApiCall::ApiCall(ServerContext& context, const httplib::Request& request,
                 httplib::Response& response)
    : context(context), request(request), response(response)
{}

ApiCall::~ApiCall() = default;

int64_t ApiCall::User()
{
    if (user) {
        return *user;
    }
    const auto token = request.get_header_value(TOKEN_HEADER);
    if (token.empty()) {
        throw ApiError(401, "no token");
    }
    const auto digest =
        Crypto::Sha256({reinterpret_cast<const uint8_t*>(token.data()), token.size()});
    std::string hash;
    for (auto byte : digest) {
        hash += fmt::format("{:02x}", byte);
    }
    auto& db = context.Store().Db();
    auto lock = db.Lock();
    auto query = db.Prepare("SELECT user_id FROM tokens WHERE hash = ?");
    query->Bind(1, hash);
    if (!query->Step()) {
        throw ApiError(401, "unknown token");
    }
    user = query->Int(0);
    return *user;
}

const nlohmann::json& ApiCall::Body()
{
    if (!body) {
        auto parsed = nlohmann::json::parse(request.body, nullptr, false);
        if (!parsed.is_object()) {
            throw ApiError(400, "the body must be a JSON object");
        }
        body = std::make_unique<nlohmann::json>(std::move(parsed));
    }
    return *body;
}

std::optional<std::string> ApiCall::Field(const std::string& name) const
{
    if (request.has_file(name)) {
        return request.get_file_value(name).content;
    }
    if (request.has_param(name)) {
        return request.get_param_value(name);
    }
    return std::nullopt;
}

std::optional<int64_t> ApiCall::IntField(const std::string& name) const
{
    const auto text = Field(name);
    if (!text) {
        return std::nullopt;
    }
    const auto value = ParseInt(*text);
    if (!value) {
        throw ApiError(400, "\"" + name + "\" must be a whole number");
    }
    return value;
}

std::optional<std::string> ApiCall::Query(const std::string& name) const
{
    if (!request.has_param(name)) {
        return std::nullopt;
    }
    return request.get_param_value(name);
}

int64_t ApiCall::PathId(int group) const
{
    const auto value = ParseInt(PathText(group));
    if (!value) {
        throw ApiError(400, "bad id");
    }
    return *value;
}

std::string ApiCall::PathText(int group) const
{
    if (static_cast<size_t>(group) >= request.matches.size()) {
        return {};
    }
    return request.matches[group].str();
}

std::string ApiCall::FileUrl(const std::string& token) const
{
    auto host = request.get_header_value("Host");
    if (!IsHostText(host)) {
        host = fmt::format("{}:{}", context.Options().host, request.local_port);
    }
    return "http://" + host + "/files/" + token;
}

void ApiCall::Reply(const nlohmann::ordered_json& data)
{
    Reply(200, data);
}

void ApiCall::Reply(int status, const nlohmann::ordered_json& data)
{
    nlohmann::ordered_json reply;
    reply["data"] = data;
    response.status = status;
    response.set_content(reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                         "application/json");
}

} // namespace palomir

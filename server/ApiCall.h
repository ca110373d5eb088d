// One request to the API, with what its handler needs to read it and answer it.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace palomir {

class ServerContext;

/// Ends a request with a status other than 200: 400 bad input, 403 refused, 404 not found.
class ApiError : public std::runtime_error {
public:
    ApiError(int status, const std::string& message) : std::runtime_error(message), status(status)
    {}
    int status;
};

/// The request, its caller and the reply. Handlers throw `ApiError` to refuse.
class ApiCall {
public:
    ApiCall(ServerContext& context, const httplib::Request& request, httplib::Response& response);
    ~ApiCall();

    ServerContext& Context() { return context; }

    /// The signed-in player; a missing or unknown token ends the call with 401.
    int64_t User();

    /// The body as a JSON object; anything else is a 400.
    const nlohmann::json& Body();
    /// A field of a multipart or url-encoded form; nothing when absent.
    std::optional<std::string> Field(const std::string& name) const;
    /// A form field that must hold a whole number, when present.
    std::optional<int64_t> IntField(const std::string& name) const;
    /// A query parameter, after URL decoding; nothing when absent.
    std::optional<std::string> Query(const std::string& name) const;
    /// The number matched by the path's capture group.
    int64_t PathId(int group = 1) const;
    std::string PathText(int group = 1) const;

    /// An absolute URL of a stored file, on the host the request was sent to.
    std::string FileUrl(const std::string& token) const;

    /// Answers 200 with {"data": data}.
    void Reply(const nlohmann::ordered_json& data);
    void Reply(int status, const nlohmann::ordered_json& data);

private:
    ServerContext& context;
    const httplib::Request& request;
    httplib::Response& response;
    std::unique_ptr<nlohmann::json> body;
    std::optional<int64_t> user;
};

/// A whole number from text, or nothing: no sign games, no trailing characters.
std::optional<int64_t> ParseInt(const std::string& text);
/// A body's member that must be a whole number; anything else ends the call with 400.
int64_t NumberMember(const nlohmann::json& body, const char* name);
/// A body's member that must be text of 1 to `maxBytes` bytes; anything else ends the call with
/// 400 and `problem`.
std::string TextMember(const nlohmann::json& body, const char* name, size_t maxBytes,
                       const std::string& problem);

} // namespace palomir

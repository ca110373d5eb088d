/*
 * Connects HTTP paths to their handlers. Install registers each group of operations on the server,
 * and the groups pass their API handlers through Api, which adds the version prefix, the
 * maintenance check and the translation of exceptions into JSON replies. Public registers its
 * paths directly on the server, so they keep answering during maintenance. Handlers hold the
 * context by reference, so it must outlive the server's use of them.
 */
#include "server/Routes.h"

#include "platform/Log.h"
#include "server/ApiCall.h"
#include "server/ServerContext.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace palomir {

namespace {

// Part of a regular expression, matching both versions. It has no capture group, so the groups in
// an operation's own path count from 1.
constexpr const char* API_PREFIX = "/api/v[12]";
constexpr const char* MAINTENANCE_DOCUMENT = "/jsons/server_mantain.json";

void Fail(httplib::Response& response, int status, const std::string& message)
{
    nlohmann::ordered_json reply = {{"message", message}};
    response.status = status;
    // The message may quote a stranger's bytes, which need not be UTF-8.
    response.set_content(reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                         "application/json");
}

} // namespace

void Routes::Install(httplib::Server& server, ServerContext& context)
{
    Public(server, context);
    Accounts(server, context);
    Worlds(server, context);
    Regions(server, context);
    Community(server, context);
    Mail(server, context);
}

// The method must be one of the four names below, in capitals; another registers nothing.
void Routes::Api(httplib::Server& server, ServerContext& context, const std::string& method,
                 const std::string& path, Handler handler)
{
    auto wrapped = [&context, handler = std::move(handler)](const httplib::Request& request,
                                                            httplib::Response& response) {
        // Checked before the call object exists, so no handler code runs during maintenance.
        if (context.InMaintenance()) {
            Fail(response, 503, "the server is under maintenance");
            return;
        }
        ApiCall call(context, request, response);
        // Clauses are tried in order, and nlohmann's exceptions derive from std::exception, so
        // theirs must stand before the general one. That one logs the details and sends the client
        // only a fixed text.
        try {
            handler(call);
        } catch (const ApiError& error) {
            Fail(response, error.status, error.what());
        } catch (const nlohmann::json::exception& error) {
            Fail(response, 400, std::string("bad input: ") + error.what());
        } catch (const std::exception& error) {
            Log::Error("Server: {} {} failed: {}", request.method, request.path, error.what());
            Fail(response, 500, "internal error");
        }
    };
    const auto pattern = std::string(API_PREFIX) + path;
    if (method == "GET") {
        server.Get(pattern, wrapped);
    } else if (method == "POST") {
        server.Post(pattern, wrapped);
    } else if (method == "PUT") {
        server.Put(pattern, wrapped);
    } else if (method == "DELETE") {
        server.Delete(pattern, wrapped);
    }
}

void Routes::Public(httplib::Server& server, ServerContext& context)
{
    // The game's connectivity check: answers whatever the state of the API.
    server.Get("/probe", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("ok", "text/plain");
    });
    server.Get(MAINTENANCE_DOCUMENT,
               [&context](const httplib::Request&, httplib::Response& response) {
                   // One copy of the window serves the whole reply. A window still to come is
                   // announced too; with an end of 1000 it is announced at 999 and no longer at
                   // 1000.
                   const auto window = context.Maintenance();
                   // A window that has ended is no longer announced.
                   const bool announced = window.maintain && context.NowSeconds() < window.timeEnd;
                   const nlohmann::ordered_json document = {{"maintain", announced},
                                                            {"time_start", window.timeStart},
                                                            {"time_end", window.timeEnd},
                                                            {"message", window.message}};
                   response.set_content(document.dump(), "application/json");
               });
    // Stored files are named by unguessable tokens; a token is never a path.
    server.Get("/files/([0-9a-f]{16,64})", [&context](const httplib::Request& request,
                                                      httplib::Response& response) {
        std::vector<uint8_t> data;
        bool found = false;
        {
            // The lock covers only the read from the store; the reply is built after its release.
            auto lock = context.Store().Db().Lock();
            found = context.Store().GetFile(request.matches[1].str(), data);
        }
        if (!found) {
            Fail(response, 404, "no such file");
            return;
        }
        response.set_content(std::string(data.begin(), data.end()), "application/octet-stream");
    });
}

} // namespace palomir

// The server's HTTP operations, grouped by what they serve.
#pragma once

#include <functional>
#include <string>

namespace httplib {
class Server;
} // namespace httplib

namespace palomir {

class ApiCall;
class ServerContext;

/// Installs every operation on an HTTP server. The API lives under "/api/v1" and "/api/v2"
/// (the same operations); files, the maintenance document and the probe live outside it and
/// need no token.
class Routes {
public:
    static void Install(httplib::Server& server, ServerContext& context);

    using Handler = std::function<void(ApiCall&)>;
    /// An API operation: answered 503 under maintenance, 400/401/403/404 on `ApiError`.
    static void Api(httplib::Server& server, ServerContext& context, const std::string& method,
                    const std::string& path, Handler handler);

private:
    static void Public(httplib::Server& server, ServerContext& context);
    static void Accounts(httplib::Server& server, ServerContext& context);
    static void Worlds(httplib::Server& server, ServerContext& context);
    static void Regions(httplib::Server& server, ServerContext& context);
    static void Community(httplib::Server& server, ServerContext& context);
    static void Mail(httplib::Server& server, ServerContext& context);
};

} // namespace palomir

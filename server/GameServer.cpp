#include "server/GameServer.h"

#include "platform/Log.h"
#include "server/MailOffice.h"
#include "server/Routes.h"
#include "server/ServerContext.h"
#include "server/WorldImport.h"

#include <httplib.h>
#include <sys/socket.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace palomir {

namespace {

// An idle connection holds a worker, so there are many.
constexpr size_t WORKERS = 32;
constexpr size_t MAX_BODY_BYTES = size_t{96} << 20;
constexpr time_t KEEP_ALIVE_SECONDS = 2;
constexpr const char* PORT_FILE = "/server-port";

constexpr size_t DEVICE_KEY_BYTES = 32;
constexpr int LENGTH_REQUIRED = 411;

bool SetChosen(ServerStore& store, int64_t worldId, bool chosen)
{
    auto lock = store.Db().Lock();
    store.Db()
        .Prepare("UPDATE worlds SET chosen = ? WHERE id = ?")
        ->Bind(1, int64_t{chosen})
        .Bind(2, worldId)
        .Run();
    return store.Db().Changes() == 1;
}

uint16_t RememberedPort(const std::string& dataDir)
{
    std::ifstream in(dataDir + PORT_FILE);
    int port = 0;
    in >> port;
    return port > 0 && port < 65536 ? static_cast<uint16_t>(port) : 0;
}

void RememberPort(const std::string& dataDir, uint16_t port)
{
    std::ofstream(dataDir + PORT_FILE) << port << "\n";
}

} // namespace

struct GameServer::Running {
    explicit Running(const GameServerOptions& options) : context(options) {}

    ServerContext context;
    httplib::Server http;
    std::thread thread;
    uint16_t port = 0;
};

GameServer::GameServer() = default;

GameServer::~GameServer()
{
    Stop();
}

bool GameServer::Start(const GameServerOptions& options)
{
    Stop();
    if (options.deviceKey.size() != DEVICE_KEY_BYTES) {
        Log::Error("Server: the device key must have 32 characters");
        return false;
    }
    try {
        running = std::make_unique<Running>(options);
    } catch (const std::exception& error) {
        Log::Error("Server: cannot open its data folder {}: {}", options.dataDir, error.what());
        return false;
    }
    try {
        WorldImport::ImportFolder(running->context.Store(), options.importDir,
                                  running->context.NowMillis());
    } catch (const std::exception& error) {
        Log::Error("Server: the baked worlds could not be imported: {}", error.what());
    }
    auto& http = running->http;
    http.new_task_queue = [] { return new httplib::ThreadPool(WORKERS); };
    // Without it a small reply waits tens of milliseconds for the peer's acknowledgement.
    http.set_tcp_nodelay(true);
    // Without port sharing: a second server on a port in use must fail to bind rather than take
    // half of the first one's connections. A restart may still reuse a port in TIME_WAIT.
    http.set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    http.set_payload_max_length(MAX_BODY_BYTES);
    // The size limit holds only for a stated length: a chunked body could grow until memory runs
    // out. The game always states its lengths, so such a body is refused before it is read.
    http.set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        if (!request.has_header("Transfer-Encoding")) {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        response.status = LENGTH_REQUIRED;
        response.set_header("Connection", "close");
        response.set_content(R"({"message":"a body needs a Content-Length"})", "application/json");
        return httplib::Server::HandlerResponse::Handled;
    });
    http.set_keep_alive_timeout(KEEP_ALIVE_SECONDS);
    Routes::Install(http, running->context);

    uint16_t wanted = options.port != 0 ? options.port : RememberedPort(options.dataDir);
    int port = -1;
    if (wanted != 0 && http.bind_to_port(options.host, wanted)) {
        port = wanted;
    } else if (options.requirePort && options.port != 0) {
        Log::Error("Server: port {} on {} is taken", options.port, options.host);
        running.reset();
        return false;
    } else {
        port = http.bind_to_any_port(options.host);
    }
    if (port <= 0) {
        Log::Error("Server: cannot listen on {}", options.host);
        running.reset();
        return false;
    }
    running->port = static_cast<uint16_t>(port);
    RememberPort(options.dataDir, running->port);
    running->thread = std::thread([this] { running->http.listen_after_bind(); });
    // A stop before the loop runs would be lost, and the loop would never end.
    while (!http.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Log::Info("Server: listening on {}", BaseUrl());
    return true;
}

void GameServer::Stop()
{
    if (!running) {
        return;
    }
    running->http.stop();
    if (running->thread.joinable()) {
        running->thread.join();
    }
    running.reset();
}

uint16_t GameServer::Port() const
{
    return running ? running->port : 0;
}

std::string GameServer::BaseUrl() const
{
    if (!running) {
        return {};
    }
    const auto& host = running->context.Options().host;
    const bool ipv6 = host.find(':') != std::string::npos;
    return ipv6 ? fmt::format("http://[{}]:{}", host, running->port)
                : fmt::format("http://{}:{}", host, running->port);
}

std::string GameServer::ApiBase() const
{
    return BaseUrl() + "/api/v";
}

void GameServer::AnnounceMaintenance(int64_t startSeconds, int64_t endSeconds,
                                     const std::string& message)
{
    if (running) {
        running->context.SetMaintenance({true, startSeconds, endSeconds, message});
    }
}

void GameServer::CancelMaintenance()
{
    if (running) {
        running->context.SetMaintenance({});
    }
}

int GameServer::SendMail(int64_t userId, const std::string& title, const std::string& content,
                         const std::vector<MailGift>& gifts)
{
    if (!running) {
        return 0;
    }
    auto& context = running->context;
    return MailOffice::Send(context.Store(), context.NowSeconds(), userId, title, content, gifts);
}

bool GameServer::ChooseWorld(int64_t worldId, bool chosen)
{
    return running && SetChosen(running->context.Store(), worldId, chosen);
}

bool GameServer::ChooseWorld(const std::string& dataDir, int64_t worldId, bool chosen)
{
    GameServerOptions options;
    options.dataDir = dataDir;
    ServerContext context(options);
    return SetChosen(context.Store(), worldId, chosen);
}

void GameServer::AnnounceMaintenance(const std::string& dataDir, int64_t startSeconds,
                                     int64_t endSeconds, const std::string& message)
{
    GameServerOptions options;
    options.dataDir = dataDir;
    ServerContext context(options);
    context.SetMaintenance({endSeconds > startSeconds, startSeconds, endSeconds, message});
}

int GameServer::SendMail(const std::string& dataDir, int64_t userId, const std::string& title,
                         const std::string& content, const std::vector<MailGift>& gifts)
{
    GameServerOptions options;
    options.dataDir = dataDir;
    ServerContext context(options);
    return MailOffice::Send(context.Store(), context.NowSeconds(), userId, title, content, gifts);
}

} // namespace palomir

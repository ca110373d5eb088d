// palomir-server: the game server on its own, for games started with --server, and the
// operator's commands.
#include "platform/Log.h"
#include "server/GameServer.h"

#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

namespace {

std::atomic<bool> stopRequested = false;

void RequestStop(int)
{
    stopRequested = true;
}

// "HOST:PORT", "[v6]:PORT" or ":PORT".
bool ParseListen(const std::string& text, std::string& host, uint16_t& port)
{
    const auto colon = text.rfind(':');
    if (colon == std::string::npos) {
        return false;
    }
    host = text.substr(0, colon);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    if (host.empty()) {
        host = "127.0.0.1";
    }
    try {
        const auto value = std::stoi(text.substr(colon + 1));
        if (value < 0 || value > 65535) {
            return false;
        }
        port = static_cast<uint16_t>(value);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// "FEATURE:PRODUCT:AMOUNT"
bool ParseGift(const std::string& text, palomir::MailGift& gift)
{
    return std::sscanf(text.c_str(), "%d:%d:%d", &gift.featureId, &gift.productId, &gift.amount) ==
           3;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace palomir;
    CLI::App app{"The Palomir game server"};
    std::string listen = "127.0.0.1:0";
    std::string dataDir = "palomir-server-data";
    std::string deviceKey = "PalomirDeviceLoginKey0123456789!";
    if (const char* key = std::getenv("PALOMIR_DEVICE_KEY")) {
        deviceKey = key;
    }
    app.add_option("--listen", listen, "HOST:PORT to listen on (loopback unless told otherwise)");
    app.add_option("--data-dir", dataDir, "Folder of the database");
    std::string worlds;
#ifdef PALOMIR_BAKED_DIR
    worlds = std::string(PALOMIR_BAKED_DIR) + "/worlds";
#endif
    app.add_option("--worlds", worlds, "Folder of baked worlds a new database starts with");
    app.add_option("--device-key", deviceKey,
                   "The 32-character key of the device login (or PALOMIR_DEVICE_KEY)");

    auto* maintenance = app.add_subcommand("maintenance", "Announce a maintenance window");
    int64_t start = 0;
    int64_t end = 0;
    std::string message;
    maintenance->add_option("--start", start, "Start, Unix seconds")->required();
    maintenance->add_option("--end", end, "End, Unix seconds")->required();
    maintenance->add_option("--message", message, "Shown to players (rich text)");
    auto* cancel = app.add_subcommand("cancel-maintenance", "Withdraw the maintenance window");

    auto* mail = app.add_subcommand("mail", "Send a mail");
    int64_t to = 0;
    std::string title;
    std::string content;
    std::vector<std::string> giftTexts;
    mail->add_option("--to", to, "Player id; 0 sends to every player")->required();
    mail->add_option("--title", title)->required();
    mail->add_option("--content", content, "The body (rich text)");
    mail->add_option("--gift", giftTexts, "FEATURE:PRODUCT:AMOUNT, repeatable");
    auto* choose = app.add_subcommand("choose", "Feature a world in the gallery's chosen list");
    int64_t worldId = 0;
    bool off = false;
    choose->add_option("--world", worldId, "World id")->required();
    choose->add_flag("--off", off, "Take it out of the list instead");
    CLI11_PARSE(app, argc, argv);

    if (choose->parsed()) {
        if (!GameServer::ChooseWorld(dataDir, worldId, !off)) {
            Log::Error("There is no world {}", worldId);
            return 1;
        }
        return 0;
    }

    if (maintenance->parsed()) {
        GameServer::AnnounceMaintenance(dataDir, start, end, message);
        return 0;
    }
    if (cancel->parsed()) {
        GameServer::AnnounceMaintenance(dataDir, 0, 0, "");
        return 0;
    }
    if (mail->parsed()) {
        std::vector<MailGift> gifts;
        for (const auto& text : giftTexts) {
            MailGift gift;
            if (!ParseGift(text, gift)) {
                Log::Error("A gift is FEATURE:PRODUCT:AMOUNT, not {}", text);
                return 2;
            }
            gifts.push_back(gift);
        }
        const int delivered = GameServer::SendMail(dataDir, to, title, content, gifts);
        Log::Info("Mail delivered to {} mailboxes", delivered);
        return delivered > 0 ? 0 : 1;
    }

    GameServerOptions options;
    options.dataDir = dataDir;
    options.deviceKey = deviceKey;
    options.importDir = worlds;
    if (!ParseListen(listen, options.host, options.port)) {
        Log::Error("--listen takes HOST:PORT, not {}", listen);
        return 2;
    }
    options.requirePort = options.port != 0;
    GameServer server;
    if (!server.Start(options)) {
        return 1;
    }
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    while (!stopRequested) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    server.Stop();
    return 0;
}

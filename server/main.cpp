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

// Shared between the signal handler and the serving loop, hence atomic.
std::atomic<bool> stopRequested = false;

// Only sets the flag, since very little is allowed inside a signal handler; the stopping itself
// happens in Serve.
void RequestStop(int)
{
    stopRequested = true;
}

// "HOST:PORT", "[v6]:PORT" or ":PORT".
bool ParseListen(const std::string& text, std::string& host, uint16_t& port)
{
    // The last colon is the one before the port, as an IPv6 host has colons of its own:
    // "[::1]:8080" splits into "[::1]" and "8080", and the brackets are then taken off.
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
    // std::stoi throws when no number leads the text or it does not fit an int; both become a
    // plain false. The host has been written by then, so callers may use the outputs only after
    // true.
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
    // Counts as a gift only when all three numbers were read. On false some fields may already be
    // set, so the caller must drop the gift.
    return std::sscanf(text.c_str(), "%d:%d:%d", &gift.featureId, &gift.productId, &gift.amount) ==
           3;
}

/// What the command line says: the serving options, and each operator's command with its own.
struct CommandLine {
    std::string listen = "127.0.0.1:0";
    std::string dataDir = "palomir-server-data";
    std::string deviceKey = "PalomirDeviceLoginKey0123456789!";
    std::string worlds;

    // The subcommand pointers stay null until DescribeOperatorCommands fills them. They belong to
    // the CLI::App, which must outlive their use.
    CLI::App* maintenance = nullptr;
    int64_t start = 0;
    int64_t end = 0;
    std::string message;

    CLI::App* cancel = nullptr;

    CLI::App* mail = nullptr;
    int64_t to = 0;
    std::string title;
    std::string content;
    std::vector<std::string> giftTexts;

    CLI::App* choose = nullptr;
    int64_t worldId = 0;
    bool off = false;
};

// The options write into the fields of `line` during parsing, so it must live until then. What is
// set here beforehand serves as the default: the device key comes from the command line first,
// then the environment, then the initial value.
void DescribeServing(CLI::App& app, CommandLine& line)
{
    if (const char* key = std::getenv("PALOMIR_DEVICE_KEY")) {
        line.deviceKey = key;
    }
#ifdef PALOMIR_BAKED_DIR
    // Without this macro the folder stays empty unless --worlds names one.
    line.worlds = std::string(PALOMIR_BAKED_DIR) + "/worlds";
#endif
    app.add_option("--listen", line.listen,
                   "HOST:PORT to listen on (loopback unless told otherwise)");
    app.add_option("--data-dir", line.dataDir, "Folder of the database");
    app.add_option("--worlds", line.worlds, "Folder of baked worlds a new database starts with");
    app.add_option("--device-key", line.deviceKey,
                   "The 32-character key of the device login (or PALOMIR_DEVICE_KEY)");
}

// A required option is demanded only when its own subcommand is given, so plain serving needs none
// of them.
void DescribeOperatorCommands(CLI::App& app, CommandLine& line)
{
    line.maintenance = app.add_subcommand("maintenance", "Announce a maintenance window");
    line.maintenance->add_option("--start", line.start, "Start, Unix seconds")->required();
    line.maintenance->add_option("--end", line.end, "End, Unix seconds")->required();
    line.maintenance->add_option("--message", line.message, "Shown to players (rich text)");
    line.cancel = app.add_subcommand("cancel-maintenance", "Withdraw the maintenance window");

    line.mail = app.add_subcommand("mail", "Send a mail");
    line.mail->add_option("--to", line.to, "Player id; 0 sends to every player")->required();
    line.mail->add_option("--title", line.title)->required();
    line.mail->add_option("--content", line.content, "The body (rich text)");
    line.mail->add_option("--gift", line.giftTexts, "FEATURE:PRODUCT:AMOUNT, repeatable");
    line.choose = app.add_subcommand("choose", "Feature a world in the gallery's chosen list");
    line.choose->add_option("--world", line.worldId, "World id")->required();
    line.choose->add_flag("--off", line.off, "Take it out of the list instead");
}

int ChooseWorld(const CommandLine& line)
{
    // The flag is turned round: the call takes whether the world is to be chosen, so --off passes
    // false.
    if (!palomir::GameServer::ChooseWorld(line.dataDir, line.worldId, !line.off)) {
        palomir::Log::Error("There is no world {}", line.worldId);
        return 1;
    }
    return 0;
}

// Every gift is parsed before anything is sent, so one malformed gift means no mail at all. The
// exit code is 2 for a bad gift, 1 when no mailbox was reached and 0 otherwise.
int SendMail(const CommandLine& line)
{
    std::vector<palomir::MailGift> gifts;
    for (const auto& text : line.giftTexts) {
        palomir::MailGift gift;
        if (!ParseGift(text, gift)) {
            palomir::Log::Error("A gift is FEATURE:PRODUCT:AMOUNT, not {}", text);
            return 2;
        }
        gifts.push_back(gift);
    }
    const int delivered =
        palomir::GameServer::SendMail(line.dataDir, line.to, line.title, line.content, gifts);
    palomir::Log::Info("Mail delivered to {} mailboxes", delivered);
    return delivered > 0 ? 0 : 1;
}

/// Serves until SIGINT or SIGTERM.
int Serve(const CommandLine& line)
{
    palomir::GameServerOptions options;
    options.dataDir = line.dataDir;
    options.deviceKey = line.deviceKey;
    options.importDir = line.worlds;
    if (!ParseListen(line.listen, options.host, options.port)) {
        palomir::Log::Error("--listen takes HOST:PORT, not {}", line.listen);
        return 2;
    }
    // Port 0, the default, asks for no particular port, so only a port the operator named is
    // insisted on.
    options.requirePort = options.port != 0;
    palomir::GameServer server;
    if (!server.Start(options)) {
        return 1;
    }
    // Installed once the server has started, so a failed start returns without changing the signal
    // handling.
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    // Polls the flag, so stopping begins up to about 100 ms after the signal.
    while (!stopRequested) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    server.Stop();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"The Palomir game server"};
    CommandLine line;
    DescribeServing(app, line);
    DescribeOperatorCommands(app, line);
    // On a parse error or --help this macro returns from main with the library's exit code, so the
    // code below sees only a command line that parsed.
    CLI11_PARSE(app, argc, argv);
    // The first match ends the program, so one run carries out one command; with no subcommand the
    // server runs.
    if (line.choose->parsed()) {
        return ChooseWorld(line);
    }
    if (line.maintenance->parsed()) {
        palomir::GameServer::AnnounceMaintenance(line.dataDir, line.start, line.end, line.message);
        return 0;
    }
    if (line.cancel->parsed()) {
        // Withdrawing uses the announcing call, with both times 0 and no message.
        palomir::GameServer::AnnounceMaintenance(line.dataDir, 0, 0, "");
        return 0;
    }
    if (line.mail->parsed()) {
        return SendMail(line);
    }
    return Serve(line);
}

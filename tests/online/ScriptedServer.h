// A loopback server whose answers a test sets, recording what it was sent.
#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace palomir {

/// Answers the device login and any other path with the status and body a test chooses.
class ScriptedServer {
public:
    // One request as it arrived, copied so that it outlives the handler. Headers that were not
    // sent are empty strings, and so is `formField` when the form has no part called "field".
    struct Seen {
        std::string method;
        std::string path;
        std::string token;
        std::string contentType;
        std::string accept;
        std::string key;
        std::string body;
        std::string formField;
        /// The names of a multipart form's parts, in order.
        std::vector<std::string> formNames;
    };
    struct Answer {
        int status = 200;
        std::string body = R"({"data":{}})";
    };

    // Returns only when the server is listening, so a test may send its first request at once.
    ScriptedServer()
    {
        // Each connection closes after one request, so no idle connection keeps a worker thread
        // waiting.
        server.set_keep_alive_max_count(1);
        const auto handle = [this](const httplib::Request& req, httplib::Response& res) {
            // The handler runs on the server's threads while the test sets answers and reads the
            // records on its own, so everything shared is touched under this lock.
            std::lock_guard lock(mutex);
            // Filled by position: the order here must match the order of the fields in Seen. They
            // are nearly all strings, so a swap would compile and mix them up.
            Seen seen{req.method,
                      req.path,
                      req.get_header_value("AuthorizationApi"),
                      req.get_header_value("Content-Type"),
                      req.get_header_value("Accept"),
                      req.get_header_value("X-Key"),
                      req.body,
                      req.has_file("field") ? req.get_file_value("field").content : "",
                      {}};
            // The parts are kept in a multimap keyed by name, so a repeated name is listed once
            // for each part.
            for (const auto& [name, part] : req.files) {
                seen.formNames.push_back(name);
            }
            const bool isLogin = req.path == "/api/v1/users/device";
            Answer answer = isLogin ? login : other;
            // An empty `refusedToken` means no refusal; without that check, requests that carry no
            // token would match it. The login is exempt, so a client can get a new token after a
            // 401.
            if (!isLogin && !refusedToken.empty() && seen.token == refusedToken) {
                answer = {401, R"({"message":"unknown token"})"};
            }
            if (isLogin) {
                // Counts each login request, whatever status it is given, so a login after a
                // failed one gets token2.
                ++logins;
                answer.body = ReplaceToken(answer.body, "token" + std::to_string(logins));
            }
            requests.push_back(std::move(seen));
            res.status = answer.status;
            res.set_content(answer.body, "application/json");
        };
        server.Get(".*", handle);
        server.Post(".*", handle);
        // The system picks a free port, so several servers can run side by side.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Stopping makes the listening call return, and only then can the join finish. Destroying a
    // thread that is still joinable would end the program.
    ~ScriptedServer()
    {
        server.stop();
        thread.join();
    }

    // Ends in "v" because the caller adds the version: with "1/users/device" it becomes the login
    // path matched above.
    std::string ApiBase() const { return "http://127.0.0.1:" + std::to_string(port) + "/api/v"; }
    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    /// "{token}" in a login answer becomes a fresh token for each login: token1, token2, ...
    void SetLogin(int status, std::string body)
    {
        std::lock_guard lock(mutex);
        login = {status, std::move(body)};
    }
    void SetOther(int status, std::string body = R"({"data":{}})")
    {
        std::lock_guard lock(mutex);
        other = {status, std::move(body)};
    }
    /// Requests that carry this token are answered 401.
    void RefuseToken(std::string token)
    {
        std::lock_guard lock(mutex);
        refusedToken = std::move(token);
    }
    // A copy, so the test can walk through it while more requests arrive.
    std::vector<Seen> Requests()
    {
        std::lock_guard lock(mutex);
        return requests;
    }
    int Logins()
    {
        std::lock_guard lock(mutex);
        return logins;
    }

private:
    static std::string ReplaceToken(std::string body, const std::string& token)
    {
        const auto at = body.find("{token}");
        if (at != std::string::npos) {
            // 7 is the length of "{token}". Only the first one is replaced, and a body without it
            // is sent as it stands.
            body.replace(at, 7, token);
        }
        return body;
    }

    httplib::Server server;
    // Started in the constructor's body, when the members below already exist, and joined before
    // any of them is destroyed.
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    Answer login{200, R"({"data":{"access_token":"{token}"}})"};
    Answer other;
    std::vector<Seen> requests;
    int logins = 0;
    std::string refusedToken;
};

} // namespace palomir

/*
 * Drives the HTTP client against a real server that each test starts on the loopback address and a
 * free port. A request goes out with Http::Send, its transfer is awaited with WaitForInFlight, and
 * its callback runs only when StepFrames reaches the point in the frame that hands out answers.
 * Exchange wraps these three steps for tests that need just the response, while tests about timing
 * or cancelling take them one by one. The stalled and offline switches belong to Http as a whole,
 * so the fixture resets them after each test.
 */
#include "platform/Http.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "tests/support/EngineFixture.h"

namespace palomir {
namespace {

// An upper bound for a wait, not a delay. It must stay well above the 1.5 seconds of the /slow
// handler.
constexpr double WAIT_SECONDS = 10.0;

/// A small server on the loopback address for one test.
class LocalServer {
public:
    LocalServer()
    {
        // One request a connection, so that stopping never waits for an idle client.
        server.set_keep_alive_max_count(1);
        server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Test", "yes");
            res.set_content("hi", "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such thing", "text/plain");
        });
        server.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(Bytes(), "application/octet-stream");
        });
        // Sleeps far longer than the 0.2 second timeout used against it, so that request ends
        // before the answer exists.
        server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        // Answers with method, key header and body in one string, so that a single comparison
        // shows whether all three arrived.
        const auto echo = [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.method + " " + req.get_header_value("X-Key") + " " + req.body,
                            "text/plain");
        };
        server.Post("/echo", echo);
        server.Put("/echo", echo);
        server.Delete("/echo", echo);
        server.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            const auto name = req.get_file_value("name");
            const auto picture = req.get_file_value("picture");
            res.set_content(name.content + "|" + picture.filename + "|" + picture.content_type +
                                "|" + std::to_string(picture.content.size()),
                            "text/plain");
        });
        // Binding comes before the thread starts, so the port is already known when Url is first
        // called.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Returning earlier would let a test send its request, or the destructor call stop, before
        // the server listens.
        while (!server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~LocalServer()
    {
        // The thread sits in listen_after_bind until stop ends it, so joining first would wait
        // forever. Leaving out the join would end the program, because destroying a joinable
        // std::thread calls std::terminate.
        server.stop();
        thread.join();
    }

    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // The same function fills the answer and the expectation. As 13 shares no factor with 256, any
    // 256 bytes in a row hold every byte value once, zero included: index 1 gives 13, and index 20
    // gives 260 % 256 = 4. Text handling anywhere on the way would therefore alter the body.
    static std::string Bytes()
    {
        std::string bytes(100000, '\0');
        for (size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = static_cast<char>(i * 13 % 256);
        }
        return bytes;
    }

private:
    httplib::Server server;
    int port = 0;
    std::thread thread;
};

class HttpTest : public EngineFixture {
protected:
    // Runs after a failed assertion as well, so a test that stops halfway does not leave later
    // ones stalled or offline.
    void TearDown() override
    {
        Http::SetStalled(false);
        Http::SetOffline(false);
        EngineFixture::TearDown();
    }

    /// Sends, lets the request finish and runs the frame that answers it.
    HttpResponse Exchange(HttpRequest request)
    {
        std::optional<HttpResponse> answer;
        // The callback writes to a local variable by reference, so the frame that runs it has to
        // come before this method returns.
        Http::Send(std::move(request), [&](const HttpResponse& r) { answer = r; });
        EXPECT_TRUE(Http::WaitForInFlight(WAIT_SECONDS));
        StepFrames(1);
        EXPECT_TRUE(answer.has_value());
        // A missing answer has already been recorded as a failure above; the empty response lets
        // the caller go on without reading an empty optional.
        return answer.value_or(HttpResponse{});
    }

    LocalServer server;
};

TEST_F(HttpTest, AnAnswerArrivesOnlyAtTheFramesRequestsPoint)
{
    std::optional<HttpResponse> answer;
    Http::Send({.url = server.Url("/hello")}, [&](const HttpResponse& r) { answer = r; });
    EXPECT_EQ(Http::Pending(), 1);
    ASSERT_TRUE(Http::WaitForInFlight(WAIT_SECONDS));
    // The transfer is over at this point, yet the callback has not run, because no frame has
    // passed since.
    EXPECT_FALSE(answer);
    StepFrames(1);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_TRUE(answer->Ok());
    EXPECT_EQ(answer->body, "hi");
    // The server sent "X-Test"; asking in lower case shows that header names are matched without
    // regard to case.
    EXPECT_EQ(answer->Header("x-test"), "yes");
    EXPECT_EQ(Http::Pending(), 0);
}

TEST_F(HttpTest, MethodsBodiesAndHeadersReachTheServer)
{
    for (const char* method : {"POST", "PUT", "DELETE"}) {
        // The explicit length 3 keeps the zero byte and the "b" after it. Built from the bare
        // literal, the string would end after "a", and the test would no longer notice a body cut
        // at a zero.
        const auto answer = Exchange({.method = method,
                                      .url = server.Url("/echo"),
                                      .headers = {{"X-Key", "k1"}},
                                      .body = std::string("a\0b", 3)});
        EXPECT_EQ(answer.status, 200) << method;
        EXPECT_EQ(answer.body, std::string(method) + " k1 " + std::string("a\0b", 3));
    }
}

TEST_F(HttpTest, AFormArrivesAsItsParts)
{
    const auto answer =
        Exchange({.method = "POST",
                  .url = server.Url("/form"),
                  .form = {{"name", "Harbour", "", ""},
                           {"picture", std::string(3000, '\x89'), "thumb.png", "image/png"}}});
    // The text field has neither file name nor content type. The picture is 3000 bytes that are
    // not valid UTF-8, and its size is compared to show that none were lost.
    EXPECT_EQ(answer.body, "Harbour|thumb.png|image/png|3000");
}

TEST_F(HttpTest, BytesAndErrorStatusesComeBackWhole)
{
    EXPECT_EQ(Exchange({.url = server.Url("/bytes")}).body, LocalServer::Bytes());
    const auto missing = Exchange({.url = server.Url("/missing")});
    EXPECT_EQ(missing.status, 404);
    EXPECT_FALSE(missing.Ok());
    EXPECT_EQ(missing.body, "no such thing");
}

TEST_F(HttpTest, RequestsThatGetNoAnswerHaveStatusZeroAndAReason)
{
    // Two schemes that are not HTTP, a method the client does not take, an answer slower than its
    // timeout, and a port where no server is expected.
    const HttpRequest cases[] = {
        {.url = "file:///etc/passwd"},
        {.url = "ftp://127.0.0.1/x"},
        {.method = "PATCH", .url = server.Url("/echo")},
        {.url = server.Url("/slow"), .timeoutSeconds = 0.2},
        {.url = "http://127.0.0.1:1/closed"},
    };
    for (const HttpRequest& request : cases) {
        const auto answer = Exchange(request);
        EXPECT_EQ(answer.status, 0) << request.url;
        EXPECT_FALSE(answer.error.empty()) << request.url;
    }
}

TEST_F(HttpTest, AStalledAnswerWaitsAndACancelledOneNeverComes)
{
    // Stalling holds back finished answers, not the transfers, which is why WaitForInFlight still
    // succeeds below.
    Http::SetStalled(true);
    int answered = 0;
    Http::Send({.url = server.Url("/hello")}, [&](const HttpResponse&) { ++answered; });
    // Adding 100 instead of 1 tells the two callbacks apart: a final count of 1 means that only
    // the first request answered, and just once.
    const auto dropped =
        Http::Send({.url = server.Url("/hello")}, [&](const HttpResponse&) { answered += 100; });
    Http::Cancel(dropped);
    ASSERT_TRUE(Http::WaitForInFlight(WAIT_SECONDS));
    StepFrames(3);
    EXPECT_EQ(answered, 0);
    Http::SetStalled(false);
    StepFrames(1);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(Http::Pending(), 0);
}

// A server whose certificate no authority signed: the client must refuse to talk to it.
TEST_F(HttpTest, AnUntrustedCertificateIsRefused)
{
    const std::string tls = std::string(PALOMIR_TEST_DATA_DIR) + "/tls/";
    httplib::SSLServer secure((tls + "self-signed-cert.pem").c_str(),
                              (tls + "self-signed-key.pem").c_str());
    // This has to be checked before the thread starts, since a failed assertion returns from the
    // test and would destroy a running thread.
    ASSERT_TRUE(secure.is_valid());
    secure.set_keep_alive_max_count(1);
    secure.Get("/secret", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("should not arrive", "text/plain");
    });
    const int port = secure.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { secure.listen_after_bind(); });
    while (!secure.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto answer = Exchange({.url = "https://127.0.0.1:" + std::to_string(port) + "/secret"});
    // The server is stopped and its thread joined before the checks, so the thread is finished
    // whatever they find.
    secure.stop();
    thread.join();
    EXPECT_EQ(answer.status, 0);
    EXPECT_TRUE(answer.body.empty());
    EXPECT_FALSE(answer.error.empty());
}

TEST_F(HttpTest, LoopbackNeverGoesThroughAProxy)
{
    // A proxy that answers nobody: a request sent through it would fail.
    ::setenv("http_proxy", "http://127.0.0.1:1", 1);
    ::setenv("ALL_PROXY", "http://127.0.0.1:1", 1);
    // The variables hold for the whole process, so they are set around this one exchange and
    // removed before the result is checked.
    const auto answer = Exchange({.url = server.Url("/hello")});
    ::unsetenv("http_proxy");
    ::unsetenv("ALL_PROXY");
    EXPECT_EQ(answer.status, 200);
}

TEST_F(HttpTest, OfflineRequestsFailAtOnce)
{
    Http::SetOffline(true);
    // The server is up and would answer 200, so the zero status comes from the offline switch and
    // not from a failed connection.
    const auto answer = Exchange({.url = server.Url("/hello")});
    EXPECT_EQ(answer.status, 0);
    EXPECT_EQ(answer.error, "offline");
}

} // namespace
} // namespace palomir

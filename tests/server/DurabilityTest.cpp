/*
 * Checks that merges survive concurrent clients and a sudden kill of the server. Both tests push
 * commits over HTTP, then fetch the region files through the manifest's URLs and compare single
 * words. Each merge has cells of its own, so a lost or half-stored merge shows up as a wrong word
 * at a known index.
 */
#include "tests/server/RegionFiles.h"
#include "tests/server/ServerFixture.h"

#include <httplib.h>

#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace palomir {

using Durability = ServerFixture;

TEST_F(Durability, EightClientsMergingIntoOneRegionLoseNoCell)
{
    constexpr int CLIENTS = 8;
    constexpr int PUSHES = 12;
    const auto owner = NewPlayer("owner");
    const auto world = std::to_string(CreateWorld(owner, "Busy"));
    std::vector<std::thread> threads;
    // Shared by the threads, which count failures here because a failed ASSERT inside a thread
    // would only leave that thread's lambda.
    std::atomic<int> failures = 0;
    threads.reserve(CLIENTS);
    for (int c = 0; c < CLIENTS; ++c) {
        threads.emplace_back([&, c] {
            httplib::Client http("127.0.0.1", server.Port());
            for (int p = 0; p < PUSHES; ++p) {
                // Each client writes its own cells of the same chunk.
                const auto sealed = CommitBuilder().Cell(2, 5, c * PUSHES + p, c + 1).Sealed();
                httplib::MultipartFormDataItems form = {{"file", sealed, "commit", ""}};
                const auto result = http.Post(("/api/v1/worlds/merge/region/" + world).c_str(),
                                              {{"AuthorizationApi", owner.token}}, form);
                if (!result || result->status != 200) {
                    ++failures;
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    ASSERT_EQ(failures, 0);
    const auto manifest = Get("/api/v1/worlds/region/" + world, owner.token).Data();
    const auto file = Fetch(manifest["regions"][0]["region"]["url"].get<std::string>()).body;
    for (int c = 0; c < CLIENTS; ++c) {
        for (int p = 0; p < PUSHES; ++p) {
            // Client 3 wrote word 4 at index 3 * 12 + 4 = 40 in its push 4. The indexes run from 0
            // to 95 without overlap.
            EXPECT_EQ(WordAt(file, 2, 5, c * PUSHES + p), c + 1) << c << " " << p;
        }
    }
}

TEST_F(Durability, AServerKilledInMidMergeKeepsEveryAcknowledgedMergeWhole)
{
    const auto owner = NewPlayer("owner");
    const auto world = std::to_string(CreateWorld(owner, "Fragile"));
    // fork copies only the calling thread, so a server still running here would have no workers in
    // the child. It also leaves the data folder to the child alone.
    StopServer();

    // The server runs in a child process, so that it can die at any instruction.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        GameServer alone;
        GameServerOptions options;
        options.dataDir = folder.String();
        options.deviceKey = DEVICE_KEY;
        options.port = 0;
        if (!alone.Start(options)) {
            // _exit skips the destructors and the test framework's teardown, which belong to the
            // parent process.
            _exit(1);
        }
        pause();
        _exit(0);
    }
    // The child reuses the port of the run before on this data folder, once it is listening.
    std::ifstream portFile(folder / "server-port");
    int childPort = 0;
    portFile >> childPort;
    httplib::Client http("127.0.0.1", childPort);
    // Up to 200 tries, 10 ms apart. The kill timer below starts only after this wait, so start-up
    // time does not eat into it.
    for (int attempt = 0; attempt < 200 && !http.Get("/probe"); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    http.set_connection_timeout(0, 200'000);

    // Merge k writes the word k + 1 into ten cells in each of two regions.
    constexpr int MERGES = 400;
    std::vector<bool> acknowledged(MERGES, false);
    std::thread killer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        kill(child, SIGKILL);
    });
    for (int k = 0; k < MERGES; ++k) {
        CommitBuilder commit;
        for (int i = 0; i < 10; ++i) {
            // Chunk x 8 lies in region 8 >> 3 = 1 and chunk x 0 in region 0, so one commit spans
            // two files. Merge 7 puts word 8 into cells 70 to 79 of both.
            commit.Cell(0, 0, k * 10 + i, k + 1).Cell(8, 0, k * 10 + i, k + 1);
        }
        httplib::MultipartFormDataItems form = {{"file", commit.Sealed(), "commit", ""}};
        const auto result = http.Post(("/api/v1/worlds/merge/region/" + world).c_str(),
                                      {{"AuthorizationApi", owner.token}}, form);
        // Without a reply the outcome is unknown. The merge stays unacknowledged, and below it may
        // be wholly there or wholly missing.
        if (!result) {
            break;
        }
        acknowledged[k] = result->status == 200;
    }
    killer.join();
    // Waits until the child is gone, so that the next server does not open the folder beside it.
    waitpid(child, nullptr, 0);

    StartServer();
    const auto manifest = Get("/api/v1/worlds/region/" + world, owner.token).Data();
    std::string files[2];
    for (const auto& region : manifest["regions"]) {
        // The high half of the id is the region's x: 4294967296 >> 32 is 1, which selects the
        // second file.
        const auto x = static_cast<int32_t>(region["id"].get<int64_t>() >> 32);
        files[x == 0 ? 0 : 1] = Fetch(region["region"]["url"].get<std::string>()).body;
    }
    int whole = 0;
    for (int k = 0; k < MERGES; ++k) {
        int present = 0;
        for (int i = 0; i < 10; ++i) {
            // k + 1 is never 0, so a missing cell or an empty file, which reads as 0, does not
            // count as present.
            present += WordAt(files[0], 0, 0, k * 10 + i) == k + 1;
            present += WordAt(files[1], 8, 0, k * 10 + i) == k + 1;
        }
        EXPECT_TRUE(present == 0 || present == 20) << "merge " << k << " is half there";
        if (acknowledged[k]) {
            EXPECT_EQ(present, 20) << "acknowledged merge " << k << " is lost";
        }
        whole += present == 20;
    }
    EXPECT_GT(whole, 0);
}

} // namespace palomir

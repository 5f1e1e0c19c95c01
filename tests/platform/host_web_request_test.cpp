/*
 * Checks image downloads that a simulated host answers from a local folder. The fixture writes a
 * small temporary file tree, lowers the size cap and installs the host. A test then calls
 * GetImage, runs frames and reads the result, status code, data and error from the request it
 * kept. Requests with an unacceptable address finish inside GetImage, while the others wait for
 * the host. The last test needs no host or engine, because it completes WebRequest objects
 * directly.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/simulated_host.h"
#include "platform/host/web_request.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;
namespace fs = std::filesystem;
using Result = WebRequest::Result;

namespace {

// Builds the 8-byte PNG signature and pads it up to size. Each filler byte is its own index cut to
// 8 bits, so Png(40) ends in 8, 9 up to 39 and a second call gives the same bytes to compare with.
// A size below 8 still yields the whole signature.
std::vector<uint8_t> Png(size_t size) {
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    while (bytes.size() < size) bytes.push_back(static_cast<uint8_t>(bytes.size()));
    return bytes;
}

void Write(const fs::path& path, const std::vector<uint8_t>& bytes) {
    // An ofstream creates the file but not its directories, so they have to exist first.
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A host with an image folder holding a few files, and one file beside the folder that
// must never be served.
class WebRequestTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = fs::temp_directory_path() / ("city_host_images_" + std::to_string(::getpid()));
        // Clears what an interrupted run with the same process id may have left; create_symlink
        // below would throw if the link already existed.
        fs::remove_all(root);
        folder = root / "images";
        Write(folder / "native" / "logo.png", Png(40));
        Write(folder / "native" / "main.jpg", {0xff, 0xd8, 0xff, 0xe0, 1, 2, 3});
        // One byte over the cap of 64 set below, so this file is found but refused for its size.
        Write(folder / "native" / "big logo.png", Png(65));
        Write(folder / "notes.txt", {'h', 'i'});
        Write(root / "secret.png", Png(20));
        // The link's own path lies inside the folder while its target does not, so a check of the
        // URL text alone would let it through.
        fs::create_symlink(root / "secret.png", folder / "link.png");
        // The cap is static and outlives the fixture, so TearDown has to put it back for later
        // tests.
        savedCap = WebRequest::maxImageBytes;
        WebRequest::maxImageBytes = 64;
        host.logActions = false;
        host.imageFolder = folder.string();
        host.Install();
    }
    void TearDown() override {
        WebRequest::maxImageBytes = savedCap;
        fs::remove_all(root);
        EngineTest::TearDown();
    }

    fs::path root, folder;
    size_t savedCap = 0;
    SimulatedHost host;
};

// One address and its expected outcome. The code is an HTTP status, or 0 when the request was
// refused before there was any answer.
struct DownloadCase {
    const char* url;
    Result result;
    long code;
    bool atOnce;   // refused before reaching the host
};

TEST_F(WebRequestTest, ImagesComeFromTheFolderOnALaterFrameAndNothingElseDoes) {
    // A missing file gives 404 and a rejected path 400. A file that is found but unusable keeps
    // its 200 and fails as DataProcessingError, so the code alone does not tell success.
    const DownloadCase cases[] = {
        {"https://ads.example.com/native/logo.png", Result::Success, 200, false},
        {"http://ads.example.com/native/main.jpg?size=2#top", Result::Success, 200, false},
        {"HTTPS://cdn.example.com:8443/native/logo.png", Result::Success, 200, false},
        {"https://ads.example.com/native/missing.png", Result::ProtocolError, 404, false},
        {"https://ads.example.com/native/big%20logo.png", Result::DataProcessingError, 200, false},   // over the cap
        {"https://ads.example.com/notes.txt", Result::DataProcessingError, 200, false},              // not an image
        {"https://ads.example.com/../secret.png", Result::ProtocolError, 400, false},
        {"https://ads.example.com/native/%2e%2e/%2E%2E/secret.png", Result::ProtocolError, 400, false},
        {"https://ads.example.com//tmp/secret.png", Result::ProtocolError, 400, false},
        {"https://ads.example.com/native\\..\\..\\secret.png", Result::ProtocolError, 400, false},
        {"https://ads.example.com/native/./logo.png", Result::ProtocolError, 400, false},
        {"https://ads.example.com/link.png", Result::ProtocolError, 400, false},   // a link out of the folder
        {"https://ads.example.com/native/%zz.png", Result::ProtocolError, 400, false},
        {"ftp://ads.example.com/native/logo.png", Result::ConnectionError, 0, true},
        {"file:///tmp/secret.png", Result::ConnectionError, 0, true},
        {"javascript:alert('https://x/')", Result::ConnectionError, 0, true},
        {"https:///native/logo.png", Result::ConnectionError, 0, true},
        {"https://ads.example.com/native/logo .png", Result::ConnectionError, 0, true},
        {"native/logo.png", Result::ConnectionError, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = WebRequest::GetImage(c.url);
        // Checked before any frame runs: only the refused addresses may be done here.
        EXPECT_EQ(request->isDone(), c.atOnce);
        Frame();
        ASSERT_TRUE(request->isDone());
        // Comparing names instead of enum values makes a failure readable.
        EXPECT_EQ(WebRequestResultName(request->result()), std::string(WebRequestResultName(c.result)))
            << request->error();
        EXPECT_EQ(request->responseCode(), c.code);
        if (c.result == Result::Success)
            EXPECT_FALSE(request->data().empty());
        else
            EXPECT_TRUE(request->data().empty());
    }
    // The loop only checked that data was present; this compares the exact bytes with a freshly
    // generated copy.
    auto logo = WebRequest::GetImage("https://ads.example.com/native/logo.png");
    Frame();
    EXPECT_EQ(logo->data(), Png(40));
    EXPECT_TRUE(log.Contains(LogType::Warning,
                             "WebRequest: refused 'ftp://ads.example.com/native/logo.png': only http and https "
                             "addresses are fetched"));
    EXPECT_TRUE(log.ContainsSubstring("the path leaves the image folder"));
}

TEST_F(WebRequestTest, TheHostDecidesWhenADownloadCompletes) {
    // With 3 frames per download, the request is still pending after two and completes in the
    // third.
    host.downloadFrames = 3;
    auto request = WebRequest::GetImage("https://ads.example.com/native/logo.png");
    Frames(2);
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(host.pendingDownloads(), 1u);
    Frame();
    EXPECT_EQ(request->result(), Result::Success);
    EXPECT_EQ(host.downloads(), std::vector<std::string>{"https://ads.example.com/native/logo.png"});
}

TEST_F(WebRequestTest, DownloadsFailWithoutAHostAndWhenTheHostGoesAway) {
    // This request goes to the fixture's host. The test keeps its pointer, so the outcome can
    // still be read after the reset.
    auto waiting = WebRequest::GetImage("https://ads.example.com/native/logo.png");
    Engine::Instance().Reset();   // pending downloads fail instead of hanging
    EXPECT_EQ(waiting->result(), Result::ConnectionError);
    EXPECT_EQ(waiting->error(), "the engine was reset");

    auto other = std::make_unique<SimulatedHost>();
    other->Install();
    auto orphan = WebRequest::GetImage("https://ads.example.com/native/logo.png");
    EXPECT_FALSE(orphan->isDone());
    // Destroying the host completes the request at once; no frame runs between this line and the
    // checks.
    other.reset();
    EXPECT_EQ(orphan->result(), Result::ConnectionError);
    EXPECT_EQ(orphan->error(), "the host went away");

    // The fixture's host object still exists, but the earlier reset left it uninstalled and
    // removing the second host does not bring it back.
    auto none = WebRequest::GetImage("https://ads.example.com/native/logo.png");
    EXPECT_TRUE(none->isDone());
    EXPECT_EQ(none->error(), "no host to download from");
}

TEST(WebRequestCompletion, OnlyTheFirstCompletionCountsAndTheCapIsChecked) {
    // The second argument is this request's own cap: 17 bytes fail, while exactly 16 pass further
    // down.
    WebRequest request("https://x/a.png", 16);
    request.Succeed(Png(17));
    EXPECT_EQ(request.result(), Result::DataProcessingError);
    request.Succeed(Png(8));
    EXPECT_EQ(request.result(), Result::DataProcessingError);   // already done

    WebRequest ok("https://x/a.png", 16);
    ok.Succeed(Png(16));
    // A failure arriving after success must change neither the result nor the stored data.
    ok.Fail(Result::ConnectionError, "late");
    EXPECT_EQ(ok.result(), Result::Success);
    EXPECT_EQ(ok.data().size(), 16u);
}

} // namespace

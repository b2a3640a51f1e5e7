/*
 * Runs the HTTP client against a server on the loopback interface, with the real download helper
 * as a separate process. A test registers replies on server_, starts a request with get and lets
 * finish poll until the shared request object reports that it is done. Polling is what moves a
 * request forward, so waiting without it would not end. Failures arrive as text in `error` with an
 * empty body, not as exceptions. The last test checks the command line that carries a request to
 * the helper.
 */
#include "engine/platform/Http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/FetchCommand.h"
#include "support/LoopbackServer.h"
#include "support/NamedCases.h"

namespace engine {
namespace {

using support::LoopbackServer;
using namespace std::chrono_literals;

// Limits short enough that the slow cases end quickly.
HttpLimits quickLimits() {
    // Limits not set here keep their defaults, among them the body size and the number of
    // redirects that later tests rely on.
    HttpLimits limits;
    limits.connectTimeoutMs = 1000;
    limits.transferTimeoutMs = 1000;
    return limits;
}

class HttpTest : public ::testing::Test {
protected:
    // Polls as a frame loop would. The deadline only guards the suite against a hang.
    HttpRequest finish(const std::shared_ptr<const HttpRequest>& request) {
        // The deadline must stay well above the 1000 ms transfer limit, or a request that times
        // out properly would be reported as hung.
        const auto deadline = std::chrono::steady_clock::now() + 8s;
        while (!request->isDone && std::chrono::steady_clock::now() < deadline) {
            client_.poll();
            std::this_thread::sleep_for(2ms);
        }
        EXPECT_TRUE(request->isDone) << request->url << " never finished";
        // Returns a copy even if the deadline passed, so the caller's own checks run as well and
        // show how far the request got.
        return *request;
    }

    // Declared before client_ and so destroyed after it: the client cancels its requests while the
    // server still exists.
    LoopbackServer server_;
    HttpClient client_{quickLimits(), DUNMERE_FETCHER};
};

TEST_F(HttpTest, ReturnsTheBodyOfASuccessfulGet) {
    server_.serve("/doc.xml", LoopbackServer::text("<root><v>2</v><e/></root>"));
    const HttpRequest request = finish(client_.get(server_.url("/doc.xml")));
    EXPECT_EQ(request.error, "");
    EXPECT_EQ(request.status, 200);
    EXPECT_EQ(request.text, "<root><v>2</v><e/></root>");
    EXPECT_FLOAT_EQ(request.progress, 1);
    // A finished request no longer counts as pending, though the caller still holds it.
    EXPECT_EQ(client_.pendingCount(), 0u);
}

TEST_F(HttpTest, FollowsARedirectWithinTheLimit) {
    server_.serve("/old", LoopbackServer::redirect("/new"));
    server_.serve("/new", LoopbackServer::text("moved"));
    const HttpRequest request = finish(client_.get(server_.url("/old")));
    EXPECT_EQ(request.error, "");
    EXPECT_EQ(request.text, "moved");
}

TEST_F(HttpTest, PollingNeverWaitsForTheServer) {
    server_.serve("/slow", LoopbackServer::slow("late", 300ms));
    auto request = client_.get(server_.url("/slow"));
    client_.poll();
    // The reply is held back for 300 ms, so a poll that waited for it would return with the
    // request done.
    EXPECT_FALSE(request->isDone);
    EXPECT_EQ(finish(request).text, "late");
}

struct FailureCase {
    const char* name;
    LoopbackServer::Response response;
    const char* expectedError;  // a part of the error text
};

using support::PrintTo;

// HttpTest already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would add a second Test base.
class HttpFailureTest : public HttpTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpFailureTest, FailsWithoutABody) {
    server_.serve("/x", GetParam().response);
    const HttpRequest request = finish(client_.get(server_.url("/x")));
    EXPECT_NE(request.error.find(GetParam().expectedError), std::string::npos) << request.error;
    // What the server sent is dropped, be it the page of a 404 or the part of a body that came
    // before the limit.
    EXPECT_EQ(request.text, "");
}

// The 3 s reply overruns the 1000 ms of quickLimits. A chunked body announces no total length, so
// its limit can be enforced only by counting what arrives; the last case is a single byte over 1
// << 20. The redirects to file and ftp show that the scheme is checked again at a hop, not just on
// the first URL.
INSTANTIATE_TEST_SUITE_P(
    Http, HttpFailureTest,
    ::testing::Values(
        FailureCase{"NotFound", LoopbackServer::text("missing", 404), "HTTP status 404"},
        FailureCase{"ServerError", LoopbackServer::text("oops", 500), "HTTP status 500"},
        FailureCase{"RedirectLoop", LoopbackServer::redirect("/x"), "redirects"},
        FailureCase{"RedirectToFile", LoopbackServer::redirect("file:///etc/passwd"), "Protocol"},
        FailureCase{"RedirectToFtp", LoopbackServer::redirect("ftp://127.0.0.1/x"), "Protocol"},
        FailureCase{"TricklingBody", LoopbackServer::trickle(std::string(200, 'a'), 50ms),
                    "timed out"},
        FailureCase{"SlowResponse", LoopbackServer::slow("late", 3s), "timed out"},
        FailureCase{"EndlessChunkedBody", LoopbackServer::endlessChunked(),
                    "larger than 1048576 bytes"},
        FailureCase{"AnnouncedTooLarge", LoopbackServer::text(std::string((1 << 20) + 1, 'a')),
                    "larger than 1048576 bytes"}),
    support::CaseName());

TEST_F(HttpTest, RedirectsPastTheLimitFail) {
    // /0 to /3 each point to the next number and /4 holds the text, so starting at /1 takes three
    // redirects and starting at /0 takes four.
    for (int hop = 0; hop < 4; ++hop) {
        server_.serve("/" + std::to_string(hop),
                      LoopbackServer::redirect("/" + std::to_string(hop + 1)));
    }
    server_.serve("/4", LoopbackServer::text("far"));
    EXPECT_EQ(finish(client_.get(server_.url("/1"))).text, "far") << "three hops are allowed";
    EXPECT_NE(finish(client_.get(server_.url("/0"))).error, "") << "four hops are not";
}

TEST_F(HttpTest, CutsATransferBelowTheLowSpeedLimit) {
    // Starts from the defaults, so the 1000 ms transfer limit of quickLimits does not apply here.
    // The whole body has 100 bytes and cannot reach 1000 bytes per second over the one second
    // allowed.
    HttpLimits limits;
    limits.lowSpeedBytesPerSecond = 1000;
    limits.lowSpeedSeconds = 1;
    // Set before get, so that the request starts with these limits.
    client_.setLimits(limits);
    server_.serve("/crawl", LoopbackServer::trickle(std::string(100, 'a'), 100ms));
    const HttpRequest request = finish(client_.get(server_.url("/crawl")));
    EXPECT_NE(request.error, "");
    EXPECT_EQ(request.text, "");
}

TEST_F(HttpTest, RefusesSchemesOtherThanHttp) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/"}) {
        const HttpRequest request = finish(client_.get(url));
        EXPECT_NE(request.error, "") << url;
        EXPECT_EQ(request.text, "") << url;
    }
}

TEST_F(HttpTest, AMissingHelperFailsTheRequestAtOnce) {
    client_.setFetcher("/nonexistent/dunmere-fetch");
    const auto request = client_.get(server_.url("/x"));
    // Checked without a poll: the helper is started inside get, and its failure is already in the
    // request that get returns.
    EXPECT_TRUE(request->isDone);
    EXPECT_NE(request->error.find("could not start the download helper"), std::string::npos)
        << request->error;
}

// Requests still in flight when the client goes end as cancelled, with their helpers stopped.
TEST_F(HttpTest, ADestroyedClientCancelsWhatIsInFlight) {
    server_.serve("/slow", LoopbackServer::slow("late", 3s));
    std::shared_ptr<const HttpRequest> request;
    {
        // A client of its own in an inner block, so that its destructor runs while the test still
        // holds the request. The shared pointer keeps the result readable after the client is
        // gone.
        HttpClient client(quickLimits(), DUNMERE_FETCHER);
        request = client.get(server_.url("/slow"));
        client.poll();
    }
    EXPECT_TRUE(request->isDone);
    EXPECT_EQ(request->error, "cancelled");
}

TEST(FetchCommandTest, TheHelpersCommandLineCarriesTheRequestWhole) {
    HttpLimits limits;
    limits.connectTimeoutMs = 1234;
    limits.maxBodyBytes = 99;
    // Zero is a real value, meaning no redirects, and must not come back as the default.
    limits.maxRedirects = 0;
    const FetchCommand sent{"http://127.0.0.1:8080/Tasks.xml", limits};
    const auto read = FetchCommand::parse(sent.arguments());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->url, sent.url);
    EXPECT_EQ(read->limits.connectTimeoutMs, 1234);
    EXPECT_EQ(read->limits.maxBodyBytes, 99u);
    EXPECT_EQ(read->limits.maxRedirects, 0);
    std::vector<std::string> bad = sent.arguments();
    // A negative number in place of a limit makes parse refuse the whole command line.
    bad[5] = "-1";
    EXPECT_FALSE(FetchCommand::parse(bad));
    bad.pop_back();
    EXPECT_FALSE(FetchCommand::parse(bad));
}

}  // namespace
}  // namespace engine

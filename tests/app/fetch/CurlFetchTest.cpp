/*
 * Checks which protocols a redirect may use, judged by the scheme of the starting address in
 * either letter case: https stays on https, http may move up.
 */
#include "app/fetch/CurlFetch.h"

#include <gtest/gtest.h>

#include <utility>

namespace fetch {
namespace {

TEST(CurlFetchTest, RedirectsNeverLeadFromHttpsToHttp) {
    const std::pair<const char*, std::string_view> cases[] = {
        {"https://example.org/Tasks.xml", "https"},
        {"HTTPS://example.org/Tasks.xml", "https"},
        {"http://example.org/Tasks.xml", "http,https"},
    };
    for (const auto& [url, allowed] : cases) {
        EXPECT_EQ(redirectProtocols(url), allowed) << url;
    }
}

}  // namespace
}  // namespace fetch

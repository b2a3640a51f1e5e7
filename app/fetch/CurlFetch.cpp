/*
 * Downloads one URL through libcurl, streaming the body to one descriptor and short text lines
 * about the transfer to another. The entry point builds a Transfer on its stack, and libcurl hands
 * its address back to both callbacks, so the limit, the byte count and the flags are shared
 * without globals. The receiving callback notes an oversized body there, and the failure text is
 * later chosen from that note. Each report line goes out as it happens, so a reader can follow the
 * length before the body is complete.
 */
#include "app/fetch/CurlFetch.h"

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace fetch {

namespace {

struct Transfer {
    int bodyFd = -1;
    int reportFd = -1;
    std::size_t maxBodyBytes = 0;
    std::size_t received = 0;
    bool tooLarge = false;
    bool lengthReported = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

// A single write may take only part of the data, as on a nearly full pipe, so the loop moves on by
// what was accepted until nothing is left.
bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

void report(const Transfer& transfer, const std::string& line) {
    std::string text = line;
    // Line breaks inside the text become spaces before the final one is added, so a message of
    // several lines still reaches the reader as one report line.
    std::replace(text.begin(), text.end(), '\n', ' ');
    text += '\n';
    writeAll(transfer.reportFd, text.data(), text.size());
}

// libcurl's own size limit trusts the announced length, so a chunked body of unknown length is
// only stopped here, where every byte passes.
std::size_t receive(char* data, std::size_t size, std::size_t count, void* userData) {
    auto& transfer = *static_cast<Transfer*>(userData);
    const std::size_t bytes = size * count;
    // The check comes before the write, so no part of a chunk that crosses the limit is passed on:
    // with a limit of 10 and 8 received, a chunk of 4 is refused and the output keeps 8 bytes. A
    // body of exactly 10 passes.
    if (transfer.received + bytes > transfer.maxBodyBytes) {
        transfer.tooLarge = true;
        return 0;  // makes libcurl end the transfer with a write error
    }
    if (!writeAll(transfer.bodyFd, data, bytes)) return 0;
    transfer.received += bytes;
    return bytes;
}

int progress(void* userData, curl_off_t total, curl_off_t /*now*/, curl_off_t /*upTotal*/,
             curl_off_t /*upNow*/) {
    auto& transfer = *static_cast<Transfer*>(userData);
    // libcurl calls this repeatedly and gives a total of 0 while the length is unknown; the flag
    // keeps the report to one length line.
    if (total > 0 && !transfer.lengthReported) {
        report(transfer, "length " + std::to_string(total));
        transfer.lengthReported = true;
    }
    // Any other value, except libcurl's own continue code, would abort the transfer.
    return 0;
}

std::string failureText(const Transfer& transfer, CURLcode result) {
    // The size cases come first because a body stopped in receive() reaches libcurl only as a
    // write error, which would hide the reason.
    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        return "response larger than " + std::to_string(transfer.maxBodyBytes) + " bytes";
    }
    if (transfer.errorText[0] != '\0') return transfer.errorText;
    return curl_easy_strerror(result);
}

// The chain stops at the first option libcurl refuses, and run() then starts no transfer. libcurl
// keeps the pointers to `transfer` and its error buffer, so it must stay in place until the handle
// is cleaned up.
bool configure(CURL* easy, const engine::FetchCommand& command, Transfer& transfer) {
    const engine::HttpLimits& limits = command.limits;
    const auto maxBody = static_cast<curl_off_t>(limits.maxBodyBytes);
    return curl_easy_setopt(easy, CURLOPT_URL, command.url.c_str()) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, redirectProtocols(command.url)) ==
               CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits.maxRedirects) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.transferTimeoutMs) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond) ==
               CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, maxBody) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, receive) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, progress) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText) == CURLE_OK;
}

}  // namespace

const char* redirectProtocols(std::string_view url) {
    constexpr std::string_view kSecure = "https:";
    const bool secure = url.size() >= kSecure.size() &&
                        std::equal(kSecure.begin(), kSecure.end(), url.begin(), [](char a, char b) {
                            return a == std::tolower(static_cast<unsigned char>(b));
                        });
    return secure ? "https" : "http,https";
}

int run(const engine::FetchCommand& command, int bodyFd, int reportFd) {
    Transfer transfer;
    transfer.bodyFd = bodyFd;
    transfer.reportFd = reportFd;
    transfer.maxBodyBytes = command.limits.maxBodyBytes;
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        report(transfer, "error could not start libcurl");
        return 1;
    }
    CURL* easy = curl_easy_init();
    // Failure is the default; only a completed transfer with a 2xx status changes it.
    int exitCode = 1;
    if (!easy) {
        report(transfer, "error could not start libcurl");
    } else if (!configure(easy, command, transfer)) {
        report(transfer, "error this libcurl lacks a required safety option");
    } else {
        const CURLcode result = curl_easy_perform(easy);
        // Stays 0 when no response arrived, so a failed connection reports "status 0" before its
        // error.
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        report(transfer, "status " + std::to_string(status));
        if (result != CURLE_OK) {
            report(transfer, "error " + failureText(transfer, result));
        } else if (status < 200 || status > 299) {
            // libcurl counts a 404 as a completed transfer here, so the status needs its own test;
            // by then the error page's body has already gone to `bodyFd`.
            report(transfer, "error HTTP status " + std::to_string(status));
        } else {
            exitCode = 0;
        }
    }
    if (easy) curl_easy_cleanup(easy);
    curl_global_cleanup();
    return exitCode;
}

}  // namespace fetch

#include "engine/platform/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

namespace engine {

struct HttpClient::Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<HttpRequest> request;
    std::size_t maxBodyBytes = 0;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

// libcurl's own size limit trusts the announced length, so a chunked body of unknown length is
// only stopped here, where every byte passes.
std::size_t receive(char* data, std::size_t size, std::size_t count, void* userData) {
    auto& transfer = *static_cast<HttpClient::Transfer*>(userData);
    const std::size_t bytes = size * count;
    std::string& body = transfer.request->text;
    if (body.size() + bytes > transfer.maxBodyBytes) {
        transfer.tooLarge = true;
        return 0;  // makes libcurl end the transfer with a write error
    }
    body.append(data, bytes);
    return bytes;
}

std::string failureText(const HttpClient::Transfer& transfer, CURLcode result) {
    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        return "response larger than " + std::to_string(transfer.maxBodyBytes) + " bytes";
    }
    if (transfer.errorText[0] != '\0') return transfer.errorText;
    return curl_easy_strerror(result);
}

}  // namespace

HttpClient::HttpClient(HttpLimits limits) : limits_(limits) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
}

HttpClient::HttpClient(Runtime& /*runtime*/) : HttpClient(HttpLimits{}) {}

HttpClient::~HttpClient() {
    for (auto& transfer : transfers_) {
        curl_multi_remove_handle(multi_, transfer->easy);
        curl_easy_cleanup(transfer->easy);
        transfer->request->error = "cancelled";
        transfer->request->text.clear();
        transfer->request->isDone = true;
    }
    curl_multi_cleanup(multi_);
    curl_global_cleanup();
}

std::shared_ptr<const HttpRequest> HttpClient::get(std::string url) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::make_shared<HttpRequest>();
    transfer->request->url = std::move(url);
    transfer->maxBodyBytes = limits_.maxBodyBytes;
    std::shared_ptr<const HttpRequest> request = transfer->request;
    transfer->easy = curl_easy_init();
    if (!multi_ || !transfer->easy || !configure(*transfer) ||
        curl_multi_add_handle(multi_, transfer->easy) != CURLM_OK) {
        if (transfer->easy) curl_easy_cleanup(transfer->easy);
        if (transfer->request->error.empty()) transfer->request->error = "could not start";
        transfer->request->isDone = true;
        return request;
    }
    transfers_.push_back(std::move(transfer));
    return request;
}

const char* HttpClient::redirectProtocols(std::string_view url) {
    constexpr std::string_view kSecure = "https:";
    const bool secure = url.size() >= kSecure.size() &&
                        std::equal(kSecure.begin(), kSecure.end(), url.begin(), [](char a, char b) {
                            return a == std::tolower(static_cast<unsigned char>(b));
                        });
    return secure ? "https" : "http,https";
}

bool HttpClient::configure(Transfer& transfer) {
    CURL* easy = transfer.easy;
    const auto maxBody = static_cast<curl_off_t>(limits_.maxBodyBytes);
    const bool ok =
        curl_easy_setopt(easy, CURLOPT_URL, transfer.request->url.c_str()) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR,
                         redirectProtocols(transfer.request->url)) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits_.maxRedirects) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits_.transferTimeoutMs) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits_.lowSpeedBytesPerSecond) ==
            CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits_.lowSpeedSeconds) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, maxBody) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, receive) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText) == CURLE_OK;
    if (!ok) transfer.request->error = "this libcurl lacks a required safety option";
    return ok;
}

void HttpClient::poll() {
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    updateProgress();
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result);
    }
}

void HttpClient::updateProgress() {
    for (auto& transfer : transfers_) {
        curl_off_t received = 0;
        curl_off_t length = -1;
        curl_easy_getinfo(transfer->easy, CURLINFO_SIZE_DOWNLOAD_T, &received);
        curl_easy_getinfo(transfer->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (length > 0) {
            transfer->request->progress =
                std::min(1.0f, static_cast<float>(received) / static_cast<float>(length));
        }
    }
}

void HttpClient::finish(CURL* easy, int result) {
    auto it = std::find_if(transfers_.begin(), transfers_.end(),
                           [easy](const auto& transfer) { return transfer->easy == easy; });
    if (it == transfers_.end()) return;
    std::unique_ptr<Transfer> transfer = std::move(*it);
    transfers_.erase(it);
    HttpRequest& request = *transfer->request;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &request.status);
    const auto code = static_cast<CURLcode>(result);
    if (code != CURLE_OK) {
        request.error = failureText(*transfer, code);
    } else if (request.status < 200 || request.status > 299) {
        request.error = "HTTP status " + std::to_string(request.status);
    }
    if (request.error.empty()) {
        request.progress = 1;
    } else {
        request.text.clear();
    }
    request.isDone = true;
    curl_multi_remove_handle(multi_, easy);
    curl_easy_cleanup(easy);
}

}  // namespace engine

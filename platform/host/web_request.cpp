/*
 * Takes addresses apart and carries an image download from request to result. GetImage checks the
 * address and hands a shared request to the host on the bridge, which later calls Succeed or Fail.
 * Both leave a finished request untouched, so a request changes state once, from InProgress to its
 * final result.
 */
#include "platform/host/web_request.h"

#include <algorithm>
#include <cctype>

#include "platform/host/java_bridge.h"
#include "platform/log/debug.h"

namespace platform {

// An address ending in "h:81/x/y.png?z=1" gives the host "h:81" and the path "/x/y.png". The path
// begins with '/' in every result, which SimulatedHost::MapUrlToFile relies on when it cuts off
// the first character.
std::optional<HttpUrl> HttpUrl::Parse(const std::string& url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return std::nullopt;
    size_t colon = url.find("://");
    if (colon == std::string::npos) return std::nullopt;
    HttpUrl out;
    out.scheme = url.substr(0, colon);
    std::transform(out.scheme.begin(), out.scheme.end(), out.scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (out.scheme != "http" && out.scheme != "https") return std::nullopt;
    size_t hostStart = colon + 3;
    size_t hostEnd = url.find_first_of("/?#", hostStart);
    out.host = url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    // Drop credentials; keep the port.
    if (size_t at = out.host.rfind('@'); at != std::string::npos) out.host = out.host.substr(at + 1);
    // A port alone, as in ":81", is no host.
    if (out.host.empty() || out.host[0] == ':') return std::nullopt;
    // With no '/' directly after the host the path becomes "/", even if a query or fragment
    // follows.
    if (hostEnd == std::string::npos || url[hostEnd] != '/') {
        out.path = "/";
    } else {
        size_t pathEnd = url.find_first_of("?#", hostEnd);
        out.path = url.substr(hostEnd, pathEnd == std::string::npos ? std::string::npos : pathEnd - hostEnd);
    }
    return out;
}

const char* WebRequestResultName(WebRequest::Result result) {
    switch (result) {
        case WebRequest::Result::InProgress: return "InProgress";
        case WebRequest::Result::Success: return "Success";
        case WebRequest::Result::ConnectionError: return "ConnectionError";
        case WebRequest::Result::ProtocolError: return "ProtocolError";
        case WebRequest::Result::DataProcessingError: return "DataProcessingError";
    }
    // Reached only by a value outside the enum; the switch has no default.
    return "?";
}

WebRequest::WebRequest(std::string url, size_t sizeCap) : url_(std::move(url)), sizeCap_(sizeCap) {}

// The result is never null, but it may already be done, so callers must look at result() and not
// expect a wait.
std::shared_ptr<WebRequest> WebRequest::GetImage(const std::string& url) {
    // The cap is copied into the request; changing `maxImageBytes` later does not affect it.
    auto request = std::make_shared<WebRequest>(url, maxImageBytes);
    if (!HttpUrl::Parse(url)) {
        Debug::LogWarning("WebRequest: refused '" + url + "': only http and https addresses are fetched");
        request->Fail(Result::ConnectionError, "only http and https addresses are fetched");
        return request;
    }
    IHost* host = JavaBridge::host();
    if (!host) {
        request->Fail(Result::ConnectionError, "no host to download from");
        return request;
    }
    host->Download(request);
    return request;
}

// Looks only at the leading bytes, so a picture cut short still passes. The size tests come first
// to keep short data from being read past its end.
bool WebRequest::LooksLikeImage(const std::vector<uint8_t>& b) {
    static const uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.size() >= sizeof png && std::equal(std::begin(png), std::end(png), b.begin())) return true;
    return b.size() >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff;
}

void WebRequest::Succeed(std::vector<uint8_t> bytes, long responseCode) {
    if (isDone()) return;
    // The cap itself is allowed: by default 2097152 bytes pass and 2097153 fail.
    if (bytes.size() > sizeCap_) {
        Fail(Result::DataProcessingError,
             "the image is larger than the cap of " + std::to_string(sizeCap_) + " bytes", responseCode);
        return;
    }
    if (!LooksLikeImage(bytes)) {
        // The response code is kept, so a failed request can still report 200.
        Fail(Result::DataProcessingError, "the data is not a PNG or JPEG image", responseCode);
        return;
    }
    data_ = std::move(bytes);
    responseCode_ = responseCode;
    result_ = Result::Success;
}

void WebRequest::Fail(Result result, const std::string& error, long responseCode) {
    if (isDone()) return;
    // These two values are not failures: one would leave the request unfinished, the other would
    // claim success without data.
    if (result == Result::InProgress || result == Result::Success) result = Result::ConnectionError;
    result_ = result;
    error_ = error;
    responseCode_ = responseCode;
    data_.clear();
}

} // namespace platform

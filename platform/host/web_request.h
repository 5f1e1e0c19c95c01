#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// An http or https address split into its parts. The scheme is lower-cased; the path is
// as written (still percent-encoded), "/" when the address has none; query and fragment
// are dropped.
struct HttpUrl {
    std::string scheme;
    std::string host;
    std::string path;

    // Nothing for any other scheme, a missing host, or spaces and control characters.
    static std::optional<HttpUrl> Parse(const std::string& url);
};

// A download of an image by address, completed on a later frame by the host (the ad
// logos and pictures). Only http and https addresses are fetched; the body may be at most
// `sizeCap()` bytes and must be a PNG or JPEG image, otherwise the request fails. Turning
// the bytes into a texture is the caller's business (Texture2D::LoadImage).
//
//   auto request = WebRequest::GetImage(url);
//   co_await WaitUntil([&] { return request->isDone(); });
//   if (request->result() == WebRequest::Result::Success) texture->LoadImage(request->data());
//
// Main thread only.
class WebRequest {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

    // The size cap of requests started from now on.
    static inline size_t maxImageBytes = 2 * 1024 * 1024;

    // Starts a download through the installed host. A refused address or a missing host
    // fails the request at once (ConnectionError), with a warning for a refused address.
    static std::shared_ptr<WebRequest> GetImage(const std::string& url);

    WebRequest(std::string url, size_t sizeCap);

    const std::string& url() const { return url_; }
    size_t sizeCap() const { return sizeCap_; }
    bool isDone() const { return result_ != Result::InProgress; }
    Result result() const { return result_; }
    const std::string& error() const { return error_; }
    long responseCode() const { return responseCode_; }   // 0 when no server answered
    const std::vector<uint8_t>& data() const { return data_; }

    // For hosts. Succeed checks the cap and the image signature and fails the request if
    // either is wrong. Only the first completion counts.
    void Succeed(std::vector<uint8_t> bytes, long responseCode = 200);
    void Fail(Result result, const std::string& error, long responseCode = 0);

    static bool LooksLikeImage(const std::vector<uint8_t>& bytes);

private:
    std::string url_;
    size_t sizeCap_;
    Result result_ = Result::InProgress;
    std::string error_;
    long responseCode_ = 0;
    std::vector<uint8_t> data_;
};

const char* WebRequestResultName(WebRequest::Result result);

} // namespace platform

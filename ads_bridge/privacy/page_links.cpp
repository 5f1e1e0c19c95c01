/*
 * Opens a page in the browser if HttpUrl::Parse accepts its address. Open uses the same test as
 * IsWebAddress, so a caller can ask beforehand and get the same answer.
 */
#include "ads_bridge/privacy/page_links.h"

#include "platform/app/application.h"
#include "platform/host/web_request.h"
#include "platform/log/debug.h"

namespace game::page_links {

bool IsWebAddress(const std::string& url) { return platform::HttpUrl::Parse(url).has_value(); }

bool Open(const std::string& who, const std::string& url) {
    if (!IsWebAddress(url)) {
        // Cut to 80 bytes to keep the log line short.
        platform::Debug::LogWarning(who + ": refused to open '" + url.substr(0, 80) +
                                    "': only http and https pages are opened");
        return false;
    }
    platform::Application::OpenURL(url);
    return true;
}

} // namespace game::page_links

#pragma once
// Opening a page in the browser. Only http and https addresses are opened; anything else
// (another scheme, an address with spaces or control characters, no host) is refused with
// a warning naming who asked.
#include <string>

namespace game::page_links {

// Whether the address would be opened.
bool IsWebAddress(const std::string& url);
// Opens the page; false, with a warning from `who`, when the address is refused.
bool Open(const std::string& who, const std::string& url);

} // namespace game::page_links

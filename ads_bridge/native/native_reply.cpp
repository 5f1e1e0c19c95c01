/*
 * Splits the host's native-ad text into a map and answers whether the map is enough to show an ad.
 * Parse works in one pass and notes malformed entries in problems instead of failing; MissingKey
 * then checks the map, and Complete rests on it.
 */
#include "ads_bridge/native/native_reply.h"

namespace game {

namespace {
const char* const kKeys[] = {"clickBnText", "logo", "img", "icon"};

bool EndsWith(const std::string& text, const char* tail) {
    const std::string t(tail);
    return text.size() >= t.size() && text.compare(text.size() - t.size(), t.size(), t) == 0;
}
} // namespace

NativeReply NativeReply::Parse(const std::string& text) {
    NativeReply reply;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        const std::string entry = text.substr(start, end - start);
        start = end + 1;
        if (entry.empty()) {
            if (end == text.size()) break;
            continue;
        }
        const size_t comma = entry.find(',');
        if (comma == std::string::npos) {
            reply.problems.push_back("an entry without a comma");
        } else if (comma == 0) {
            // Entries with an empty key carry nothing.
        } else {
            std::string key = entry.substr(0, comma);
            // emplace leaves an existing key untouched and reports false, which is how a repeat is
            // noticed.
            if (!reply.values.emplace(key, entry.substr(comma + 1)).second)
                reply.problems.push_back("the key '" + key + "' given twice");
        }
        if (end == text.size()) break;
    }
    return reply;
}

std::string NativeReply::MissingKey() const {
    // Presence is what counts: "img," stores an empty value and is not missing. The order of kKeys
    // decides which key is named.
    for (const char* key : kKeys)
        if (!values.count(key)) return key;
    return {};
}

bool NativeReply::Complete() const { return MissingKey().empty(); }

const std::string& NativeReply::Get(const std::string& key) const {
    static const std::string none;
    auto it = values.find(key);
    // A found value is a reference into the map, so it must not outlive the reply.
    return it == values.end() ? none : it->second;
}

bool NativeReply::imageGeshe(const std::string& url) {
    // The match is case-sensitive and at the very end, so "a.JPG" and "a.jpg?w=1" are refused.
    return !url.empty() && (EndsWith(url, ".jpg") || EndsWith(url, ".png"));
}

} // namespace game

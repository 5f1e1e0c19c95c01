#pragma once
// The host's reply for a native ad: "key,value" entries separated by ";". It is read
// leniently: an entry without a comma or with an empty key is skipped, a key given twice
// keeps its first value, and the value is everything after the first comma (addresses may
// hold commas). The ad is shown only when the reply is complete: "clickBnText", "logo",
// "img" and "icon" all present.
#include <map>
#include <string>
#include <vector>

namespace game {

struct NativeReply {
    std::map<std::string, std::string> values;
    std::vector<std::string> problems;   // what was skipped, for the log

    static NativeReply Parse(const std::string& text);

    bool Complete() const;
    // The first of the four keys missing, or empty.
    std::string MissingKey() const;
    const std::string& Get(const std::string& key) const;

    // A picture address the view takes: not empty and ending in ".jpg" or ".png".
    static bool imageGeshe(const std::string& url);
};

} // namespace game

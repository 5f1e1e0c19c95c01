#pragma once
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace platform {

// Options in the manner of the .NET regular-expression API, mapped onto ECMAScript
// std::regex. Combine with |.
enum class RegexOptions : unsigned {
    None = 0,
    IgnoreCase = 1u << 0,        // case-insensitive
    Multiline = 1u << 1,         // ^ and $ also match at line breaks
    ExplicitCapture = 1u << 2,   // only named groups capture; ( ) groups become (?: )
    Singleline = 1u << 3,        // . also matches a line break
    Compiled = 1u << 4,          // accepted; std::regex is always compiled ahead
    CultureInvariant = 1u << 5,  // accepted; matching is byte-wise anyway
};
constexpr RegexOptions operator|(RegexOptions a, RegexOptions b) {
    return static_cast<RegexOptions>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasOption(RegexOptions set, RegexOptions option) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(option)) != 0;
}

// One capture group of a match. Index and length are byte offsets into the input.
struct RegexGroup {
    bool success = false;
    std::string value;
    int index = 0;
    int length = 0;
    std::string name;   // the group's name, or its number as text
};

// One match: group 0 is the whole match, then the groups in the order of their opening
// parentheses. A failed match has success false and no groups.
class RegexMatch {
public:
    bool success = false;
    std::string value;
    int index = 0;
    int length = 0;
    std::vector<RegexGroup> groups;

    // The group by number or name; an empty, unsuccessful group when there is none.
    const RegexGroup& Group(int number) const;
    const RegexGroup& Group(const std::string& name) const;
};

// A compiled regular expression with the .NET Regex operations: IsMatch, Match (with
// groups), Matches, Replace (substitutions $1, ${name}, $$, $&, $`, $', $+, $_, or an
// evaluator) and Split (captured groups are included in the result, as .NET does).
//
// The syntax is ECMAScript as std::regex implements it, plus named groups (?<name>...).
// Lookbehind, atomic groups and inline options are not available. $ matches only at the
// end of the input (or a line end with Multiline), not before a final line break.
// An invalid pattern throws platform::Failure. Objects are immutable after construction
// and may be used from several threads at once.
//
// std::regex matches by recursion: a very long input against a pattern such as (a|b)*
// can exhaust the stack, so keep inputs of such patterns modest (a few thousand bytes).
class Regex {
public:
    explicit Regex(const std::string& pattern, RegexOptions options = RegexOptions::None);

    const std::string& pattern() const { return pattern_; }
    RegexOptions options() const { return options_; }
    int groupCount() const { return static_cast<int>(groupNames_.size()); }   // without group 0
    // The number of a named group, or -1.
    int GroupNumber(const std::string& name) const;

    bool IsMatch(const std::string& input) const;
    // The first match at or after `startAt` (anchors still see the text before it).
    RegexMatch Match(const std::string& input, int startAt = 0) const;
    std::vector<RegexMatch> Matches(const std::string& input) const;
    int Count(const std::string& input) const;

    // Replaces every match (count < 0) or the first `count` matches.
    std::string Replace(const std::string& input, const std::string& replacement, int count = -1) const;
    std::string Replace(const std::string& input, const std::function<std::string(const RegexMatch&)>& evaluator,
                        int count = -1) const;

    std::vector<std::string> Split(const std::string& input) const;

    // Static forms, compiling the pattern each call.
    static bool IsMatch(const std::string& input, const std::string& pattern,
                        RegexOptions options = RegexOptions::None);
    static RegexMatch Match(const std::string& input, const std::string& pattern,
                            RegexOptions options = RegexOptions::None);
    static std::vector<RegexMatch> Matches(const std::string& input, const std::string& pattern,
                                           RegexOptions options = RegexOptions::None);
    static std::string Replace(const std::string& input, const std::string& pattern, const std::string& replacement,
                               RegexOptions options = RegexOptions::None);
    static std::vector<std::string> Split(const std::string& input, const std::string& pattern,
                                          RegexOptions options = RegexOptions::None);
    // Escapes the characters that have a meaning in a pattern, so that the result matches
    // `text` literally.
    static std::string Escape(const std::string& text);

private:
    RegexMatch MakeMatch(const std::string& input, const std::smatch& m) const;
    template <class Fn>
    void ForEachMatch(const std::string& input, int limit, Fn&& fn) const;
    std::string Substitute(const std::string& input, const RegexMatch& m, const std::string& replacement) const;

    std::string pattern_;
    RegexOptions options_;
    std::vector<std::string> groupNames_;   // names of groups 1..n ("" when unnamed)
    std::vector<size_t> positional_;        // std::regex's index (minus one) of groups 1..n
    std::shared_ptr<const std::regex> regex_;
};

} // namespace platform

/*
 * Translates a .NET-style pattern into ECMAScript once, at construction, then searches with
 * std::regex and reports the results under .NET group numbers. PatternTranslator scans the pattern
 * twice: the first scan records the capture groups, and the second writes the new text, which
 * needs the complete numbering because unnamed groups further right change the number of a named
 * one. The constructor keeps the resulting names and positions as parallel lists, and MakeMatch
 * uses them to reorder a std::smatch. Matches, Count, Replace and Split share the ForEachMatch
 * loop, while Match does a single search from a chosen offset.
 */
#include "platform/text/regex.h"

#include <cctype>

#include "platform/log/debug.h"

namespace platform {

namespace {

// One capture group as std::regex will count it: its place in slots_ is its positional index from
// 0, one less than its ECMAScript group number.
struct CaptureSlot {
    std::string name;   // "" for a numbered group
};

// The cast is needed because the cctype functions are undefined for negative values, which a plain
// char can hold for bytes above 127.
bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Reads a group name that starts at `i` and ends with `close`; moves `i` past `close`.
std::string ReadName(const std::string& p, size_t& i, char close, const std::string& pattern) {
    size_t start = i;
    while (i < p.size() && p[i] != close) ++i;
    if (i >= p.size()) throw Failure("Invalid pattern '" + pattern + "': unterminated group name");
    std::string name = p.substr(start, i - start);
    ++i;
    // A digit cannot start a name, so (?<2>x) is rejected. Names therefore never collide with the
    // number texts that MakeMatch gives to unnamed groups.
    if (name.empty() || !IsNameStart(name[0]))
        throw Failure("Invalid pattern '" + pattern + "': bad group name '" + name + "'");
    for (char c : name)
        if (!IsNameChar(c)) throw Failure("Invalid pattern '" + pattern + "': bad group name '" + name + "'");
    return name;
}

// Rewrites the .NET-style parts of a pattern into ECMAScript:
//  - (?<name>...) becomes a plain group; .NET numbers named groups after all unnamed ones,
//    so the group numbers the caller sees are mapped onto std::regex's positional ones;
//  - \k<name> and numeric back-references \N follow that numbering;
//  - ExplicitCapture turns unnamed groups into (?: ), Singleline turns . into [\s\S].
class PatternTranslator {
public:
    PatternTranslator(const std::string& pattern, RegexOptions options) : p_(pattern), options_(options) {}

    // Call once, before reading ecma, NetNames or NetToPositional: the passes append to their
    // results and do not clear them first.
    void Run() {
        // Example: (?<y>\d+)-(\w) gives slot 0 for y and slot 1 for the unnamed group, so
        // netToPositional_ becomes {1, 0}: .NET group 1 is the second parenthesis and group 2 is
        // y.
        CollectSlots();
        // .NET order: unnamed groups left to right, then named ones left to right.
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].name.empty()) netToPositional_.push_back(i);
        for (size_t i = 0; i < slots_.size(); ++i)
            if (!slots_[i].name.empty()) netToPositional_.push_back(i);
        Emit();
    }

    std::string ecma;
    // Per .NET group number 1..n (index 0 is group 1): its name and positional index.
    std::vector<std::string> NetNames() const {
        // Follows the order of netToPositional_, so entry n of both lists describes the same
        // group.
        std::vector<std::string> out;
        for (size_t pos : netToPositional_) out.push_back(slots_[pos].name);
        return out;
    }
    std::vector<size_t> NetToPositional() const { return netToPositional_; }

private:
    bool Explicit() const { return HasOption(options_, RegexOptions::ExplicitCapture); }

    // First pass: the capture groups in the order of their opening parentheses.
    void CollectSlots() {
        // The rules for escapes, classes and groups must agree with those in Emit. If one scan
        // counted a parenthesis that the other wrote as non-capturing, back-references and
        // reported groups would point at the wrong positions.
        bool inClass = false;
        for (size_t i = 0; i < p_.size(); ++i) {
            char c = p_[i];
            if (c == '\\') {
                // Skips the escaped character, so \( opens no group and \] does not close a class.
                // A lone backslash at the end simply ends this scan; Emit rejects it.
                ++i;
                continue;
            }
            if (inClass) {
                if (c == ']') inClass = false;
                continue;
            }
            if (c == '[') {
                inClass = true;
                continue;
            }
            if (c != '(') continue;
            // Forms such as (?: and (?= take no slot because they do not capture in ECMAScript
            // either.
            if (i + 1 < p_.size() && p_[i + 1] == '?') {
                if (IsNamedGroupAt(i)) {
                    size_t j = i + 3;
                    std::string name = ReadName(p_, j, '>', p_);
                    for (auto& s : slots_)
                        if (s.name == name) throw Failure("Invalid pattern '" + p_ + "': duplicate group name '" + name + "'");
                    slots_.push_back({name});
                    // ReadName leaves j just past the '>', and the loop adds one. In (?<ab>x) the
                    // name starts at 3, j ends at 6, i becomes 5 and the scan resumes at the x.
                    i = j - 1;
                }
                continue;
            }
            if (!Explicit()) slots_.push_back({""});
        }
    }

    // The last two tests keep the lookbehind openers (?<= and (?<! from being read as names. The
    // length test comes first because it covers the read of p_[i + 3].
    bool IsNamedGroupAt(size_t i) const {
        return i + 3 < p_.size() && p_[i + 1] == '?' && p_[i + 2] == '<' && p_[i + 3] != '=' && p_[i + 3] != '!';
    }

    // Returns the 1-based .NET number that EmitBackReference expects. The name comes from ReadName
    // and is not empty, so it cannot match an unnamed slot.
    int NamedNet(const std::string& name) const {
        for (size_t n = 0; n < netToPositional_.size(); ++n)
            if (slots_[netToPositional_[n]].name == name) return static_cast<int>(n) + 1;
        return -1;
    }

    // The number must already be checked to lie between 1 and the group count, since it is used as
    // an index directly. With the mapping {1, 0}, number 1 reads position 1 and writes \2.
    void EmitBackReference(int netNumber) {
        // The source's digits were all consumed, so the next character is never a digit.
        size_t positional = netToPositional_[static_cast<size_t>(netNumber - 1)];
        ecma += "\\" + std::to_string(positional + 1);
    }

    void Emit() {
        bool inClass = false;
        for (size_t i = 0; i < p_.size(); ++i) {
            char c = p_[i];
            if (c == '\\') {
                if (i + 1 >= p_.size()) throw Failure("Invalid pattern '" + p_ + "': illegal \\ at end of pattern");
                char n = p_[i + 1];
                if (!inClass && n == 'k' && i + 2 < p_.size() && p_[i + 2] == '<') {
                    size_t j = i + 3;
                    std::string name = ReadName(p_, j, '>', p_);
                    int net = NamedNet(name);
                    if (net < 0) throw Failure("Invalid pattern '" + p_ + "': reference to undefined group name '" + name + "'");
                    EmitBackReference(net);
                    i = j - 1;
                    continue;
                }
                if (!inClass && n >= '1' && n <= '9') {
                    size_t j = i + 1;
                    int number = 0;
                    // The whole run of digits is one number: with a single group, \12 is an
                    // undefined reference, not \1 followed by a 2. Stopping once the value reaches
                    // 100000 keeps it below 1000000, so it cannot overflow an int.
                    while (j < p_.size() && std::isdigit(static_cast<unsigned char>(p_[j])) && number < 100000)
                        number = number * 10 + (p_[j++] - '0');
                    if (number < 1 || number > static_cast<int>(netToPositional_.size()))
                        throw Failure("Invalid pattern '" + p_ + "': reference to undefined group number " +
                                      std::to_string(number));
                    EmitBackReference(number);
                    i = j - 1;
                    continue;
                }
                // Copies the pair together so that the second character is not examined on its
                // own: \. stays a literal dot under Singleline.
                ecma += c;
                ecma += n;
                ++i;
                continue;
            }
            // Class text is copied unchanged, because a dot or parenthesis is a literal there:
            // [.(] must not be expanded or counted as a group.
            if (inClass) {
                if (c == ']') inClass = false;
                ecma += c;
                continue;
            }
            if (c == '[') {
                inClass = true;
                ecma += c;
                continue;
            }
            if (c == '(') {
                if (i + 1 < p_.size() && p_[i + 1] == '?') {
                    if (IsNamedGroupAt(i)) {
                        size_t j = i + 3;
                        // The first scan has already validated the name; this call only moves j
                        // past it. (?<y>a) is written as (a).
                        ReadName(p_, j, '>', p_);
                        ecma += '(';
                        i = j - 1;
                        continue;
                    }
                    // Writes only the parenthesis. Later turns copy the ? and the rest, so
                    // std::regex receives the form as written and decides whether it supports it.
                    ecma += c;
                    continue;
                }
                ecma += Explicit() ? "(?:" : "(";
                continue;
            }
            if (c == '.' && HasOption(options_, RegexOptions::Singleline)) {
                // The ECMAScript dot does not match line terminators; a class of whitespace plus
                // non-whitespace matches every character.
                ecma += "[\\s\\S]";
                continue;
            }
            ecma += c;
        }
    }

    const std::string& p_;
    RegexOptions options_;
    std::vector<CaptureSlot> slots_;
    std::vector<size_t> netToPositional_;
};

const RegexGroup& EmptyGroup() {
    // Group returns a reference even when it finds nothing, so the fallback needs static lifetime;
    // a local object would leave the caller with a dangling reference.
    static const RegexGroup empty;
    return empty;
}

} // namespace

// ---------------------------------------------------------------- RegexMatch

const RegexGroup& RegexMatch::Group(int number) const {
    // A failed match has no groups, so even number 0 takes this path.
    if (number < 0 || number >= static_cast<int>(groups.size())) return EmptyGroup();
    return groups[static_cast<size_t>(number)];
}

const RegexGroup& RegexMatch::Group(const std::string& name) const {
    // Unnamed groups carry their number as text, so Group("0") finds the whole match and
    // Group("1") finds group 1 if it is unnamed.
    for (auto& g : groups)
        if (g.name == name) return g;
    return EmptyGroup();
}

// ---------------------------------------------------------------- Regex

Regex::Regex(const std::string& pattern, RegexOptions options) : pattern_(pattern), options_(options) {
    // Bad names and undefined references throw from Run. Errors it does not look for, such as
    // unbalanced parentheses, surface when std::regex compiles the text below and leave as the
    // same Failure type.
    PatternTranslator translator(pattern, options);
    translator.Run();
    groupNames_ = translator.NetNames();
    positional_ = translator.NetToPositional();
    auto flags = std::regex::ECMAScript;
    if (HasOption(options, RegexOptions::IgnoreCase)) flags |= std::regex::icase;
    if (HasOption(options, RegexOptions::Multiline)) flags |= std::regex::multiline;
    if (HasOption(options, RegexOptions::Compiled)) flags |= std::regex::optimize;
    try {
        regex_ = std::make_shared<const std::regex>(translator.ecma, flags);
    } catch (const std::regex_error& e) {
        // Quotes the caller's pattern, not the translated text, which the caller has never seen.
        throw Failure("Invalid pattern '" + pattern + "': " + e.what());
    }
}

int Regex::GroupNumber(const std::string& name) const {
    for (size_t i = 0; i < groupNames_.size(); ++i)
        if (groupNames_[i] == name) return static_cast<int>(i) + 1;
    return -1;
}

// `m` must come from a search over this same `input`, since offsets are distances from
// input.begin(). For that reason a Match that starts at an offset still reports positions in the
// whole string.
RegexMatch Regex::MakeMatch(const std::string& input, const std::smatch& m) const {
    RegexMatch out;
    out.success = true;
    auto group = [&](size_t positional, std::string name) {
        RegexGroup g;
        g.name = std::move(name);
        const auto& sub = m[positional];
        // A group that took no part, such as (b) when a|(b) matches "a", keeps success false,
        // index and length 0 and an empty value.
        if (sub.matched) {
            g.success = true;
            g.index = static_cast<int>(sub.first - input.begin());
            g.length = static_cast<int>(sub.second - sub.first);
            g.value = sub.str();
        }
        return g;
    };
    out.groups.push_back(group(0, "0"));
    // positional_ leaves out the whole match, hence the + 1. With {1, 0}, group 1 is read from
    // m[2] and group 2 from m[1].
    for (size_t n = 0; n < positional_.size(); ++n) {
        const std::string& name = groupNames_[n];
        out.groups.push_back(group(positional_[n] + 1, name.empty() ? std::to_string(n + 1) : name));
    }
    out.value = out.groups[0].value;
    out.index = out.groups[0].index;
    out.length = out.groups[0].length;
    return out;
}

template <class Fn>
void Regex::ForEachMatch(const std::string& input, int limit, Fn&& fn) const {
    // The limit is tested only after fn has run, so without this line a limit of 0 would still
    // handle one match. A negative limit means no limit.
    if (limit == 0) return;
    int seen = 0;
    // The iterator steps forward after an empty match, so a pattern such as x* still terminates.
    // It points into `input`, which must not change while fn runs.
    for (std::sregex_iterator it(input.begin(), input.end(), *regex_), end; it != end; ++it) {
        fn(*it);
        if (limit > 0 && ++seen >= limit) break;
    }
}

bool Regex::IsMatch(const std::string& input) const { return std::regex_search(input, *regex_); }

RegexMatch Regex::Match(const std::string& input, int startAt) const {
    // A start equal to the length is allowed and can still give an empty match at the end.
    if (startAt < 0 || startAt > static_cast<int>(input.size()))
        throw Failure("Regex.Match: start " + std::to_string(startAt) + " is outside the input");
    std::smatch m;
    // match_prev_avail says that the character before the start may be read, so \b at offset 1 of
    // "ab" sees the a and finds no boundary. At offset 0 there is no such character, so the flag
    // must not be set.
    auto flags = startAt > 0 ? std::regex_constants::match_prev_avail : std::regex_constants::match_default;
    if (!std::regex_search(input.begin() + startAt, input.end(), m, *regex_, flags)) return RegexMatch{};
    return MakeMatch(input, m);
}

std::vector<RegexMatch> Regex::Matches(const std::string& input) const {
    std::vector<RegexMatch> out;
    ForEachMatch(input, -1, [&](const std::smatch& m) { out.push_back(MakeMatch(input, m)); });
    return out;
}

int Regex::Count(const std::string& input) const {
    int count = 0;
    ForEachMatch(input, -1, [&](const std::smatch&) { ++count; });
    return count;
}

std::string Regex::Substitute(const std::string& input, const RegexMatch& m, const std::string& r) const {
    std::string out;
    for (size_t i = 0; i < r.size(); ++i) {
        char c = r[i];
        if (c != '$' || i + 1 >= r.size()) {
            out += c;
            continue;
        }
        char n = r[i + 1];
        if (n == '$') {
            out += '$';
            ++i;
        } else if (n == '&') {
            out += m.value;
            ++i;
        } else if (n == '`') {
            out += input.substr(0, static_cast<size_t>(m.index));
            ++i;
        } else if (n == '\'') {
            out += input.substr(static_cast<size_t>(m.index + m.length));
            ++i;
        } else if (n == '_') {
            out += input;
            ++i;
        } else if (n == '+') {
            // Takes the last group in .NET order, which adds nothing if it did not take part.
            // Without capture groups this is group 0, the whole match; MakeMatch adds that one
            // first, so back() has an element.
            out += m.groups.back().value;
            ++i;
        } else if (n == '{') {
            size_t close = r.find('}', i + 2);
            if (close == std::string::npos) {
                // Without a closing brace only the $ is written here; the next turns copy the
                // brace and the text after it.
                out += c;
                continue;
            }
            std::string name = r.substr(i + 2, close - i - 2);
            int number = -1;
            // At most six digits reach stoi, which keeps the value within int. A longer digit
            // string goes to the name lookup, where it finds nothing because no name starts with a
            // digit.
            if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos && name.size() < 7)
                number = std::stoi(name);
            else
                number = GroupNumber(name);
            if (number < 0 || number > groupCount()) {
                out += c;   // not a group: the text stays as written
                continue;
            }
            out += m.Group(number).value;
            i = close;
        } else if (std::isdigit(static_cast<unsigned char>(n))) {
            // Takes all the digits, so $10 means group 10 and is not read as $1 followed by 0.
            // With fewer than ten groups it stays in the result as written.
            size_t j = i + 1;
            while (j < r.size() && std::isdigit(static_cast<unsigned char>(r[j]))) ++j;
            std::string digits = r.substr(i + 1, j - i - 1);
            int number = digits.size() < 7 ? std::stoi(digits) : -1;
            if (number < 0 || number > groupCount()) {
                out += c;
                continue;
            }
            out += m.Group(number).value;
            i = j - 1;
        } else {
            out += c;
        }
    }
    return out;
}

std::string Regex::Replace(const std::string& input, const std::string& replacement, int count) const {
    // The replacement text is interpreted anew for each match. `input` is passed along because $`,
    // $' and $_ reach beyond the match itself.
    return Replace(input, [&](const RegexMatch& m) { return Substitute(input, m, replacement); }, count);
}

std::string Regex::Replace(const std::string& input, const std::function<std::string(const RegexMatch&)>& evaluator,
                           int count) const {
    std::string out;
    size_t last = 0;
    // Each turn copies the gap since the previous match, then the replacement. Replacing \d with #
    // in "a1b2" copies "a" from 0 to 1 and "b" from 2 to 3, giving "a#b#".
    ForEachMatch(input, count, [&](const std::smatch& sm) {
        RegexMatch m = MakeMatch(input, sm);
        out.append(input, last, static_cast<size_t>(m.index) - last);
        out += evaluator(m);
        last = static_cast<size_t>(m.index + m.length);
    });
    // Adds the text after the last replaced match, which is the whole input when nothing matched
    // or count is 0.
    out.append(input, last, std::string::npos);
    return out;
}

std::vector<std::string> Regex::Split(const std::string& input) const {
    std::vector<std::string> out;
    size_t last = 0;
    ForEachMatch(input, -1, [&](const std::smatch& sm) {
        RegexMatch m = MakeMatch(input, sm);
        out.push_back(input.substr(last, static_cast<size_t>(m.index) - last));
        // Splitting "a1b" by (\d) gives "a", "1", "b". A group that took no part adds no element,
        // so the number of pieces can vary from match to match.
        for (size_t g = 1; g < m.groups.size(); ++g)
            if (m.groups[g].success) out.push_back(m.groups[g].value);
        last = static_cast<size_t>(m.index + m.length);
    });
    // Runs even when nothing is left: a match at the very end yields a final empty string, and
    // input without a match comes back as the single element.
    out.push_back(input.substr(last));
    return out;
}

bool Regex::IsMatch(const std::string& input, const std::string& pattern, RegexOptions options) {
    return Regex(pattern, options).IsMatch(input);
}
RegexMatch Regex::Match(const std::string& input, const std::string& pattern, RegexOptions options) {
    return Regex(pattern, options).Match(input);
}
std::vector<RegexMatch> Regex::Matches(const std::string& input, const std::string& pattern, RegexOptions options) {
    return Regex(pattern, options).Matches(input);
}
std::string Regex::Replace(const std::string& input, const std::string& pattern, const std::string& replacement,
                           RegexOptions options) {
    return Regex(pattern, options).Replace(input, replacement);
}
std::vector<std::string> Regex::Split(const std::string& input, const std::string& pattern, RegexOptions options) {
    return Regex(pattern, options).Split(input);
}

std::string Regex::Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\\': case '*': case '+': case '?': case '|': case '{': case '}': case '[': case ']':
            case '(': case ')': case '^': case '$': case '.': case '#': case ' ':
                out += '\\';
                out += c;
                break;
            // Writes a backslash and a letter, which the pattern syntax reads back as the control
            // character.
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\f': out += "\\f"; break;
            default: out += c;
        }
    }
    return out;
}

} // namespace platform

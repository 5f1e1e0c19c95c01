/*
 * Checks Regex against the .NET rules for matching, group numbering, replacing and splitting. Each
 * test builds its own Regex objects from pattern text and compares results with literal values, so
 * the tests share no state and can run in any order. Behaviour that varies by option or
 * substitution is listed in tables, with a loop that builds a fresh Regex for each row. Group
 * numbers run through most of it: back references, $n substitutions and captured separators depend
 * on the same numbering that Match reports.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/debug.h"
#include "platform/text/regex.h"

using namespace platform;

namespace {

struct MatchCase {
    const char* pattern;
    RegexOptions options;
    const char* input;
    bool expected;
};

TEST(Regex, IsMatchFollowsTheOptions) {
    // Multiline and Singleline are independent: the first lets ^ and $ match at line breaks, the
    // second lets a dot match \n. Rows pair the same pattern and input with and without the
    // option, so an option that is ignored fails one of the pair.
    const MatchCase cases[] = {
        {"abc", RegexOptions::None, "xxabcxx", true},
        {"ABC", RegexOptions::None, "abc", false},
        {"ABC", RegexOptions::IgnoreCase, "abc", true},
        {"^b", RegexOptions::None, "a\nb", false},
        {"^b", RegexOptions::Multiline, "a\nb", true},
        {"a$", RegexOptions::Multiline, "a\nb", true},
        {"a.b", RegexOptions::None, "a\nb", false},
        {"a.b", RegexOptions::Singleline, "a\nb", true},
        {"a[.]b", RegexOptions::Singleline, "a\nb", false},   // a dot inside a class stays a dot
        {"agggtaaa|tttaccct", RegexOptions::IgnoreCase, "xxTTTACCCTxx", true},
        {"\\d{3}-\\d{4}", RegexOptions::Compiled, "call 555-1234", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Regex(c.pattern, c.options).IsMatch(c.input), c.expected) << c.pattern << " on " << c.input;
}

TEST(Regex, MatchReportsGroupsInDotNetOrder) {
    // .NET numbers unnamed groups first, then named ones, whatever their position.
    Regex re("(?<key>\\w+)=(\\d+)(;)?");
    // Here (\d+) is 1, (;) is 2 and key is 3, although key stands leftmost. The whole match is
    // group 0 and is not counted.
    EXPECT_EQ(re.groupCount(), 3);
    EXPECT_EQ(re.GroupNumber("key"), 3);

    RegexMatch m = re.Match("set width=640 now");
    ASSERT_TRUE(m.success);
    EXPECT_EQ(m.value, "width=640");
    EXPECT_EQ(m.index, 4);
    EXPECT_EQ(m.length, 9);
    // Group 0 plus the three captures; an optional group that took no part still keeps its slot.
    ASSERT_EQ(m.groups.size(), 4u);
    EXPECT_EQ(m.Group(1).value, "640");
    // Group offsets count from the start of the input, not of the match: 4 for "set ", then 6 for
    // "width=".
    EXPECT_EQ(m.Group(1).index, 10);
    EXPECT_FALSE(m.Group(2).success);   // the optional ; did not take part
    EXPECT_EQ(m.Group(3).value, "width");
    EXPECT_EQ(m.Group("key").value, "width");
    EXPECT_EQ(m.Group("key").index, 4);
    // Asking for an unknown name or number gives an unsuccessful group instead of throwing.
    EXPECT_FALSE(m.Group("missing").success);
    EXPECT_FALSE(m.Group(9).success);

    EXPECT_FALSE(re.Match("nothing here").success);
    EXPECT_TRUE(re.Match("nothing here").groups.empty());
}

TEST(Regex, MatchFromAStartKeepsTheTextBefore) {
    Regex word("\\bcat");
    EXPECT_EQ(word.Match("cat concat cat", 1).index, 11);   // "concat" has no boundary before its "cat"
    EXPECT_EQ(Regex("^a").Match("aaa", 1).success, false);  // ^ is the start of the input only
    // The input has length 3, so a start of 4 lies beyond its end and throws.
    EXPECT_THROW(word.Match("cat", 4), Failure);
}

TEST(Regex, BackReferencesByNumberAndName) {
    EXPECT_TRUE(Regex("(\\w)\\1").IsMatch("book"));
    EXPECT_FALSE(Regex("(\\w)\\1").IsMatch("bok"));
    // \k<name> and \N after a named group both follow the .NET numbering.
    Regex named("(?<c>[a-z])(x)\\k<c>\\1");
    // c takes "a" and group 1 takes "x", so the rest must read "ax". Numbering by position would
    // make \1 the "a" and swap this result with the next.
    EXPECT_TRUE(named.IsMatch("axax"));
    EXPECT_FALSE(named.IsMatch("axaa"));
    // Unnamed groups are numbered before named ones: \1 is (x) here, wherever it stands.
    EXPECT_TRUE(Regex("(?<c>[a-z])(x)\\1").IsMatch("axx"));
}

TEST(Regex, MatchesAndCountWalkTheWholeInput) {
    // The variant count of the well-known DNA benchmark.
    const std::string dna = "agggtaaaxxtttaccctxxAGGGTAAAxxagggtaaa";
    Regex variant("agggtaaa|tttaccct", RegexOptions::IgnoreCase);
    EXPECT_EQ(variant.Count(dna), 4);
    auto all = variant.Matches(dna);
    // Fatal on a wrong size, because the next lines index into the vector.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[1].value, "tttaccct");
    EXPECT_EQ(all[1].index, 10);

    // Empty matches advance, as in .NET: "a*" on "baaa" matches "", "aaa", "".
    auto empties = Regex("a*").Matches("baaa");
    // After the empty match at 0 the search has to step forward, or it would find the same one
    // forever. It then takes "aaa" from 1 to 4 and ends with an empty match at the end of the
    // input.
    ASSERT_EQ(empties.size(), 3u);
    EXPECT_EQ(empties[0].length, 0);
    EXPECT_EQ(empties[1].value, "aaa");
    EXPECT_EQ(empties[2].index, 4);
}

struct ReplaceCase {
    const char* pattern;
    const char* input;
    const char* replacement;
    const char* expected;
};

TEST(Regex, ReplaceUnderstandsDotNetSubstitutions) {
    // In the "$_" row the whole input replaces the b, so "abc" becomes a + abc + c. The last row
    // finds "tHaN" and "tHat" back to back, while the final "tHa" lacks a fourth character and
    // stays.
    const ReplaceCase cases[] = {
        {"(\\w+) (\\w+)", "hello world", "$2 $1", "world hello"},
        {"(?<first>\\w+) (?<second>\\w+)", "hello world", "${second}-${first}", "world-hello"},
        {"o", "foo", "[$&]", "f[o][o]"},
        {"o", "foo", "[$0]", "f[o][o]"},
        {"b", "abc", "<$`|$'>", "a<a|c>c"},
        {"b", "abc", "$_", "aabcc"},
        {"(a)(b)?", "a", "[$+]", "[]"},          // the last group, even when it did not match
        {"x", "axb", "$$", "a$b"},
        {"(x)", "axb", "$2", "a$2b"},            // no group 2: the text stays
        {"(x)", "axb", "${nope}", "a${nope}b"},
        {"(x)", "axb", "${1}0", "ax0b"},
        {"(x)", "axb", "$10", "a$10b"},          // .NET reads every digit: group 10 does not exist
        {"(x)", "axb", "cost $", "acost $b"},
        {"tHa[Nt]", "tHaNtHat tHa", "<4>", "<4><4> tHa"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Regex(c.pattern).Replace(c.input, c.replacement), c.expected) << c.pattern << " / " << c.replacement;
}

TEST(Regex, ReplaceWithCountAndEvaluator) {
    Regex digits("\\d+");
    EXPECT_EQ(digits.Replace("1 22 333", "#", 2), "# # 333");
    // A count of 0 means no replacements, not unlimited ones.
    EXPECT_EQ(digits.Replace("1 22 333", "#", 0), "1 22 333");
    EXPECT_EQ(digits.Replace("1 22 333", [](const RegexMatch& m) { return std::to_string(m.length); }), "1 2 3");
    EXPECT_EQ(Regex::Replace("a-b-c", "-", "+"), "a+b+c");
}

TEST(Regex, SplitIncludesCapturedSeparators) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Regex(",\\s*").Split("a, b,c"), (V{"a", "b", "c"}));
    EXPECT_EQ(Regex("(-)").Split("a-b"), (V{"a", "-", "b"}));
    // Without a match the whole input comes back as the single piece.
    EXPECT_EQ(Regex("x").Split("abc"), (V{"abc"}));
    EXPECT_EQ(Regex(",").Split(",a,"), (V{"", "a", ""}));
    // The empty pattern matches at 0, 1 and 2, which leaves an empty piece at both ends.
    EXPECT_EQ(Regex("").Split("ab"), (V{"", "a", "b", ""}));
    // Group 1 is skipped entirely here rather than added as an empty string.
    EXPECT_EQ(Regex("(a)|(b)").Split("1b2"), (V{"1", "b", "2"}));   // only groups that took part
}

TEST(Regex, ExplicitCaptureKeepsOnlyNamedGroups) {
    Regex re("(a)(?<n>b)", RegexOptions::ExplicitCapture);
    // With ExplicitCapture the plain (a) only groups, so n moves up to number 1.
    EXPECT_EQ(re.groupCount(), 1);
    RegexMatch m = re.Match("ab");
    ASSERT_EQ(m.groups.size(), 2u);
    EXPECT_EQ(m.Group(1).value, "b");
    EXPECT_EQ(m.Group("n").value, "b");
}

TEST(Regex, InvalidPatternsFailWithTheirText) {
    // Refusal is expected while constructing, before any matching. Repeated group names and
    // lookbehind are valid in .NET, yet they belong to this list.
    const char* bad[] = {"(", "[a", "a{2,1}", "(?<1x>a)", "(?<n>a)(?<n>b)", "\\k<none>", "(a)\\2", "abc\\",
                         "(?<=a)b"};
    for (const char* p : bad) {
        try {
            Regex re(p);
            // Non-fatal, so the remaining patterns are still tried.
            ADD_FAILURE() << "accepted " << p;
        } catch (const Failure& f) {
            // The message has to quote the pattern in single quotes, such as '[a'.
            EXPECT_NE(std::string(f.what()).find(std::string("'") + p + "'"), std::string::npos) << f.what();
        }
    }
}

TEST(Regex, EscapeMatchesTheTextLiterally) {
    const std::string text = "a.b*c+(d)[e]{f}^$|?\\ #\t\n";
    std::string escaped = Regex::Escape(text);
    RegexMatch m = Regex(escaped).Match("<<" + text + ">>");
    ASSERT_TRUE(m.success) << escaped;
    EXPECT_EQ(m.value, text);
    // Unescaped, "a.c" would match "abc"; this catches an Escape that leaves the dot alone, which
    // the match above would miss because a dot also matches itself.
    EXPECT_FALSE(Regex(Regex::Escape("a.c")).IsMatch("abc"));
}

} // namespace

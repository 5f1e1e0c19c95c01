/*
 * Turns JSON text into a flat table of nodes, with a loop and an explicit stack of open containers
 * in place of recursion. The constructor runs the whole parse, so a malformed text throws and no
 * half-read document exists. Each value becomes a node that is linked to its container through
 * first-child and next-sibling indexes, while names and string values are kept as string ids.
 * Strings without escapes remain views into the caller's text, so that text must outlive the
 * document.
 */
#include "core/saved_data/zorva_json_document.h"

#include "core/saved_data/zorva_text_format.h"

namespace game::zorva {

namespace {

// The inline SkipBlanks in the header tests the same six characters before it calls the slower
// routine; change both together, or a blank known only here would never be skipped.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// A number token runs to the next separator.
bool EndsNumber(char c) { return IsBlank(c) || c == ',' || c == ']' || c == '}' || c == ':' || c == '/'; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

JsonDocument::JsonDocument(std::string_view text) : text_(text) {
    if (text_.size() > kMaxTextLength)
        throw JsonParseFailure("JSON text is too long (" + std::to_string(text_.size()) + " bytes, at most " +
                               std::to_string(kMaxTextLength) + ")");
    // A guess of one node per ten bytes, so 1000 bytes reserve 104 nodes; denser text just makes
    // the vector grow.
    nodes_.reserve(text_.size() / 10 + 4);
    Parse();
}

void JsonDocument::FailAt(std::size_t offset, const std::string& reason) const {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset && i < text_.size(); ++i) {
        if (text_[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    throw JsonParseFailure("JSON text: " + reason + " at line " + std::to_string(line) + ", column " +
                           std::to_string(column));
}

void JsonDocument::Fail(const std::string& reason) const { FailAt(pos_, reason); }

// Stops at the first character that is neither blank nor the start of a comment. A lone slash is
// left in place for the caller to reject, and an unclosed block comment runs to the end of the
// text.
void JsonDocument::SkipBlanksAndComments() {
    const std::size_t size = text_.size();
    while (pos_ < size) {
        const char c = text_[pos_];
        if (IsBlank(c)) {
            ++pos_;
        } else if (c == '/' && pos_ + 1 < size && text_[pos_ + 1] == '/') {
            const std::size_t end = text_.find('\n', pos_ + 2);
            pos_ = end == std::string_view::npos ? size : end + 1;
        } else if (c == '/' && pos_ + 1 < size && text_[pos_ + 1] == '*') {
            const std::size_t end = text_.find("*/", pos_ + 2);
            pos_ = end == std::string_view::npos ? size : end + 2;
        } else {
            return;
        }
    }
}

std::uint32_t JsonDocument::AddNode(NodeKind kind) {
    // Keeps each index below kNone, which the links use to mean no node.
    if (nodes_.size() >= Node::kNone - 1) Fail("too many values");
    nodes_.emplace_back();
    nodes_.back().kind = kind;
    return static_cast<std::uint32_t>(nodes_.size() - 1);
}

// Appends the child to the innermost open container. The remembered last child makes this a
// constant-time step, however long the container is.
void JsonDocument::Attach(std::uint32_t child) {
    if (open_.empty()) return;  // the root
    Open& open = open_.back();
    Node& parent = nodes_[open.node];
    if (open.last == Node::kNone) parent.children.first = child;
    else nodes_[open.last].next = child;
    open.last = child;
    ++parent.children.count;
    // The name read just before this value. A container takes its name here before its own members
    // overwrite pendingKey_.
    if (parent.kind == NodeKind::Object) nodes_[child].key = pendingKey_;
}

// Expects pos_ on the opening quote, leaves it after the closing one and returns the new string
// id. A string without a backslash is stored as a view of the text; the first backslash switches
// to building a decoded copy.
std::uint32_t JsonDocument::ParseString() {
    const std::size_t size = text_.size();
    const std::size_t start = ++pos_;  // past the opening quote
    std::size_t i = start;
    while (i < size && text_[i] != '"' && text_[i] != '\\') ++i;
    // Reported at the opening quote, since the end of the text says little about which string was
    // left open.
    if (i >= size) FailAt(start - 1, "unterminated string");
    if (strings_.size() >= Node::kNone - 1) Fail("too many strings");
    if (text_[i] == '"') {
        pos_ = i + 1;
        strings_.push_back(text_.substr(start, i - start));
        return static_cast<std::uint32_t>(strings_.size() - 1);
    }
    std::string decoded(text_.substr(start, i - start));
    while (true) {
        if (i >= size) FailAt(start - 1, "unterminated string");
        const char c = text_[i];
        if (c == '"') {
            ++i;
            break;
        }
        if (c != '\\') {
            decoded += c;
            ++i;
            continue;
        }
        if (i + 1 >= size) FailAt(start - 1, "unterminated string");
        const char e = text_[i + 1];
        i += 2;
        switch (e) {
            case '"': decoded += '"'; break;
            case '\\': decoded += '\\'; break;
            case '/': decoded += '/'; break;
            case 'a': decoded += '\a'; break;
            case 'b': decoded += '\b'; break;
            case 'f': decoded += '\f'; break;
            case 'n': decoded += '\n'; break;
            case 'r': decoded += '\r'; break;
            case 't': decoded += '\t'; break;
            case '0': decoded += '\0'; break;
            case 'u': {
                auto readUnit = [&](std::size_t at) -> int {
                    if (at + 4 > size) return -1;
                    int unit = 0;
                    for (std::size_t k = 0; k < 4; ++k) {
                        const int h = HexValue(text_[at + k]);
                        if (h < 0) return -1;
                        unit = unit * 16 + h;
                    }
                    return unit;
                };
                const int unit = readUnit(i);
                if (unit < 0) FailAt(i - 2, "bad \\u escape");
                i += 4;
                std::uint32_t cp = static_cast<std::uint32_t>(unit);
                // A high surrogate is joined only with a low one that follows directly. If the
                // next escape is something else, i stays before it and the next pass decodes it by
                // itself.
                if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < size && text_[i] == '\\' && text_[i + 1] == 'u') {
                    const int low = readUnit(i + 2);
                    if (low >= 0xDC00 && low <= 0xDFFF) {
                        // For D83D and DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<std::uint32_t>(low) - 0xDC00);
                        i += 6;
                    }
                }
                AppendUtf8(decoded, cp);  // a lone surrogate is kept as its own 3-byte sequence
                break;
            }
            // i has already moved past the escape, so i - 2 is its backslash.
            default: FailAt(i - 2, std::string("unknown escape \\") + e);
        }
    }
    pos_ = i;
    decoded_.push_back(std::move(decoded));
    // The view points into the stored string. A deque does not move its elements when it grows at
    // the end; a vector would, and short strings keep their characters inside the object, leaving
    // earlier views dangling.
    strings_.push_back(decoded_.back());
    return static_cast<std::uint32_t>(strings_.size() - 1);
}

void JsonDocument::ParseNumber(Node& target) {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !EndsNumber(text_[pos_])) ++pos_;
    const std::string_view token = text_.substr(start, pos_ - start);
    // These words contain no '.', 'e' or 'E', so the scan below would take them for integers.
    bool floating = token == "NaN" || token == "Infinity" || token == "-Infinity" || token == "+Infinity";
    for (char c : token)
        if (c == '.' || c == 'e' || c == 'E') floating = true;
    if (floating) {
        const std::optional<double> value = ParseDouble(token);
        if (!value) FailAt(start, "bad number '" + std::string(token) + "'");
        target.kind = NodeKind::Floating;
        target.floating = *value;
        return;
    }
    // Signed is tried before unsigned, so Unsigned is left for values the signed parse refuses. An
    // integer that neither accepts is an error and does not fall back to a double.
    if (const std::optional<std::int64_t> value = ParseInt64(token)) {
        target.kind = NodeKind::Integer;
        target.integer = *value;
        return;
    }
    if (const std::optional<std::uint64_t> value = ParseUInt64(token)) {
        target.kind = NodeKind::Unsigned;
        target.unsigned_ = *value;
        return;
    }
    FailAt(start, "bad number '" + std::string(token) + "'");
}

// Checks only the word's own letters; in "truex" the x is rejected by the caller's next step.
void JsonDocument::ParseWord(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) Fail("unknown word");
    pos_ += word.size();
}

// Each pass handles a comma, a closing bracket or one value. For "[1,2]" the array opens in state
// 0, 1 moves it to state 1, the comma to 2, the second value back to 1, and the bracket pops it. A
// scalar root ends the loop after one pass.
void JsonDocument::Parse() {
    SkipBlanks();
    if (pos_ >= text_.size()) throw JsonParseFailure("JSON text is empty");
    const std::size_t size = text_.size();
    bool first = true;
    while (first || !open_.empty()) {
        if (!first) {
            SkipBlanks();
            if (pos_ >= size) Fail("unexpected end of text");
            Open& top = open_.back();
            const bool object = nodes_[top.node].kind == NodeKind::Object;
            const char close = object ? '}' : ']';
            const char c = text_[pos_];
            if (top.state == 1) {
                if (c == ',') {
                    top.state = 2;
                    ++pos_;
                    continue;
                }
                if (c != close) Fail(object ? "expected ',' or '}'" : "expected ',' or ']'");
                ++pos_;
                open_.pop_back();
                continue;
            }
            // Closing without a preceding element is accepted only in state 0, so "[]" is read but
            // "[1,]" fails.
            if (top.state == 0 && c == close) {
                ++pos_;
                open_.pop_back();
                continue;
            }
            if (object) {
                if (c != '"') Fail("expected a member name");
                pendingKey_ = ParseString();
                SkipBlanks();
                if (pos_ >= size || text_[pos_] != ':') Fail("expected ':'");
                ++pos_;
                SkipBlanks();
            }
            // Must be set before the value is read: opening a nested container pushes onto open_,
            // which may move its entries and leave top dangling.
            top.state = 1;
        }
        first = false;
        // One value.
        if (pos_ >= size) Fail("unexpected end of text");
        const char c = text_[pos_];
        switch (c) {
            case '{':
            case '[': {
                const std::uint32_t index = AddNode(c == '{' ? NodeKind::Object : NodeKind::Array);
                // Node's constructor zeroes the integer in the union, and 0 is the root's index,
                // so an empty container needs kNone set here.
                nodes_[index].children.first = Node::kNone;
                nodes_[index].children.count = 0;
                // Attached before it is pushed; the other way round it would become its own child.
                Attach(index);
                ++pos_;
                open_.push_back({index, Node::kNone, 0});
                break;
            }
            case '"': {
                const std::uint32_t index = AddNode(NodeKind::String);
                const std::uint32_t id = ParseString();
                nodes_[index].string = id;
                Attach(index);
                break;
            }
            case 't':
            case 'f': {
                ParseWord(c == 't' ? "true" : "false");
                const std::uint32_t index = AddNode(NodeKind::Boolean);
                nodes_[index].boolean = c == 't';
                Attach(index);
                break;
            }
            case 'n': {
                ParseWord("null");
                Attach(AddNode(NodeKind::Null));
                break;
            }
            default: {
                if (!(c == '-' || c == '+' || c == '.' || c == 'N' || c == 'I' || (c >= '0' && c <= '9')))
                    Fail(std::string("unexpected character '") + c + "'");
                const std::uint32_t index = AddNode(NodeKind::Integer);
                // The reference stays valid because ParseNumber adds no nodes. It also replaces
                // the provisional Integer kind when the token is floating or unsigned.
                ParseNumber(nodes_[index]);
                Attach(index);
                break;
            }
        }
    }
    SkipBlanks();
    if (pos_ < size) Fail("unexpected text after the value");
}

// Walks the members in order without stopping at a match, so for {"a":1,"a":2} it returns the node
// holding 2.
std::uint32_t JsonDocument::Member(std::uint32_t object, std::string_view name) const {
    const Node& n = nodes_[object];
    // Other kinds keep different data in the union, so children must not be read from them.
    if (n.kind != NodeKind::Object) return Node::kNone;
    std::uint32_t found = Node::kNone;
    for (std::uint32_t child = n.children.first; child != Node::kNone; child = nodes_[child].next)
        if (strings_[nodes_[child].key] == name) found = child;
    return found;
}

} // namespace game::zorva

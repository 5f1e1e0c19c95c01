#pragma once
// A parsed JSON text as a flat table of nodes, read without recursion so that any nesting depth
// is safe. The parser is tolerant in the ways the saved-value text form needs: comments ("//" to
// the end of the line, "/*" to "*/") wherever white space may stand, the words Infinity,
// -Infinity and NaN, a leading "+" on numbers, the escapes \a \0 \/ besides JSON's own, and raw
// control characters inside strings.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"

namespace game {

// A text that is not one readable JSON value (empty, truncated, malformed, too long).
class JsonParseFailure : public Failure {
public:
    using Failure::Failure;
};

namespace zorva {

enum class NodeKind : std::uint8_t { Null, Boolean, Integer, Unsigned, Floating, String, Array, Object };

struct Node {
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    NodeKind kind = NodeKind::Null;
    bool boolean = false;
    std::uint32_t next = kNone;  // the next element or member of the same container
    std::uint32_t key = kNone;   // member name (a string id) when the node is a member of an object
    union {
        std::int64_t integer;    // Integer
        std::uint64_t unsigned_; // Unsigned: integers above the signed 64-bit range
        double floating;         // Floating
        std::uint32_t string;    // String: a string id
        struct {
            std::uint32_t first; // first child, kNone when empty
            std::uint32_t count;
        } children;              // Array, Object
    };
    Node() : integer(0) {}
};

class JsonDocument {
public:
    // Parses text; fails (JsonParseFailure) with the place and the reason.
    explicit JsonDocument(std::string_view text);
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    static constexpr std::size_t kMaxTextLength = std::size_t(64) << 20;

    std::uint32_t root() const { return 0; }
    const Node& node(std::uint32_t index) const { return nodes_[index]; }
    std::size_t nodeCount() const { return nodes_.size(); }
    // The text of a string id (decoded: escapes resolved).
    std::string_view str(std::uint32_t id) const { return strings_[id]; }
    std::string_view keyOf(const Node& n) const { return n.key == Node::kNone ? std::string_view() : strings_[n.key]; }

    // The member of an object node with this name (the last one when repeated), or kNone.
    std::uint32_t Member(std::uint32_t object, std::string_view name) const;

private:
    void Parse();
    std::uint32_t AddNode(NodeKind kind);
    void Attach(std::uint32_t child);
    std::uint32_t ParseString();
    void ParseNumber(Node& target);
    void ParseWord(std::string_view word);
    void SkipBlanks() {
        // Compact text has no blanks: most calls stop at once.
        if (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v' && c != '/') return;
        }
        SkipBlanksAndComments();
    }
    void SkipBlanksAndComments();
    [[noreturn]] void Fail(const std::string& reason) const;
    [[noreturn]] void FailAt(std::size_t offset, const std::string& reason) const;

    struct Open {
        std::uint32_t node;
        std::uint32_t last;
        int state;  // 0 just opened, 1 after an element, 2 after a comma
    };

    std::string_view text_;
    std::size_t pos_ = 0;
    std::vector<Node> nodes_;
    std::vector<std::string_view> strings_;
    std::deque<std::string> decoded_;
    std::vector<Open> open_;
    std::uint32_t pendingKey_ = Node::kNone;
};

} // namespace zorva
} // namespace game

/*
 * Builds audio clips from metadata alone (length, rate, channels) and serves them by path from a
 * JSON catalogue. The catalogue is parsed lazily on first use into a sorted map of entries; clips
 * are created from these on demand and then shared per path. Registered entries live in the same
 * map and replace catalogue ones. Resource loads of audio clips are forwarded here, so they look
 * up the catalogue instead of probing for sound files.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <stdexcept>

#include "platform/app/file.h"
#include "platform/log/debug.h"
#include "platform/render/media_module.h"

namespace platform {

// Out-of-range values are clamped, not refused: a negative length becomes 0, and channels and
// frequency are at least 1, so later divisions by them cannot hit zero. The unnamed flag has no
// effect.
std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, int lengthSamples, int channels, int frequency,
                                             bool) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples_ = std::max(0, lengthSamples);
    clip->channels_ = std::max(1, channels);
    clip->frequency_ = std::max(1, frequency);
    return clip;
}

// The length counts samples per channel: 2.5 seconds at 44100 Hz is 110250, whatever the channel
// count. The product is computed in double because float holds whole numbers exactly only up to
// 2^24, about 380 seconds at that rate. Frequency is clamped as in Create so that both agree.
std::shared_ptr<AudioClip> AudioClip::FromLength(const std::string& name, float seconds, int frequency, int channels) {
    const double samples = std::nearbyint(static_cast<double>(std::max(0.0f, seconds)) * std::max(1, frequency));
    return Create(name, static_cast<int>(samples), channels, frequency);
}

namespace detail {
// Gives a finished clip its catalogue path, which Create and FromLength do not take.
struct AudioClipAccess {
    static void SetPath(AudioClip& clip, const std::string& path) { clip.path_ = path; }
};
} // namespace detail

namespace {

// The catalogue is a small JSON document; this reader understands the whole JSON grammar
// but keeps only what the catalogue needs (objects, arrays, strings, numbers).
struct JsonValue {
    // Tells which of the fields below is meaningful; the others keep their defaults. Check it
    // before using a value, since a string also has number 0.
    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    double number = 0.0;
    bool boolean = false;
    std::string text;
    std::vector<JsonValue> items;
    // Names and values side by side: a pair holding the type itself needs it complete.
    std::vector<std::string> memberNames;
    // Parallel to memberNames: index i in both belongs to the same member, so they must grow
    // together.
    std::vector<JsonValue> memberValues;

    // The first of duplicate names wins. On anything but an object the name list is empty, so the
    // result is nullptr and callers need no kind check first. The pointer refers into this value
    // and must not outlive it.
    const JsonValue* Member(const std::string& key) const {
        for (size_t i = 0; i < memberNames.size(); ++i)
            if (memberNames[i] == key) return &memberValues[i];
        return nullptr;
    }
};

// Recursive descent over one shared position: Value calls itself for nested items, and each helper
// leaves the position just after what it consumed. Errors throw with the offset, so a reader is
// finished after a failure. The text is held by reference and must outlive the reader.
class JsonReader {
public:
    explicit JsonReader(const std::string& text) : s_(text) {}

    JsonValue Document() {
        JsonValue v = Value();
        Skip();
        if (i_ != s_.size()) Fail("text after the document");
        return v;
    }

private:
    [[noreturn]] void Fail(const std::string& what) {
        throw std::runtime_error(what + " at offset " + std::to_string(i_));
    }
    void Skip() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
    }
    // Skips whitespace even when the character does not match, but consumes the character only on
    // a match, so callers can use it to test for optional punctuation.
    bool Eat(char c) {
        Skip();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    void Expect(char c) {
        if (!Eat(c)) Fail(std::string("expected '") + c + "'");
    }
    JsonValue Value() {
        // Bounds the recursion so that a deeply nested document throws instead of exhausting the
        // stack. Scalars count too: a number inside 63 arrays is accepted, inside 64 it fails.
        if (++depth_ > 64) Fail("nesting too deep");
        Skip();
        if (i_ >= s_.size()) Fail("unexpected end");
        JsonValue v;
        const char c = s_[i_];
        if (c == '{') {
            ++i_;
            v.kind = JsonValue::Kind::Object;
            if (!Eat('}')) {
                do {
                    Skip();
                    // After a comma another name is required, so {"a":1,} fails here. In arrays
                    // the trailing comma fails in Number, which finds no digits at the bracket.
                    std::string key = String();
                    Expect(':');
                    v.memberNames.push_back(std::move(key));
                    v.memberValues.push_back(Value());
                } while (Eat(','));
                Expect('}');
            }
        } else if (c == '[') {
            ++i_;
            v.kind = JsonValue::Kind::Array;
            if (!Eat(']')) {
                do v.items.push_back(Value());
                while (Eat(','));
                Expect(']');
            }
        } else if (c == '"') {
            v.kind = JsonValue::Kind::String;
            v.text = String();
        } else if (Word("true")) {
            v.kind = JsonValue::Kind::Bool;
            v.boolean = true;
        } else if (Word("false")) {
            v.kind = JsonValue::Kind::Bool;
        } else if (Word("null")) {
        } else {
            v.kind = JsonValue::Kind::Number;
            v.number = Number();
        }
        --depth_;
        return v;
    }
    // Matches a prefix only: for "truex" it consumes "true" and the leftover "x" fails in
    // whichever caller comes next.
    bool Word(const char* w) {
        const std::string word(w);
        if (s_.compare(i_, word.size(), word) == 0) {
            i_ += word.size();
            return true;
        }
        return false;
    }
    // Gathers every character a number may contain, then requires strtod to consume them all:
    // "1.5e3" gives 1500, while "1-2" stops after the 1 and is rejected. It is also the last
    // resort of Value, so any stray character ends up here as an error.
    double Number() {
        const size_t start = i_;
        while (i_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[i_])) || s_[i_] == '-' ||
                                  s_[i_] == '+' || s_[i_] == '.' || s_[i_] == 'e' || s_[i_] == 'E'))
            ++i_;
        if (start == i_) Fail("unexpected character");
        const std::string token = s_.substr(start, i_ - start);
        char* end = nullptr;
        const double d = std::strtod(token.c_str(), &end);
        if (end != token.c_str() + token.size()) Fail("bad number");
        return d;
    }
    // Expects the position on the opening quote and does no skipping itself. Unescaped bytes are
    // copied as they are, so UTF-8 text passes through unchanged.
    std::string String() {
        if (i_ >= s_.size() || s_[i_] != '"') Fail("expected a string");
        ++i_;
        std::string out;
        while (true) {
            if (i_ >= s_.size()) Fail("unterminated string");
            const char c = s_[i_++];
            if (c == '"') break;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i_ >= s_.size()) Fail("unterminated string");
            const char e = s_[i_++];
            switch (e) {
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'u': {
                    if (i_ + 4 > s_.size()) Fail("bad escape");
                    const unsigned code = static_cast<unsigned>(std::stoul(s_.substr(i_, 4), nullptr, 16));
                    i_ += 4;
                    // Catalogue paths are ASCII; anything else is kept as UTF-8 of the BMP code.
                    if (code < 0x80) {
                        out += static_cast<char>(code);
                    } else if (code < 0x800) {
                        out += static_cast<char>(0xC0 | (code >> 6));
                        out += static_cast<char>(0x80 | (code & 0x3F));
                    } else {
                        out += static_cast<char>(0xE0 | (code >> 12));
                        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                        out += static_cast<char>(0x80 | (code & 0x3F));
                    }
                    break;
                }
                // Covers the escaped quote, backslash and slash, which stand for themselves.
                default: out += e; break;
            }
        }
        return out;
    }

    const std::string& s_;
    size_t i_ = 0;
    int depth_ = 0;
};

// The defaults apply when the catalogue leaves out the rate or channels, or gives an unusable
// value.
struct Entry {
    float length = 0.0f;
    int frequency = 44100;
    int channels = 2;
};

struct CatalogueState {
    bool read = false;
    std::map<std::string, Entry> entries;                        // by path, sorted
    std::map<std::string, std::shared_ptr<AudioClip>> loaded;    // shared per path
};

CatalogueState& State() {
    static CatalogueState* state = new CatalogueState();   // outlives static destruction
    return *state;
}

// Applied to stored keys and to lookups alike, so "Music/Intro/" and "Music/Intro" name the same
// clip. A path of slashes only becomes empty.
std::string Trimmed(std::string path) {
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

void ReadCatalogue() {
    auto& state = State();
    if (state.read) return;
    // Set before the attempt, so a missing or broken catalogue is tried and reported once, not on
    // each lookup, until Reset.
    state.read = true;
    auto file = Resources::Resolve("catalogues/audio", {".json"});
    // Having no catalogue is normal and silent; registered entries still work.
    if (!file) return;
    auto text = File::TryReadAllText(file->string());
    if (!text) {
        Debug::LogWarning("AudioCatalogue: cannot read '" + file->string() + "'");
        return;
    }
    try {
        // The whole document is parsed before any entry is stored, so a syntax error leaves no
        // partial catalogue behind.
        JsonValue doc = JsonReader(*text).Document();
        const JsonValue* clips = doc.Member("clips");
        if (!clips || clips->kind != JsonValue::Kind::Array) throw std::runtime_error("no \"clips\" array");
        for (const JsonValue& item : clips->items) {
            const JsonValue* path = item.Member("path");
            const JsonValue* length = item.Member("length");
            // The null checks must precede the kind checks. One bad entry is skipped without
            // losing the rest.
            if (!path || path->kind != JsonValue::Kind::String || !length ||
                length->kind != JsonValue::Kind::Number || length->number < 0.0) {
                Debug::LogWarning("AudioCatalogue: skipped an entry without a path and a length");
                continue;
            }
            Entry e;
            e.length = static_cast<float>(length->number);
            if (auto* f = item.Member("frequency"); f && f->kind == JsonValue::Kind::Number && f->number >= 1.0)
                e.frequency = static_cast<int>(f->number);
            if (auto* c = item.Member("channels"); c && c->kind == JsonValue::Kind::Number && c->number >= 1.0)
                e.channels = static_cast<int>(c->number);
            state.entries.emplace(Trimmed(path->text), e);   // the first entry of a path wins
        }
    } catch (const std::exception& ex) {
        Debug::LogError("AudioCatalogue: '" + file->string() + "' is not a valid catalogue: " + ex.what());
    }
}

// Repeated loads return the same object, and the map keeps it alive even when no caller holds it.
// The name is the last path segment: "Music/Intro" gives "Intro".
std::shared_ptr<AudioClip> ClipFor(const std::string& path, const Entry& e) {
    auto& loaded = State().loaded;
    if (auto it = loaded.find(path); it != loaded.end()) return it->second;
    const size_t slash = path.find_last_of('/');
    auto clip = AudioClip::FromLength(slash == std::string::npos ? path : path.substr(slash + 1), e.length,
                                      e.frequency, e.channels);
    detail::AudioClipAccess::SetPath(*clip, path);
    loaded.emplace(path, clip);
    return clip;
}

} // namespace

// A refused path logs a warning, whereas an unknown one returns nullptr silently.
std::shared_ptr<AudioClip> AudioCatalogue::Load(const std::string& path) {
    MediaModule::Ensure();
    if (!Resources::IsSafePath(path)) {
        Debug::LogWarning("Resources: refused the path '" + path +
                          "' (resource paths are relative and stay inside the assets folder)");
        return nullptr;
    }
    ReadCatalogue();
    const std::string key = Trimmed(path);
    auto& entries = State().entries;
    auto it = entries.find(key);
    if (it == entries.end()) return nullptr;
    return ClipFor(key, it->second);
}

// Includes clips in subfolders, in path order because the map is sorted, and creates those not yet
// loaded.
std::vector<std::shared_ptr<AudioClip>> AudioCatalogue::LoadAll(const std::string& folder) {
    MediaModule::Ensure();
    ReadCatalogue();
    std::vector<std::shared_ptr<AudioClip>> out;
    // The added slash keeps "Music/Radio" from matching "Music/RadioOld/a". An empty folder gives
    // an empty prefix, which matches the whole catalogue.
    const std::string prefix = Trimmed(folder).empty() ? std::string() : Trimmed(folder) + "/";
    for (auto& [path, entry] : State().entries)
        if (path.compare(0, prefix.size(), prefix) == 0) out.push_back(ClipFor(path, entry));
    return out;
}

// Looks at entries only, so asking creates no clip.
bool AudioCatalogue::Contains(const std::string& path) {
    ReadCatalogue();
    return State().entries.count(Trimmed(path)) != 0;
}

void AudioCatalogue::Register(const std::string& path, float seconds, int frequency, int channels) {
    MediaModule::Ensure();
    ReadCatalogue();
    const std::string key = Trimmed(path);
    // Assignment replaces an existing entry, unlike the emplace used while reading the catalogue.
    State().entries[key] = Entry{std::max(0.0f, seconds), std::max(1, frequency), std::max(1, channels)};
    // Dropping the cached clip makes the next load build one from the new values; holders of the
    // old clip keep it unchanged.
    State().loaded.erase(key);
}

// Registered entries are lost too, and the next use reads the catalogue file again. Clips still
// held by callers survive, but later loads return new objects.
void AudioCatalogue::Reset() {
    auto& state = State();
    state.read = false;
    state.entries.clear();
    state.loaded.clear();
}

template <>
std::shared_ptr<AudioClip> Resources::Load<AudioClip>(const std::string& path) {
    return AudioCatalogue::Load(path);
}

template <>
std::vector<std::shared_ptr<AudioClip>> Resources::LoadAll<AudioClip>(const std::string& folder) {
    return AudioCatalogue::LoadAll(folder);
}

} // namespace platform

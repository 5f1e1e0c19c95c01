#pragma once
// The saved-value text form: any reflected value as compact JSON and back. The profile store keeps
// every value in this form and the game's JSON assets (road maps, quest list, camera parameter
// sets) are read with it.
//
// Written form (a value's declared type is the type of the member, element or entry that holds
// it; the top-level value has none):
// - true/false; integers of every width as JSON integers; doubles in the general format with up
//   to 15 significant digits and ".0" added to whole numbers (1.0, 0.1, 1E+20, Infinity, NaN);
//   floats reduced to 7 significant digits first (0.1f gives 0.1, 2.0f gives 2.0);
// - characters and strings as JSON strings; enumerations by member name, flags as the names of
//   the members whose bits are all set in the value, joined by "," in ascending order of value (a
//   value that the members do not cover is written as its number);
// - lists and arrays as JSON arrays; dictionaries as a JSON object when every key writes as a
//   string (and none begins with "$"), else as an array of {"Key":k,"Value":v};
// - classes and structures as objects of their registered members, most derived class first;
// - "$type" (the run-time type's full name) where the run-time type differs from a declared type
//   that is open to derivation, so always at the top; a value that is not a JSON object is then
//   wrapped as {"$content":value,"$type":...};
// - identity: objects of reference types (classes, lists, arrays, dictionaries) are numbered in
//   the order met from 0; a later occurrence of the same object is written {"$ref":"N"} and its
//   first occurrence gets "$id":"N" after its own members and "$type".
// Member names, dictionary keys and strings are escaped alike: \" \\ \a \b \t \n \f \r \0 and
// \uXXXX (lowercase) for every character above 127.
//
// Reading accepts comments, Infinity/NaN and the escapes above (also \/), resolves "$ref" to the
// object registered under its "$id" (also inside that object's own members), builds only types
// of the reflection registry that fit the declared type (other "$type" names are ignored with a
// warning), keeps the constructed value of every member that is absent or cannot be rebuilt, and
// never recurses, whatever the nesting.
#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"
#include "core/saved_data/zorva_json_document.h"

namespace game {

class ZorvaSerializier {
public:
    // A read's value with the notes on the parts it ignored.
    struct ReadResult {
        Box value;
        std::vector<std::string> warnings;
        // The text is a null value itself (null, or a "$content" of null): a null value then
        // stands for a stored empty value rather than a text that could not be rebuilt.
        bool writtenNull = false;
    };

    // The compact text of obj as a top-level value.
    static std::string JSONSerialize(const Box& obj);
    static std::string JSONSerialize(const char* obj) { return JSONSerialize(Box::Of(obj)); }
    template <class T>
    static std::string JSONSerialize(const T& obj) {
        return JSONSerialize(Box::Of(obj));
    }

    // Parses str and rebuilds it with no declared type: the top-level "$type" names the result's
    // type (numbers, booleans, strings and enumeration values come back boxed in their own type);
    // without one, JSON's own kinds (Int64, Double, String, Boolean, a list of values, a table
    // from text to value). Fails (JsonParseFailure) on text that is not JSON; a value that cannot
    // be rebuilt gives the null Box.
    static Box JSONDeserialize(std::string_view str);

    // Parses str and rebuilds it as a T (a std::shared_ptr<C> for class C); T's empty value when
    // it cannot be rebuilt. Fails (JsonParseFailure) on text that is not JSON.
    template <class T>
    static T JSONDeserialize(std::string_view str) {
        ReadResult result = Read(str, &Reflect::TypeOf<T>());
        if (std::optional<T> value = result.value.template TryAs<T>()) return std::move(*value);
        return T{};
    }

    // The read behind both, with its warnings; declared nullptr for none.
    static ReadResult Read(std::string_view str, const TypeInfo* declared);

    // Texts longer than this are refused as damaged.
    static constexpr std::size_t MaxTextLength = zorva::JsonDocument::kMaxTextLength;
};

} // namespace game

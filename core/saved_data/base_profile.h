#pragma once
// The profile store: every saved value is one preference string under "v1_3_" + key holding the
// value's saved-value JSON text (with its run-time type). Reads never fail for a missing or
// damaged value: the caller's default is written back and returned. An array keeps its count
// under key + "Length" and element i under key + i.
#include <climits>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/game.h"
#include "core/saved_data/zorva_serializier.h"

namespace game {

class BaseProfile {
public:
    static constexpr const char* SerializationPrefix = "v1_3_";
    static constexpr const char* ArrayLengthInteline = "Length";
    // A stored array count above this is taken as damage.
    static constexpr int MaxArrayLength = 1000000;

    // There is no usable stored value (GetValue).
    class NullValueStoredExeption : public std::exception {
    public:
        const char* what() const noexcept override { return "BaseProfile+NullValueStoredExeption"; }
    };

    // Writes the value's text under the key and saves the store at once (an empty optional T as
    // null).
    template <class T>
    static void StoreValue(const T& value, const std::string& key) {
        if constexpr (IsOptional<T>::value) {
            if (value) StoreValue(*value, key);
            else Write(ZorvaSerializier::JSONSerialize(Box()), key);
        } else {
            Write(ZorvaSerializier::JSONSerialize(Box::Of(value)), key);
        }
    }
    static void StoreValue(const Box& value, const std::string& key) { Write(ZorvaSerializier::JSONSerialize(value), key); }
    static void StoreValue(const char* value, const std::string& key) { StoreValue(std::string(value), key); }

    // The stored value converted to T. A missing, empty or null value gives the default, which is
    // then stored. A value that cannot be rebuilt as T (malformed text, a scalar that does not
    // convert, an object of another class, a list or an unknown type where T is asked for) gives
    // the default with one warning naming the key, and its text stays in the store until a store
    // of that key replaces it, so nothing a later version could still read is lost. Never throws.
    template <class T>
    static T ResolveValue(const std::string& key, const T& defaultValue) {
        Loaded<T> loaded = Load<T>(key);
        switch (loaded.state) {
            case LoadState::Value: return std::move(*loaded.value);
            case LoadState::Damaged: WarnDamaged(key, loaded.reason); return defaultValue;
            case LoadState::Missing: break;
        }
        try {
            StoreValue(defaultValue, key);
        } catch (const std::exception& e) {
            Debug::LogWarning("BaseProfile: the default of the value with key = " + StoredKey(key) +
                              " could not be stored: " + e.what());
        }
        return defaultValue;
    }
    static std::string ResolveValue(const std::string& key, const char* defaultValue) {
        return ResolveValue<std::string>(key, std::string(defaultValue));
    }

    // The stored value, or T's empty value (none for objects, 0 for numbers, std::nullopt for an
    // optional T) when there is none or it cannot be read as T, which is logged (a damaged value
    // also with a warning naming the key); stores nothing.
    template <class T>
    static T ResolveValueWitoutDefault(const std::string& key) {
        Loaded<T> loaded = Load<T>(key);
        if (loaded.state == LoadState::Value) return std::move(*loaded.value);
        if (loaded.state == LoadState::Damaged) WarnDamaged(key, loaded.reason);
        Debug::Log("BaseProfile: Error loading value with key = " + StoredKey(key));
        return T{};
    }

    // The stored value; fails with NullValueStoredExeption when there is none or it cannot be
    // read as T (the only failure a read of the store raises).
    template <class T>
    static T GetValue(const std::string& key) {
        Loaded<T> loaded = Load<T>(key);
        if (loaded.state != LoadState::Value) throw NullValueStoredExeption();
        return std::move(*loaded.value);
    }

    // A scalar value converted to T: numbers of any width to each other (floating values to the
    // nearest integer, halves to even, within range), booleans, characters, enumerations, and
    // texts parsed as numbers in the invariant culture (or as names for an enumeration). An
    // optional T takes none for a null value. Fails (platform::Failure) when it does not convert.
    template <class T>
    static T To(const Box& value) {
        if constexpr (IsOptional<T>::value) {
            if (value.IsNull()) return std::nullopt;
            return To<typename T::value_type>(value);
        } else if constexpr (std::is_same_v<T, Box>) {
            return value;
        } else if constexpr (std::is_same_v<T, std::string>) {
            return ScalarText(value);
        } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
            const std::optional<Box> converted = ConvertScalar(value, Reflect::TypeOf<T>());
            if (!converted) throw Failure("Invalid cast from " + TypeName(value) + " to " + Reflect::TypeOf<T>().fullName());
            return converted->template As<T>();
        } else {
            return value.As<T>();
        }
    }

    // Arrays.
    template <class T>
    static void StoreArray(const std::vector<T>& values, const std::string& key) {
        const int count = values.size() > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(values.size());
        StoreValue<std::int32_t>(count, key + ArrayLengthInteline);
        for (int i = 0; i < count; ++i) StoreValue<T>(values[static_cast<std::size_t>(i)], key + std::to_string(i));
    }
    template <class T>
    static void StoreLastElementOfArray(const T& value, const std::string& key) {
        const int count = ResolveValue<std::int32_t>(key + ArrayLengthInteline, 0);
        const int next = count == INT_MAX ? INT_MAX : count + 1;
        StoreValue<std::int32_t>(next, key + ArrayLengthInteline);
        StoreValue<T>(value, key + std::to_string(count));
    }
    // None for a count of 0 (a missing count is stored as 0) and for a count above
    // MaxArrayLength (logged as damage); an empty array for a negative count; else the elements
    // as read without a default.
    template <class T>
    static std::optional<std::vector<T>> ResolveArray(const std::string& key) {
        const int count = ResolveValue<std::int32_t>(key + ArrayLengthInteline, 0);
        if (count == 0) return std::nullopt;
        if (count < 0) return std::vector<T>{};
        if (count > MaxArrayLength) {
            Debug::LogError("BaseProfile: the array with key = " + StoredKey(key) + " is damaged (length " +
                            std::to_string(count) + ")");
            return std::nullopt;
        }
        std::vector<T> values;
        values.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) values.push_back(ResolveValueWitoutDefault<T>(key + std::to_string(i)));
        return values;
    }
    // Removes the elements and stores a count of 0 (the count key stays).
    template <class T>
    static void ClearArray(const std::string& key) {
        ClearArrayElements(key);
    }

    // Removes "v1_3_" + key (no save).
    static void ClearValue(const std::string& key);
    static bool HasKey(const std::string& key);
    // Removes every preference (no save).
    static void ClearProfile();
    // A new game: removes the progress of every subsystem and keeps the settings.
    static void ClearBaseProfileWithoutSystemSettings();

    // Settings.
    static float SoundVolume();  // stored as a double
    static void set_SoundVolume(float value);
    static float MusicVolume();
    static void set_MusicVolume(float value);
    static bool SkipTraining();
    static void set_SkipTraining(bool value);

    static std::string StoredKey(const std::string& key) { return SerializationPrefix + key; }

private:
    template <class T> struct IsOptional : std::false_type {};
    template <class U> struct IsOptional<std::optional<U>> : std::true_type {};
    template <class U> struct Bare { using type = U; };
    template <class U> struct Bare<std::optional<U>> { using type = U; };
    template <class U> using BareType = typename Bare<U>::type;

    enum class LoadState { Missing, Value, Damaged };
    template <class T>
    struct Loaded {
        LoadState state = LoadState::Missing;
        std::optional<T> value;
        std::string reason;  // what was wrong with a damaged value
        bool text = false;   // some text was stored
    };

    // Reads and rebuilds the stored value as T without ever throwing: Missing for no text, blank
    // text or a null value; Damaged (with the reason) when the text cannot be rebuilt as T. A
    // value read with parts of it left out (an element of the wrong kind, say) is a Value, and
    // what was left out is logged as one warning naming the key.
    template <class T>
    static Loaded<T> Load(const std::string& key) {
        Loaded<T> loaded;
        try {
            const std::string stored = StoredText(key);
            if (IsBlank(stored)) return loaded;
            loaded.text = true;
            // The asked type (and the collections it names) is known before its text is read.
            if constexpr (!std::is_same_v<BareType<T>, Box>) Reflect::TypeOf<BareType<T>>();
            const ZorvaSerializier::ReadResult read = ZorvaSerializier::Read(stored, nullptr);
            const Box& value = read.value;
            if (value.IsNull()) {
                // A text that is not null itself but rebuilds as nothing (the wrong content for
                // its type, an abstract class, a reference to nothing) is damage, not absence.
                if (read.writtenNull) return loaded;
                loaded.state = LoadState::Damaged;
                loaded.reason = read.warnings.empty() ? std::string("it rebuilds as nothing") : Joined(read.warnings);
                return loaded;
            }
            if (IsScalar(value)) {
                loaded.value = To<T>(value);
            } else if constexpr (IsOptional<T>::value) {
                if (std::optional<typename T::value_type> inner = value.TryAs<typename T::value_type>()) loaded.value = T(std::move(*inner));
            } else if constexpr (std::is_same_v<T, Box>) {
                loaded.value = value;
            } else {
                loaded.value = value.TryAs<T>();
            }
            if (loaded.value) {
                loaded.state = LoadState::Value;
                if (!read.warnings.empty()) WarnPartial(key, read.warnings);
            } else {
                loaded.state = LoadState::Damaged;
                loaded.reason = "a stored " + TypeName(value) + " is no " + AskedName<BareType<T>>();
                if (!read.warnings.empty()) loaded.reason += "; " + Joined(read.warnings);
            }
        } catch (const std::exception& e) {
            loaded.value.reset();
            loaded.state = LoadState::Damaged;
            loaded.reason = e.what();
        } catch (...) {
            loaded.value.reset();
            loaded.state = LoadState::Damaged;
            loaded.reason = "unknown failure";
        }
        return loaded;
    }

    template <class U>
    static std::string AskedName() {
        if constexpr (std::is_same_v<U, Box>) {
            return "value";
        } else {
            const TypeInfo* type = Reflect::TryTypeOf<U>();
            return type ? type->fullName() : std::string("value of the asked type");
        }
    }
    static std::string StoredText(const std::string& key);
    static bool IsBlank(const std::string& text);
    static void WarnDamaged(const std::string& key, const std::string& reason);
    static void WarnPartial(const std::string& key, const std::vector<std::string>& warnings);
    static std::string Joined(const std::vector<std::string>& warnings);
    static void Write(const std::string& text, const std::string& key);
    static bool IsScalar(const Box& value);
    static std::string TypeName(const Box& value);
    static std::optional<Box> ConvertScalar(const Box& value, const TypeInfo& target);
    static std::string ScalarText(const Box& value);
    static void ClearArrayElements(const std::string& key);
};

} // namespace game

#pragma once
#include <cstddef>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace platform {

// A table from keys to values that keeps its entries in the order they were first added, as the
// engine family's dictionary does (reflected as "Dictionary`2"; a std::map, which keeps its keys
// sorted, is reflected as "SortedDictionary`2"). Replacing the value of a key keeps its place;
// erasing an entry closes the gap. Keys need operator<.
template <class K, class V>
class Dictionary {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    Dictionary() = default;
    Dictionary(std::initializer_list<value_type> entries) {
        for (const value_type& entry : entries) insert_or_assign(entry.first, entry.second);
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        entries_.clear();
        index_.clear();
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    iterator find(const K& key) {
        auto found = index_.find(key);
        return found == index_.end() ? entries_.end() : entries_.begin() + static_cast<std::ptrdiff_t>(found->second);
    }
    const_iterator find(const K& key) const {
        auto found = index_.find(key);
        return found == index_.end() ? entries_.end() : entries_.begin() + static_cast<std::ptrdiff_t>(found->second);
    }
    bool contains(const K& key) const { return index_.count(key) != 0; }
    std::size_t count(const K& key) const { return index_.count(key); }

    V& at(const K& key) {
        auto found = find(key);
        if (found == end()) throw std::out_of_range("Dictionary::at: no such key");
        return found->second;
    }
    const V& at(const K& key) const {
        auto found = find(key);
        if (found == end()) throw std::out_of_range("Dictionary::at: no such key");
        return found->second;
    }

    // The value of key, added at the end (default-constructed) when missing.
    V& operator[](const K& key) {
        auto found = index_.find(key);
        if (found != index_.end()) return entries_[found->second].second;
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, V{});
        return entries_.back().second;
    }

    // Adds the entry at the end, or replaces the value of an existing key in its place. True when
    // the key was added.
    template <class U>
    std::pair<iterator, bool> insert_or_assign(const K& key, U&& value) {
        auto found = index_.find(key);
        if (found != index_.end()) {
            entries_[found->second].second = std::forward<U>(value);
            return {entries_.begin() + static_cast<std::ptrdiff_t>(found->second), false};
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::forward<U>(value));
        return {entries_.end() - 1, true};
    }

    // Removes the entry of key (the later entries move up); the number removed.
    std::size_t erase(const K& key) {
        auto found = index_.find(key);
        if (found == index_.end()) return 0;
        const std::size_t at = found->second;
        index_.erase(found);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        for (auto& [k, position] : index_)
            if (position > at) --position;
        return 1;
    }

    // Same entries in the same order.
    bool operator==(const Dictionary& other) const { return entries_ == other.entries_; }

private:
    std::vector<value_type> entries_;
    std::map<K, std::size_t> index_;
};

} // namespace platform

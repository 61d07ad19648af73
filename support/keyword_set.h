// A small fixed set of words with a value each, looked up ignoring ASCII
// letter case in a few dozen instructions: the word's bytes are packed into
// two 64-bit keys and hashed into an open-addressed table.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace lorven {

template <typename Value>
class KeywordSet {
public:
    static constexpr size_t kMaxLength = 16;

    // Stored words are letters only; words longer than kMaxLength are not
    // stored.
    void Insert(std::string_view word, Value value) {
        Key key;
        if (word.empty() || !MakeKey(word, key)) return;
        firstLetters_[word.size()] |= LetterBit(word[0]);
        for (size_t i = Hash(key);; i = (i + 1) & (kSlots - 1)) {
            Slot& s = slots_[i];
            if (s.used && s.key == key) {
                s.value = static_cast<Value>(s.value | value);
                return;
            }
            if (!s.used) {
                s = Slot{key, value, true};
                return;
            }
        }
    }

    // The value stored for Word, or Value{} when it is not in the set.
    Value Find(std::string_view word) const {
        // Most words are told apart from every stored one by their length
        // and first letter alone, before any hashing.
        if (word.empty() || word.size() > kMaxLength || !(firstLetters_[word.size()] & LetterBit(word[0])))
            return Value{};
        Key key;
        MakeKey(word, key);
        for (size_t i = Hash(key);; i = (i + 1) & (kSlots - 1)) {
            const Slot& s = slots_[i];
            if (!s.used) return Value{};
            if (s.key == key) return s.value;
        }
    }

private:
    struct Key {
        uint64_t lo = 0, hi = 0, length = 0;
        bool operator==(const Key&) const = default;
    };
    struct Slot {
        Key key;
        Value value{};
        bool used = false;
    };
    static constexpr size_t kSlots = 256;

    // One bit per first character, folded so both cases of a letter share it.
    static uint32_t LetterBit(char c) { return 1u << (static_cast<unsigned char>(c) & 31); }

    // OR-ing 0x20 folds "A".."Z" onto "a".."z" and maps every other byte to
    // a non-letter, so two words get equal keys exactly when they are equal
    // ignoring ASCII letter case.
    static bool MakeKey(std::string_view word, Key& key) {
        if (word.size() > kMaxLength) return false;
        unsigned char buf[kMaxLength] = {};
        std::memcpy(buf, word.data(), word.size());
        std::memcpy(&key.lo, buf, 8);
        std::memcpy(&key.hi, buf + 8, 8);
        // 0x20 in each byte that belongs to the word, none in the padding.
        const size_t n = word.size();
        key.lo |= CaseBits(n);
        key.hi |= CaseBits(n > 8 ? n - 8 : 0);
        key.length = n;
        return true;
    }
    static uint64_t CaseBits(size_t bytes) {
        constexpr uint64_t kCase = 0x2020202020202020ULL;
        return bytes >= 8 ? kCase : bytes == 0 ? 0 : kCase >> (64 - 8 * bytes);
    }
    static size_t Hash(const Key& key) {
        const uint64_t h = (key.lo ^ (key.hi * 0x9E3779B97F4A7C15ULL) ^ key.length) * 0xFF51AFD7ED558CCDULL;
        return static_cast<size_t>(h >> 56);
    }

    std::array<Slot, kSlots> slots_{};
    std::array<uint32_t, kMaxLength + 1> firstLetters_{};
};

}  // namespace lorven

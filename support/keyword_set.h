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
        ends_[word.size()][Folded(word[0])] |= LetterBit(word.back());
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
        if (!MayHold(word.data(), word.size())) return Value{};
        Key key;
        MakeKey(word, key);
        return Probe(key);
    }

    // Same as Find, for a word of Length bytes at Word followed by at
    // least 16 readable bytes (a padded line): it is loaded whole, with no
    // copy, and the bytes past its end are masked off. The first look is
    // forced inline into the caller's loop, which settles most words;
    // left to itself, the compiler made a call of it once the loop grew.
    [[gnu::always_inline]] Value FindPadded(const char* word, size_t length) const {
        return MayHold(word, length) ? ProbePadded(word, length) : Value{};
    }

private:
    Value ProbePadded(const char* word, size_t length) const {
        Key key;
        std::memcpy(&key.lo, word, 8);
        std::memcpy(&key.hi, word + 8, 8);
        // The case bits set in every byte, then the bytes past the word
        // masked off: the same key as MakeKey's, with no branch on length.
        const HalfMasks& masks = kHalfMasks[length];
        key.lo = (key.lo | kCaseBits) & masks.lo;
        key.hi = (key.hi | kCaseBits) & masks.hi;
        key.length = length;
        return Probe(key);
    }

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

    // Characters folded to 0..31, so both cases of a letter share a place.
    static size_t Folded(char c) { return static_cast<unsigned char>(c) & 31; }
    static uint32_t LetterBit(char c) { return 1u << Folded(c); }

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
    // The first Bytes bytes of a key word (at most 8).
    static constexpr uint64_t ByteMask(size_t bytes) {
        return bytes >= 8 ? ~0ULL : bytes == 0 ? 0 : ~0ULL >> (64 - 8 * bytes);
    }
    static constexpr uint64_t kCaseBits = 0x2020202020202020ULL;
    static constexpr uint64_t CaseBits(size_t bytes) { return kCaseBits & ByteMask(bytes); }
    // Per word length, the masks of the bytes a key's two halves hold.
    struct HalfMasks {
        uint64_t lo, hi;
    };
    static constexpr std::array<HalfMasks, kMaxLength + 1> kHalfMasks = [] {
        std::array<HalfMasks, kMaxLength + 1> masks{};
        for (size_t n = 0; n <= kMaxLength; ++n) masks[n] = {ByteMask(n), ByteMask(n > 8 ? n - 8 : 0)};
        return masks;
    }();

    // Most words are told apart from every stored one by their length and
    // first and last letters alone, before any hashing.
    bool MayHold(const char* word, size_t length) const {
        return length != 0 && length <= kMaxLength && (ends_[length][Folded(word[0])] & LetterBit(word[length - 1]));
    }

    Value Probe(const Key& key) const {
        for (size_t i = Hash(key);; i = (i + 1) & (kSlots - 1)) {
            const Slot& s = slots_[i];
            // The key first: most words looked up here are found, and an
            // empty slot's key (length 0) equals no word's.
            if (s.key == key) return s.value;
            if (!s.used) return Value{};
        }
    }
    static size_t Hash(const Key& key) {
        const uint64_t h = (key.lo ^ (key.hi * 0x9E3779B97F4A7C15ULL) ^ key.length) * 0xFF51AFD7ED558CCDULL;
        return static_cast<size_t>(h >> 56);
    }

    std::array<Slot, kSlots> slots_{};
    // Per length and first character, a bit per last character of the
    // words stored.
    std::array<std::array<uint32_t, 32>, kMaxLength + 1> ends_{};
};

}  // namespace lorven

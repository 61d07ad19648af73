// A growing list of items with the framework's upper limit on its size.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace lorven::tv {

inline constexpr int MaxCollectionSize = 16380;

template <typename T>
class TCollection {
public:
    // Room for `limit` items at first, then `delta` more at a time.
    TCollection(int limit, int delta) : delta_(delta > 0 ? delta : 1) { items_.reserve(static_cast<size_t>(limit)); }

    // False when the collection already holds MaxCollectionSize items.
    bool Insert(T item) {
        if (Count() >= MaxCollectionSize) return false;
        if (items_.size() == items_.capacity()) items_.reserve(items_.capacity() + static_cast<size_t>(delta_));
        items_.push_back(std::move(item));
        return true;
    }

    int Count() const { return static_cast<int>(items_.size()); }
    const T& At(int index) const { return items_[static_cast<size_t>(index)]; }
    T& At(int index) { return items_[static_cast<size_t>(index)]; }
    int Limit() const { return static_cast<int>(items_.capacity()); }

private:
    std::vector<T> items_;
    int delta_;
};

}  // namespace lorven::tv

#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

namespace engine {

// The newest `capacity` entries of a stream, oldest first: a ring over storage made once, so a
// list that is added to every frame (log lines, effect events) does not allocate once full.
template <class T>
class KeptList {
public:
    // Keeps at least one entry.
    explicit KeptList(std::size_t capacity) : capacity_(capacity > 0 ? capacity : 1) {}

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        const_iterator(const KeptList* list, std::size_t index) : list_(list), index_(index) {}
        reference operator*() const { return (*list_)[index_]; }
        pointer operator->() const { return &(*list_)[index_]; }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }

    private:
        const KeptList* list_ = nullptr;
        std::size_t index_ = 0;
    };

    void push(T entry) { next() = std::move(entry); }
    // The slot of a new newest entry, to be filled in place: once the list is full it is the
    // oldest entry's, whose buffers (a string's, say) the new entry may reuse.
    T& next() {
        if (items_.size() < capacity_) {
            if (items_.empty()) items_.reserve(capacity_);
            return items_.emplace_back();
        }
        T& slot = items_[oldest_];
        oldest_ = (oldest_ + 1) % capacity_;
        return slot;
    }
    void clear() {
        items_.clear();
        oldest_ = 0;
    }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    // 0 is the oldest kept entry.
    const T& operator[](std::size_t i) const { return items_[(oldest_ + i) % items_.size()]; }
    const T& front() const { return (*this)[0]; }
    const T& back() const { return (*this)[items_.size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, items_.size()}; }

private:
    std::size_t capacity_;
    std::vector<T> items_;
    std::size_t oldest_ = 0;  // where the oldest entry is once the ring is full
};

}  // namespace engine

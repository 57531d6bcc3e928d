// An ordered list of pointers for the graph viewer's roots and a node's
// parent and child links: appended at the back, each listed at most once,
// taken out from anywhere with the others keeping their order.
//
// Layout: a list of one entry (a node's single parent link, a tree's one
// root) keeps it in place, with no block of its own; a longer list moves
// into one vector whose live entries start at a head offset. Taking out
// an entry moves the shorter side by one place (the entries before it one
// place towards the back, the head then advancing, or those after it one
// place towards the front), so taking entries out from either end costs the
// same whatever the list's length: a tree reset removes its roots from the
// first one, the container lets go of a node's links from the last one.
// The dead prefix is dropped once it outgrows the live entries (amortised
// constant per removal). The vector, once emptied, is left empty, so that
// an empty list is always the inline one. Entries are never null.
//
// Reading: Items() is a view of the live entries, valid until the list next
// changes.
#ifndef ZYLGraphOrderedList_h
#define ZYLGraphOrderedList_h

#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

template <class T>
class ZYLGraphOrderedList {
 public:
  std::span<T* const> Items() const {
    if (_items.empty()) return {&_single, _single ? size_t{1} : size_t{0}};
    return {_items.data() + _head, _items.size() - _head};
  }
  size_t size() const { return _items.empty() ? (_single ? 1 : 0) : _items.size() - _head; }
  bool empty() const { return size() == 0; }
  T* operator[](size_t iIndex) const { return _items.empty() ? _single : _items[_head + iIndex]; }
  T* back() const { return _items.empty() ? _single : _items.back(); }
  void push_back(T* iEntry) {
    if (_items.empty()) {
      if (!_single) {
        _single = iEntry;
        return;
      }
      _items.push_back(std::exchange(_single, nullptr));
      _head = 0;
    }
    _items.push_back(iEntry);
  }

  // Replaces the whole list.
  void Assign(std::vector<T*> iEntries) {
    _single = nullptr;
    _items = std::move(iEntries);
    _head = 0;
  }

  // Takes iEntry out when it is listed; looks from both ends at once.
  void Drop(const T* iEntry) {
    if (_items.empty()) {
      if (_single == iEntry) _single = nullptr;
      return;
    }
    for (size_t front = _head, back = _items.size(); front < back; ++front) {
      if (_items[front] == iEntry) return EraseAt(front);
      if (_items[--back] == iEntry) return EraseAt(back);
    }
  }

 private:
  void EraseAt(size_t iPlace) {
    if (iPlace - _head < _items.size() - iPlace) {
      std::move_backward(_items.begin() + static_cast<std::ptrdiff_t>(_head),
                         _items.begin() + static_cast<std::ptrdiff_t>(iPlace),
                         _items.begin() + static_cast<std::ptrdiff_t>(iPlace) + 1);
      ++_head;
      if (_head > size()) {
        _items.erase(_items.begin(), _items.begin() + static_cast<std::ptrdiff_t>(_head));
        _head = 0;
      }
    } else {
      _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(iPlace));
    }
  }

  T* _single = nullptr;  // the only entry while the vector is empty
  std::vector<T*> _items;
  size_t _head = 0;  // entries before it are dead
};

#endif

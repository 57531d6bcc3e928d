// A list of plain records whose first few entries sit inside the list
// itself: the run time's small per-object lists (the places that refer to
// an instance, the callbacks registered on an object), which mostly hold
// one to three entries and would otherwise each take a heap block of their
// own, scattered away from their object.
//
// Layout: a count, a capacity and, while the entries fit, kInline entries
// in place; past that every entry moves to one heap block that doubles when
// full (and stays until the list dies, as a vector's would). Entries keep
// the order they were added in; EraseAt moves the last entry into the freed
// place, RemoveIf keeps the order of those left.
// Lifetime: the list owns its block; it cannot be copied or moved (its
// owners cannot either). Pointers to entries, and begin/end, are valid until
// the next addition.
// Failures: none of its own; a failed allocation throws as new does.
// T must be trivially copyable: entries are copied as bytes.
#ifndef SdaiInlineList_h
#define SdaiInlineList_h

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

template <class T, uint32_t kInline>
class SdaiInlineList {
  static_assert(std::is_trivially_copyable_v<T>, "entries are copied as bytes");
  static_assert(kInline > 0, "at least one entry in place");

 public:
  SdaiInlineList() {}
  ~SdaiInlineList() {
    if (Spilled()) delete[] _heap;
  }
  SdaiInlineList(const SdaiInlineList&) = delete;
  SdaiInlineList& operator=(const SdaiInlineList&) = delete;

  bool empty() const { return _size == 0; }
  size_t size() const { return _size; }
  // Whether the entries have left the list for a heap block.
  bool Spilled() const { return _capacity > kInline; }

  T* begin() { return Data(); }
  T* end() { return Data() + _size; }
  const T* begin() const { return Data(); }
  const T* end() const { return Data() + _size; }
  T& operator[](size_t iPos) { return Data()[iPos]; }
  const T& operator[](size_t iPos) const { return Data()[iPos]; }
  T& front() { return Data()[0]; }
  const T& front() const { return Data()[0]; }
  T& back() { return Data()[_size - 1]; }
  const T& back() const { return Data()[_size - 1]; }

  void push_back(const T& iEntry) {
    // Copied first: the entry may live in the block that grows.
    const T entry = iEntry;
    if (_size == _capacity) Grow();
    Data()[_size++] = entry;
  }
  void pop_back() { --_size; }
  // The entry at iPos goes; the last one takes its place.
  void EraseAt(size_t iPos) {
    if (iPos + 1 != _size) Data()[iPos] = Data()[_size - 1];
    --_size;
  }
  // Drops every entry the predicate accepts; the others keep their order.
  template <class Pred>
  void RemoveIf(Pred iPred) {
    T* data = Data();
    uint32_t kept = 0;
    for (uint32_t i = 0; i < _size; ++i)
      if (!iPred(static_cast<const T&>(data[i]))) data[kept++] = data[i];
    _size = kept;
  }

 private:
  T* Data() { return Spilled() ? _heap : _inline; }
  const T* Data() const { return Spilled() ? _heap : _inline; }
  void Grow() {
    const uint32_t capacity = _capacity * 2;
    T* block = new T[capacity];
    std::memcpy(static_cast<void*>(block), Data(), sizeof(T) * _size);
    if (Spilled()) delete[] _heap;
    _heap = block;
    _capacity = capacity;
  }

  uint32_t _size = 0;
  uint32_t _capacity = kInline;
  union {
    T _inline[kInline];
    T* _heap;
  };
};

#endif

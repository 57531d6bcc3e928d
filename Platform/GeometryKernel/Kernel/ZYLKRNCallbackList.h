// The callbacks a container calls in turn (its deletion and notification
// callbacks), kept so that adding, removing and finding one costs the same
// however many are listed - a large import leaves one per result body.
//
// Layout: the callbacks in the order they were added, with a hole (null)
// where one was removed, and an address index from each callback to its
// place. The holes are closed, in order, once they are the greater part of
// the list and no round of calls is running.
// Rules: adding one twice keeps one; a round (ForEach) calls them in order;
// one removed during a round is not called any more; one added during a
// round waits for the next round. Rounds may nest (a callback's work may
// start another).
// Lifetime: the owner's; the callbacks are not owned.
// Failures: running out of memory throws std::bad_alloc with the list
// unchanged; what a callback raises ends its round and leaves the list
// sound.
#ifndef ZYLKRNCallbackList_h
#define ZYLKRNCallbackList_h

#include <cstddef>
#include <vector>

#include "ZYLAddressIndex.h"

template <class Callback>
class ZYLKRNCallbackList {
 public:
  bool Empty() const { return _places.Empty(); }

  void Add(Callback* callback) {
    if (!callback || _places.Find(callback)) return;
    _list.push_back(callback);
    try {
      _places.Insert(callback, _list.size() - 1);
    } catch (...) {
      _list.pop_back();
      throw;
    }
  }

  // False when callback was not listed.
  bool Remove(Callback* callback) {
    const size_t* place = _places.Find(callback);
    if (!place) return false;
    _list[*place] = nullptr;
    _places.Erase(callback);
    if (_rounds == 0) CloseHoles();
    return true;
  }

  // Calls call(callback) for each callback listed when the round starts
  // and still listed when its turn comes.
  template <class Call>
  void ForEach(Call&& call) {
    struct Round {
      explicit Round(ZYLKRNCallbackList& list) : _list(list) { ++_list._rounds; }
      ~Round() {
        if (--_list._rounds == 0) _list.CloseHoles();
      }
      ZYLKRNCallbackList& _list;
    } round(*this);
    const size_t end = _list.size();
    for (size_t i = 0; i < end; ++i)
      if (Callback* callback = _list[i]) call(callback);
  }

 private:
  // Holes kept before the list closes up: a few removals in turn cost no
  // pass over the list.
  static constexpr size_t kHolesKept = 16;

  void CloseHoles() noexcept {
    while (!_list.empty() && !_list.back()) _list.pop_back();
    const size_t holes = _list.size() - _places.Size();
    if (holes <= kHolesKept || 2 * holes <= _list.size()) return;
    size_t kept = 0;
    for (size_t i = 0; i < _list.size(); ++i) {
      Callback* callback = _list[i];
      if (!callback) continue;
      *_places.Find(callback) = kept;
      _list[kept++] = callback;
    }
    _list.resize(kept);
  }

  std::vector<Callback*> _list;
  ZYLAddressIndex _places;  // callback -> its place in _list
  int _rounds = 0;          // rounds running
};

#endif

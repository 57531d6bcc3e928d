// Ordered sets of run-time objects that are not values (schemas, entities,
// attributes, repositories, models), counted from 1, with an iterator in
// the manner of the aggregates. The set does not own its members.
#ifndef SdaiSets_h
#define SdaiSets_h

#include <algorithm>
#include <cstdint>
#include <vector>

template <class T>
class SdaiObjectSet {
 public:
  int32_t GetMemberCount() const { return static_cast<int32_t>(_members.size()); }
  // Position 1 to GetMemberCount; null outside.
  T* Member(int32_t iIndex) const {
    return iIndex >= 1 && iIndex <= GetMemberCount() ? _members[static_cast<size_t>(iIndex - 1)] : nullptr;
  }
  bool IsMember(const T* iMember) const { return std::find(_members.begin(), _members.end(), iMember) != _members.end(); }
  void Add(T* iMember) { _members.push_back(iMember); }
  void Remove(const T* iMember) { _members.erase(std::remove(_members.begin(), _members.end(), iMember), _members.end()); }
  void Clear() { _members.clear(); }
  typename std::vector<T*>::const_iterator begin() const { return _members.begin(); }
  typename std::vector<T*>::const_iterator end() const { return _members.end(); }

 private:
  std::vector<T*> _members;
};

// Walks a set: Next moves to the next member (false at the end).
template <class T>
class SdaiObjectSetIterator {
 public:
  explicit SdaiObjectSetIterator(const SdaiObjectSet<T>& iSet) : _set(&iSet) {}
  void Beginning() { _pos = 0; }
  bool Next() { return ++_pos <= _set->GetMemberCount(); }
  bool TestPosition() const { return _pos >= 1 && _pos <= _set->GetMemberCount(); }
  T* GetCurrentMember() const { return _set->Member(_pos); }

 private:
  const SdaiObjectSet<T>* _set;
  int32_t _pos = 0;
};

#endif

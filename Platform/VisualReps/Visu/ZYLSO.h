// Sets of objects: the highlighted (ZYLHSO), preselected (ZYLPSO) and
// interactive (ZYLISO) sets of the frame's editor, and the base ZYLSO that
// the current selection set of the frame (ZYLCSO) extends.
//
// A set holds its own reference on each member, so a caller may release what
// it put in. Members are usually path elements; two paths with the same
// elements count as the same member, other objects by identity. Adding a
// member already present does nothing; removing an absent one answers 0.
// Positions of GetElement are 1-based. Adding, removing and finding cost
// constant time (a hash of the member); indexed reads after a change rebuild
// the order once. A path must not change while it is a member.
#ifndef ZYLSO_h
#define ZYLSO_h

#include "ZYLEventSubscriber.h"
#include "ZYLPathElement.h"

#include <cstddef>
#include <list>
#include <unordered_map>
#include <vector>

class ZYLSO : public ZYLEventSubscriber {
  ZYLDeclareClass;

 public:
  // iAutoRelease is stored (sets always hold their own reference).
  explicit ZYLSO(int iAutoRelease = 1);
  ~ZYLSO() override;
  ZYLSO(const ZYLSO&) = delete;
  ZYLSO& operator=(const ZYLSO&) = delete;

  // 1 when added, 0 when null or already present.
  virtual int AddElement(ZYLBaseUnknown* iObject);
  // 1 when removed.
  virtual int RemoveElement(ZYLBaseUnknown* iObject);
  virtual void Empty();
  int GetSize() const { return static_cast<int>(_members.size()); }
  // Member at 1-based position iPos (not counted), null out of range.
  ZYLBaseUnknown* GetElement(int iPos) const;
  ZYLBaseUnknown* operator[](int iPos) const { return GetElement(iPos + 1); }
  // The member equal to iObject (same path or same object), or null.
  ZYLBaseUnknown* Find(ZYLBaseUnknown* iObject) const;
  int IsPresent(ZYLBaseUnknown* iObject) const { return Find(iObject) ? 1 : 0; }
  // The members in insertion order.
  std::vector<ZYLBaseUnknown*> GetMembers() const;

 private:
  struct Entry {
    ZYLBaseUnknown_var _object;
    size_t _key;
  };
  using Members = std::list<Entry>;
  static size_t KeyOf(ZYLBaseUnknown* iObject);
  static bool Same(ZYLBaseUnknown* a, ZYLBaseUnknown* b);
  Members::iterator Locate(ZYLBaseUnknown* iObject, size_t iKey) const;
  mutable Members _members;
  std::unordered_multimap<size_t, Members::iterator> _index;
  mutable std::vector<ZYLBaseUnknown*> _order;
  mutable bool _orderValid = true;
};

class ZYLHSO : public ZYLSO {
  ZYLDeclareClass;

 public:
  using ZYLSO::ZYLSO;
  // Adds a whole set's members.
  void AddElements(const ZYLSO& iSet);
};

class ZYLPSO : public ZYLSO {
  ZYLDeclareClass;

 public:
  using ZYLSO::ZYLSO;
};

class ZYLISO : public ZYLSO {
  ZYLDeclareClass;

 public:
  using ZYLSO::ZYLSO;
};

#endif

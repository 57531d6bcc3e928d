// A selection path: the objects from the top of a model down to the picked
// leaf (a document root, a product, a part, a body, a face). Paths are what
// the selection sets, agents and editors hand around.
//
// Layout: the first four elements lie in the path object itself, the
// elements of a longer path in one block of their own. Paths come from a
// pool of their class (ZYLCGAMEM): the paths a walk makes one after the
// other lie in one run of memory, not wherever the general allocator finds
// a free block between other objects, so that a selection of thousands of
// paths is made, read and released with a nearly constant step; released
// paths are taken again by the next ones.
//
// Lifetime: a counted object (new gives a count of 1). It holds one
// reference on each of its elements, released when an element is removed
// or the path dies. Objects that a walk answers (NextFatherElement ...) are
// not counted; what SearchObject and FindElement answer carries one
// reference for the caller.
//
// Positions: GetElement is 1-based (0 or past the end answers null). The
// walking cursor is set by InitToLeafElement / InitToTopElement; each Next
// call answers the element under the cursor and moves it one step, null once
// the path is walked through.
//
// Failures: null objects are refused (E_INVALIDARG, nothing added);
// removing an object that is not in the path answers E_FAIL.
#ifndef ZYLPathElement_h
#define ZYLPathElement_h

#include "ZYLBaseUnknown.h"
#include "ZYLCGAMEM.h"
#include "ZYLPrefetch.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

class ZYLPathElement : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // From the pool (a derived class of another size from the general
  // allocator); std::bad_alloc when no memory is left, as new.
  static void* operator new(size_t iSize);
  static void operator delete(void* iObject, size_t iSize) noexcept;

 public:
  ZYLPathElement();
  // A path holding one element (none for a null object).
  explicit ZYLPathElement(ZYLBaseUnknown* iRoot);
  // A copy holds the same elements (its own references) and a fresh count.
  ZYLPathElement(const ZYLPathElement& iOther);
  ZYLPathElement& operator=(const ZYLPathElement& iOther);
  ~ZYLPathElement() override;

  int GetSize() const;
  // The element at 1-based position iPos, or null (not counted).
  ZYLBaseUnknown* GetElement(int iPos) const;
  ZYLBaseUnknown* GetLeaf() const;
  ZYLBaseUnknown* GetTop() const;

  // Adds an object below the leaf; with a father, right below that father
  // (E_FAIL when the father is not in the path).
  HRESULT AddChildElement(ZYLBaseUnknown* iObject, ZYLBaseUnknown* iFather = nullptr);
  // Adds an object above the top.
  HRESULT AddFatherElement(ZYLBaseUnknown* iObject);
  // Room for iCount elements, for a path about to be built element by
  // element (nothing for fewer than it holds).
  void Reserve(int iCount);
  // Removes the first element that is the object (same implementation).
  HRESULT RemoveElement(ZYLBaseUnknown* iObject);
  void RemoveAllElements();

  // Walks from the leaf up or from the top down.
  void InitToLeafElement();
  void InitToTopElement();
  ZYLBaseUnknown* NextFatherElement();
  ZYLBaseUnknown* NextChildElement();

  // The first element, from the leaf up (iFromLeaf 1) or from the top down
  // (0), that answers the interface named iName or whose class is a kind of
  // it; one reference for the caller, null when none.
  ZYLBaseUnknown* SearchObject(const char* iName, int iFromLeaf = 1) const;
  // The first element, from the leaf up, that answers the interface;
  // answered as that interface with one reference for the caller, or null.
  ZYLBaseUnknown* FindElement(const IID& iIID) const;
  // The search of ZYLISearchObject: FindElement; E_NOINTERFACE when none.
  HRESULT SearchObject(const IID& iIID, void** oObject);

  // Turns the path upside down (the leaf becomes the top).
  void Reverse();
  // A new path with the same elements (count 1 for the caller).
  ZYLPathElement* Clone() const;
  // 1 when both paths hold the same objects in the same order.
  int IsSamePath(const ZYLPathElement& iOther) const;
  // 1 when the object is one of the elements.
  int Contains(ZYLBaseUnknown* iObject) const;

  // Releases the references iHandle(0) .. iHandle(iCount - 1) in that
  // order, each handle emptied in turn (a set of thousands of paths let
  // go at once). A path and the objects its release reads lie anywhere in
  // memory, each found from the one before: the path object, its element
  // block, its elements' counts. They are asked for a few members ahead,
  // one block per step (ReleaseAhead), so that they are on their way while
  // the members before them go instead of being waited for in turn. Each
  // handle is read when its turn or its look-ahead comes: what a release
  // does to other objects does not matter.
  template <class F>
  static void ReleaseInOrder(size_t iCount, F iHandle) {
    for (size_t i = 0; i < iCount; ++i) {
      int step = 0;
      for (size_t ahead : kReleaseAhead) {
        ++step;
        if (i + ahead >= iCount) continue;
        const ZYLBaseUnknown* member = static_cast<const ZYLBaseUnknown_var&>(iHandle(i + ahead)).Get();
        if (!member) continue;
        if (step == 1) {
          // The larger of the two: a member that is no path has its count
          // and forwarding pointers in its first bytes as well.
          ZYLPrefetchLines(member, sizeof(ZYLPathElement));
        } else {
          ReleaseAhead(member, step);
        }
      }
      ZYLBaseUnknown_var& handle = iHandle(i);
      handle = NULL_var;
    }
  }

 private:
  // The elements, top first: the first kInline of them in the path object
  // itself, so that a path of a product a few levels down is one block, a
  // longer path's elements in one block of their own. Like a vector of
  // handles: growth moves them (no count changes), clear and the end
  // release them in order, erase releases the one erased.
  class Elements {
   public:
    Elements() = default;
    Elements(const Elements& iOther);
    Elements& operator=(const Elements&) = delete;
    ~Elements();
    size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    ZYLBaseUnknown_var* begin() { return _data; }
    ZYLBaseUnknown_var* end() { return _data + _size; }
    const ZYLBaseUnknown_var* begin() const { return _data; }
    const ZYLBaseUnknown_var* end() const { return _data + _size; }
    auto rbegin() const { return std::reverse_iterator<const ZYLBaseUnknown_var*>(end()); }
    auto rend() const { return std::reverse_iterator<const ZYLBaseUnknown_var*>(begin()); }
    const ZYLBaseUnknown_var* data() const { return _data; }
    const ZYLBaseUnknown_var& operator[](size_t i) const { return _data[i]; }
    const ZYLBaseUnknown_var& front() const { return _data[0]; }
    const ZYLBaseUnknown_var& back() const { return _data[_size - 1]; }
    bool IsInline() const { return _data == Inline(); }
    // Room for iCount elements (nothing for fewer than the room there is).
    void reserve(size_t iCount);
    void push_back(ZYLBaseUnknown* iObject);
    // Adds iObject before iAt.
    void insert(const ZYLBaseUnknown_var* iAt, ZYLBaseUnknown* iObject);
    void erase(const ZYLBaseUnknown_var* iAt);
    // Releases the elements top first; the room stays.
    void clear();
    // The same elements as iOther (the old ones released first).
    void Assign(const Elements& iOther);

   private:
    static constexpr size_t kInline = 4;
    ZYLBaseUnknown_var* Inline() { return reinterpret_cast<ZYLBaseUnknown_var*>(_inline); }
    const ZYLBaseUnknown_var* Inline() const { return reinterpret_cast<const ZYLBaseUnknown_var*>(_inline); }
    ZYLBaseUnknown_var* _data = Inline();
    uint32_t _size = 0;
    uint32_t _capacity = kInline;
    alignas(ZYLBaseUnknown_var) unsigned char _inline[kInline * sizeof(ZYLBaseUnknown_var)];
  };

  // How far ahead each step of ReleaseAhead is taken.
  static constexpr size_t kReleaseAhead[] = {8, 4, 2};
  // Asks the processor for what releasing iMember reads after the object
  // itself (step 1, asked for by ReleaseInOrder): for a path, step 2 its
  // element block and step 3 its elements' objects, each step reading only
  // what the step before asked for (elements that lie in the path object
  // came at step 1: their objects are asked for at step 2). Nothing for
  // other members.
  static void ReleaseAhead(const ZYLBaseUnknown* iMember, int iStep);

  static t_ZYLCXNewMetaBloc cganew;
  static ZYLKRNMutex cgamutex;

  Elements _elements;
  int _cursor = -1;                           // 0-based walking position; -1: walked through
  int _step = 0;                              // -1 up, +1 down
};

#endif

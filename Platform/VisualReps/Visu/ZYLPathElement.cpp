/*
 * Keeps an ordered list of model objects, top first, and edits, walks, searches and compares it.
 * The handles live in the nested Elements, which starts in slots inside the path and moves to a
 * heap block when they run out, while the path objects come from a class pool. A walk needs
 * InitToLeafElement or InitToTopElement first; removing, reversing or assigning ends it. Edits and
 * comparisons that look for an object go through SameObject, so they match by identity and not
 * just by pointer.
 */
#include "ZYLPathElement.h"

#include "ZYLDictionary.h"
#include "ZYLISearchObject.h"
#include "ZYLMetaClass.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <typeinfo>
#include <utility>

ZYLImplementClass(ZYLPathElement, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLBindInterface(ZYLISearchObject, ZYLPathElement);

namespace {

// The paths of a chunk of the pool: a selection holds thousands.
constexpr int kZYLPathElementPoolChunk = 512;

// The pointer test is the cheap way out; IsEqual then matches two different pointers to one
// object. A null equals only another null, which also keeps IsEqual from being called through a
// null pointer.
bool SameObject(ZYLBaseUnknown* a, ZYLBaseUnknown* b) {
  if (!a || !b) return a == b;
  return a == b || a->IsEqual(b) != 0;
}

// The element answering the interface named iName (a query by name), or,
// failing that, the element itself when its class is a kind of iName.
ZYLBaseUnknown* AnswerByName(ZYLBaseUnknown* iElement, const char* iName) {
  void* out = nullptr;
  if (SUCCEEDED(iElement->QueryInterface(iName, &out)) && out) return static_cast<ZYLBaseUnknown*>(out);
  if (iElement->IsAKindOf(iName)) {
    // The query above already gives the caller a reference; here the element is handed back as it
    // is, so the reference has to be added.
    iElement->AddRef();
    return iElement;
  }
  return nullptr;
}

}  // namespace

// --- memory ------------------------------------------------------------------

t_ZYLCXNewMetaBloc ZYLPathElement::cganew = {};
ZYLKRNMutex ZYLPathElement::cgamutex;

// Only an exact size match goes to the pool, whose slots are sized for ZYLPathElement. operator
// delete makes the same test, so a block returns to where it came from; keep the two in step.
void* ZYLPathElement::operator new(size_t iSize) {
  void* slot = iSize == sizeof(ZYLPathElement)
                   ? ZYLCGAMEM::New(&cganew, &cgamutex, iSize, kZYLPathElementPoolChunk, "ZYLPathElement")
                   : ::operator new(iSize);
  if (!slot) throw std::bad_alloc();
  return slot;
}

void ZYLPathElement::operator delete(void* iObject, size_t iSize) noexcept {
  // The destructor is virtual, so iSize is the size of the object's real class even when it is
  // deleted through a base pointer.
  if (iSize == sizeof(ZYLPathElement))
    ZYLCGAMEM::Delete(&cganew, &cgamutex, iObject);
  else
    ::operator delete(iObject);
}

// --- elements ------------------------------------------------------------------

ZYLPathElement::Elements::Elements(const Elements& iOther) { Assign(iOther); }

ZYLPathElement::Elements::~Elements() {
  clear();
  if (!IsInline()) ::operator delete(_data);
}

void ZYLPathElement::Elements::reserve(size_t iCount) {
  if (iCount <= _capacity) return;
  // _capacity is 32 bits wide; a larger count would be cut short by the cast below.
  if (iCount > UINT32_MAX) throw std::length_error("ZYLPathElement: too many elements");
  auto* room = static_cast<ZYLBaseUnknown_var*>(::operator new(iCount * sizeof(ZYLBaseUnknown_var)));
  for (uint32_t i = 0; i < _size; ++i) {
    new (room + i) ZYLBaseUnknown_var(std::move(_data[i]));
    _data[i].~ZYLBaseUnknown_var();
  }
  // The inline slots are part of the path object, so only a separate block is freed.
  if (!IsInline()) ::operator delete(_data);
  _data = room;
  _capacity = static_cast<uint32_t>(iCount);
}

void ZYLPathElement::Elements::push_back(ZYLBaseUnknown* iObject) {
  // Room doubles when full: from the inline four, the fifth element moves the path to a block of 8
  // and the ninth to one of 16. The capacity starts at 4 and never shrinks, so doubling always
  // gains room.
  if (_size == _capacity) reserve(2 * static_cast<size_t>(_capacity));
  new (_data + _size) ZYLBaseUnknown_var(iObject);
  ++_size;
}

void ZYLPathElement::Elements::insert(const ZYLBaseUnknown_var* iAt, ZYLBaseUnknown* iObject) {
  // Kept as an index because push_back may move the elements to a new block and leave iAt
  // dangling.
  const size_t at = static_cast<size_t>(iAt - _data);
  push_back(iObject);
  // Brings the appended element to its place: inserting X at index 1 of A B C first gives A B C X,
  // then A X B C.
  std::rotate(_data + at, _data + _size - 1, _data + _size);
}

void ZYLPathElement::Elements::erase(const ZYLBaseUnknown_var* iAt) {
  ZYLBaseUnknown_var* at = _data + (iAt - _data);
  // Moves the later elements down one slot, then destroys the emptied last one: erasing B from A B
  // C leaves A C.
  std::move(at + 1, end(), at);
  --_size;
  _data[_size].~ZYLBaseUnknown_var();
}

void ZYLPathElement::Elements::clear() {
  for (uint32_t i = 0; i < _size; ++i) _data[i].~ZYLBaseUnknown_var();
  _size = 0;
}

void ZYLPathElement::Elements::Assign(const Elements& iOther) {
  // Without this test, clear would drop the very elements about to be copied.
  if (this == &iOther) return;
  clear();
  reserve(iOther._size);
  for (const ZYLBaseUnknown_var& element : iOther) push_back(element.Get());
}

// --- path --------------------------------------------------------------------

void ZYLPathElement::ReleaseAhead(const ZYLBaseUnknown* iMember, int iStep) {
  // Paths only (a derived class is merely not asked ahead); the type is
  // read from the object's first line, asked for at step 1.
  if (typeid(*iMember) != typeid(ZYLPathElement)) return;
  // The exact type test above is what makes this cast valid.
  const auto* path = static_cast<const ZYLPathElement*>(iMember);
  if (path->_elements.empty()) return;
  // With look-aheads of 8, 4 and 2, member 20 is asked for at turn 12, its block at turn 16 and
  // its elements' objects at turn 18. Reading the handles already at step 2 would wait for the
  // block.
  if (iStep == 2 && !path->_elements.IsInline()) {
    ZYLPrefetchLines(path->_elements.data(), path->_elements.size() * sizeof(ZYLBaseUnknown_var));
    return;
  }
  // Elements in the path object came with it at step 1: their objects are
  // asked for at step 2 already, so that in a set of thousands of paths
  // their counts are there when released.
  if (iStep == 3 && path->_elements.IsInline()) return;
  for (const ZYLBaseUnknown_var& element : path->_elements)
    if (element) ZYLPrefetchLines(element.Get(), sizeof(ZYLBaseUnknown));
}

ZYLPathElement::ZYLPathElement() = default;

ZYLPathElement::ZYLPathElement(ZYLBaseUnknown* iRoot) {
  if (iRoot) _elements.push_back(iRoot);
}

// The cursor is not copied: the Next calls on the new path answer null until one of the Init calls
// is made.
ZYLPathElement::ZYLPathElement(const ZYLPathElement& iOther) : ZYLBaseUnknown(iOther), _elements(iOther._elements) {}

ZYLPathElement& ZYLPathElement::operator=(const ZYLPathElement& iOther) {
  if (this != &iOther) {
    _elements.Assign(iOther._elements);
    _cursor = -1;
    _step = 0;
  }
  return *this;
}

ZYLPathElement::~ZYLPathElement() = default;

int ZYLPathElement::GetSize() const { return static_cast<int>(_elements.size()); }

ZYLBaseUnknown* ZYLPathElement::GetElement(int iPos) const {
  if (iPos < 1 || iPos > GetSize()) return nullptr;
  return _elements[static_cast<size_t>(iPos - 1)].Get();
}

ZYLBaseUnknown* ZYLPathElement::GetLeaf() const { return _elements.empty() ? nullptr : _elements.back().Get(); }

ZYLBaseUnknown* ZYLPathElement::GetTop() const { return _elements.empty() ? nullptr : _elements.front().Get(); }

HRESULT ZYLPathElement::AddChildElement(ZYLBaseUnknown* iObject, ZYLBaseUnknown* iFather) {
  if (!iObject) return E_INVALIDARG;
  if (!iFather) {
    _elements.push_back(iObject);
    return S_OK;
  }
  // The search runs from the top, so when the father occurs twice the upper one counts. Adding X
  // under A in A B C gives A X B C; under the leaf C, X becomes the new leaf.
  auto it = std::find_if(_elements.begin(), _elements.end(),
                         [iFather](const ZYLBaseUnknown_var& e) { return SameObject(e.Get(), iFather); });
  if (it == _elements.end()) return E_FAIL;
  _elements.insert(it + 1, iObject);
  return S_OK;
}

void ZYLPathElement::Reserve(int iCount) {
  // A negative count would turn into a huge one in the cast, so it is ignored.
  if (iCount > 0) _elements.reserve(static_cast<size_t>(iCount));
}

HRESULT ZYLPathElement::AddFatherElement(ZYLBaseUnknown* iObject) {
  if (!iObject) return E_INVALIDARG;
  _elements.insert(_elements.begin(), iObject);
  return S_OK;
}

HRESULT ZYLPathElement::RemoveElement(ZYLBaseUnknown* iObject) {
  if (!iObject) return E_INVALIDARG;
  auto it = std::find_if(_elements.begin(), _elements.end(),
                         [iObject](const ZYLBaseUnknown_var& e) { return SameObject(e.Get(), iObject); });
  if (it == _elements.end()) return E_FAIL;
  _elements.erase(it);
  // The later elements have changed position, so a walk under way ends here and must be started
  // again.
  _cursor = -1;
  return S_OK;
}

void ZYLPathElement::RemoveAllElements() {
  _elements.clear();
  _cursor = -1;
}

void ZYLPathElement::InitToLeafElement() {
  // An empty path gives -1, which already means walked through.
  _cursor = GetSize() - 1;
  _step = -1;
}

void ZYLPathElement::InitToTopElement() {
  _cursor = _elements.empty() ? -1 : 0;
  _step = 1;
}

ZYLBaseUnknown* ZYLPathElement::NextFatherElement() {
  if (_cursor < 0 || _cursor >= GetSize()) return nullptr;
  ZYLBaseUnknown* element = _elements[static_cast<size_t>(_cursor)].Get();
  --_cursor;
  return element;
}

ZYLBaseUnknown* ZYLPathElement::NextChildElement() {
  if (_cursor < 0 || _cursor >= GetSize()) return nullptr;
  ZYLBaseUnknown* element = _elements[static_cast<size_t>(_cursor)].Get();
  ++_cursor;
  // Going up, the cursor reaches -1 by itself; going down it must be set. Left at the size, it
  // would become valid again as soon as an element was added.
  if (_cursor >= GetSize()) _cursor = -1;
  return element;
}

ZYLBaseUnknown* ZYLPathElement::SearchObject(const char* iName, int iFromLeaf) const {
  if (!iName) return nullptr;
  // Each element is tried for both the interface and the class before the next one, so a nearer
  // match by class wins over a farther one by interface.
  if (iFromLeaf) {
    for (auto it = _elements.rbegin(); it != _elements.rend(); ++it)
      if (ZYLBaseUnknown* found = AnswerByName(it->Get(), iName)) return found;
  } else {
    for (const auto& e : _elements)
      if (ZYLBaseUnknown* found = AnswerByName(e.Get(), iName)) return found;
  }
  return nullptr;
}

ZYLBaseUnknown* ZYLPathElement::FindElement(const IID& iIID) const {
  for (auto it = _elements.rbegin(); it != _elements.rend(); ++it) {
    void* out = nullptr;
    if (SUCCEEDED((*it)->QueryInterface(iIID, &out)) && out) return static_cast<ZYLBaseUnknown*>(out);
  }
  return nullptr;
}

HRESULT ZYLPathElement::SearchObject(const IID& iIID, void** oObject) {
  if (!oObject) return E_INVALIDARG;
  *oObject = FindElement(iIID);
  // The output is written in both cases, so it holds null when no element answers.
  return *oObject ? S_OK : E_NOINTERFACE;
}

void ZYLPathElement::Reverse() {
  std::reverse(_elements.begin(), _elements.end());
  _cursor = -1;
}

ZYLPathElement* ZYLPathElement::Clone() const { return new ZYLPathElement(*this); }

int ZYLPathElement::IsSamePath(const ZYLPathElement& iOther) const {
  // Equal sizes also keep the index valid for both paths in the loop.
  if (_elements.size() != iOther._elements.size()) return 0;
  for (size_t i = 0; i < _elements.size(); ++i)
    if (!SameObject(_elements[i].Get(), iOther._elements[i].Get())) return 0;
  return 1;
}

int ZYLPathElement::Contains(ZYLBaseUnknown* iObject) const {
  if (!iObject) return 0;
  return std::any_of(_elements.begin(), _elements.end(),
                     [iObject](const ZYLBaseUnknown_var& e) { return SameObject(e.Get(), iObject); })
             ? 1
             : 0;
}

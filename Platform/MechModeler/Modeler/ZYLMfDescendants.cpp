/*
 * Keeps the ordered children of a feature as a list of handlers and answers the ZYLIDescendants
 * calls on it. Insertion and removal both identify a child through Same, so a child appears at
 * most once whichever handler it is passed by.
 */
#include "ZYLMfDescendants.h"

#include <algorithm>

#include "ZYLIPrtContainer.h"
#include "ZYLMetaClass.h"

ZYLImplementClass(ZYLMfDescendants, ZYLBaseUnknown, ZYLDataExtension, "MfShapeFeature", "MechModeler");
ZYLBindInterface(ZYLIDescendants, ZYLMfDescendants);

namespace {
bool Same(const ZYLISpecObject_var& a, const ZYLISpecObject_var& b) {
  // Compares the underlying spec objects and not the handlers; a null handler matches nothing, not
  // even another null.
  return a && b && a->GetSpecObject() == b->GetSpecObject();
}
}  // namespace

ZYLMfDescendants::ZYLMfDescendants() = default;
ZYLMfDescendants::~ZYLMfDescendants() = default;

// Position 0 lies outside the valid range, which makes InsertChild append.
void ZYLMfDescendants::AddChild(const ZYLISpecObject_var& iChild) { InsertChild(iChild, 0); }

void ZYLMfDescendants::InsertChild(const ZYLISpecObject_var& iChild, int iPosition) {
  if (!iChild) return;
  if (std::any_of(_children.begin(), _children.end(), [&](const ZYLISpecObject_var& c) { return Same(c, iChild); }))
    return;
  // Positions count from 1: with three children, 2 inserts before the second, while 0 or 4
  // appends.
  if (iPosition >= 1 && iPosition <= static_cast<int>(_children.size()))
    _children.insert(_children.begin() + (iPosition - 1), iChild);
  else
    _children.push_back(iChild);
}

void ZYLMfDescendants::ListChildren(const char* iInterfaceName, ZYLListVal<ZYLISpecObject_var>& oChildren) {
  for (const ZYLISpecObject_var& child : _children) {
    if (iInterfaceName) {
      void* answer = nullptr;
      if (child->QueryInterface(iInterfaceName, &answer) != S_OK || !answer) continue;
      // The query only tests for the interface, so the reference it handed out is given back at
      // once; otherwise each listing would leak one.
      static_cast<ZYLBaseUnknown*>(answer)->Release();
    }
    oChildren.Append(child);
  }
}

int ZYLMfDescendants::RemoveChild(const ZYLISpecObject_var& iChild) {
  const auto it =
      std::find_if(_children.begin(), _children.end(), [&](const ZYLISpecObject_var& c) { return Same(c, iChild); });
  if (it == _children.end()) return 0;
  _children.erase(it);
  return 1;
}

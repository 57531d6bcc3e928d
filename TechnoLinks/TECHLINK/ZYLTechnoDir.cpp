/*
 * Keeps one tree of folder objects for the process and finds, grows and prunes it by path or by
 * name. Create looks a path up first and, when it is missing, creates the folder part before the
 * last component, so a father exists before its child. Each new object registers itself with its
 * father or, without one, in the list of roots. Removal runs the other way, from the leaves up,
 * and each object gives up its creation reference at its very end.
 */
#include "ZYLTechnoDir.h"

#include "ZYLMetaClass.h"
#include "ZYLTechnoPaths.h"
#include "ZYLTechnoTrace.h"

ZYLImplementClass(ZYLTechnoDir, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "ObjectModelerBase");

ZYLRawCollPV* ZYLTechnoDir::_TechnoDirList = nullptr;

namespace {
// The complete path of a root made from an empty name.
constexpr const char* kEmptyRootName = "\\\\";
}  // namespace

ZYLTechnoDir::ZYLTechnoDir() = default;

ZYLTechnoDir::ZYLTechnoDir(const ZYLString& iPath) : _completePath(iPath) {
  ZYLString folder, last;
  ZYLTechnoCutPath(iPath, folder, last);
  _name = last;
  if (folder.GetLengthInByte() > 0) _father = Create(folder);
  Register();
}

ZYLTechnoDir::ZYLTechnoDir(const ZYLString& iName, ZYLTechnoDir* iFather) : _name(iName), _father(iFather) {
  if (_father)
    _completePath = ZYLTechnoJoinPath(_father->GetCompletePath(), iName);
  else
    _completePath = ZYLTechnoJoinPath(iName.GetLengthInByte() > 0 ? iName : ZYLString(kEmptyRootName), ZYLString());
  Register();
}

// Frees only the list. The children are not owned through it: remove has them leave one by one.
ZYLTechnoDir::~ZYLTechnoDir() { delete _children; }

void ZYLTechnoDir::Register() {
  _registered = true;
  if (_father) {
    _father->AddChild(this);
    return;
  }
  if (!_TechnoDirList) _TechnoDirList = new ZYLRawCollPV;
  _TechnoDirList->Append(this);
}

ZYLTechnoDir* ZYLTechnoDir::Create(const ZYLString& iPath) {
  if (ZYLTechnoDir* found = Find(iPath)) {
    ZYLTechnoTracePrint(ZYLTechnoTraceServices, "\n    ZYLTechnoDir::Create l'objet existe deja %s\n ",
                        found->GetName().CastToCharPtr());
    return found;
  }
  ZYLString folder, last;
  ZYLTechnoCutPath(iPath, folder, last);
  // The recursion ends at a component whose folder part is empty; that one gets a null father and
  // becomes a root.
  ZYLTechnoDir* father = folder.GetLengthInByte() > 0 ? Create(folder) : nullptr;
  return new ZYLTechnoDir(last, father);
}

ZYLTechnoDir* ZYLTechnoDir::Create(const ZYLString& iName, ZYLTechnoDir* iFather) {
  if (ZYLTechnoDir* found = Find(iName, iFather)) {
    ZYLTechnoTracePrint(ZYLTechnoTraceServices, "\n    ZYLTechnoDir::Create l'objet existe deja %s\n ",
                        found->GetName().CastToCharPtr());
    return found;
  }
  return new ZYLTechnoDir(iName, iFather);
}

ZYLTechnoDir* ZYLTechnoDir::Find(const ZYLString& iPath) {
  ZYLString folder, last;
  ZYLTechnoCutPath(iPath, folder, last);
  if (folder.GetLengthInByte() > 0) {
    // One missing ancestor ends the search with null, since no child can be registered below it.
    ZYLTechnoDir* father = Find(folder);
    return father ? father->FindChild(last) : nullptr;
  }
  return Find(last, nullptr);
}

// A null father means a search among the roots only, not in the whole tree.
ZYLTechnoDir* ZYLTechnoDir::Find(const ZYLString& iName, ZYLTechnoDir* iFather) {
  if (iFather) return iFather->FindChild(iName);
  if (!_TechnoDirList) return nullptr;
  for (void* item : *_TechnoDirList) {
    auto* root = static_cast<ZYLTechnoDir*>(item);
    if (root->_name == iName) return root;
  }
  return nullptr;
}

// Takes the first root again on each turn, because remove shortens the list and deletes it with
// the last root; hence the null test in the condition.
void ZYLTechnoDir::RemoveAll() {
  while (_TechnoDirList && _TechnoDirList->Size() > 0) static_cast<ZYLTechnoDir*>((*_TechnoDirList)[1])->remove();
}

ZYLTechnoDir* ZYLTechnoDir::FindChild(const ZYLString& iName) const {
  if (!_children) return nullptr;
  for (void* item : *_children) {
    auto* child = static_cast<ZYLTechnoDir*>(item);
    if (child->_name == iName) return child;
  }
  return nullptr;
}

void ZYLTechnoDir::remove() {
  // Makes sure that the creation reference is released once, even when remove is called again by a
  // holder.
  if (!_registered) return;
  _registered = false;
  while (_children && _children->Size() > 0) static_cast<ZYLTechnoDir*>((*_children)[1])->remove();
  // The list is empty by now: each child took itself out through RemoveChild, which needed the
  // list until then.
  delete _children;
  _children = nullptr;
  if (_father) {
    _father->RemoveChild(this);
    // A holder may keep this object alive after its removal, so it must not go on pointing to a
    // father that may die first.
    _father = nullptr;
  } else if (_TechnoDirList) {
    _TechnoDirList->RemoveValue(this);
    if (_TechnoDirList->Size() == 0) {
      delete _TechnoDirList;
      _TechnoDirList = nullptr;
    }
  }
  // Must stay last, as it can destroy this object.
  Release();
}

void ZYLTechnoDir::AddChild(ZYLTechnoDir* iChild) {
  if (!iChild) return;
  if (!_children) _children = new ZYLRawCollPV;
  _children->Append(iChild);
}

void ZYLTechnoDir::RemoveChild(ZYLTechnoDir* iChild) {
  if (_children) _children->RemoveValue(iChild);
}

ZYLBaseUnknown* CreateTechnoDir(const ZYLString& iPath, const IID& iIID) {
  // Create only lends its pointer; the reference for the caller comes from the query.
  return ZYLTechnoQuery(ZYLTechnoDir::Create(iPath), iIID);
}

ZYLBaseUnknown* FindTechnoDir(const ZYLString& iPath, const IID& iIID) {
  return ZYLTechnoQuery(ZYLTechnoDir::Find(iPath), iIID);
}

ZYLBaseUnknown* FindTechnoDir(const ZYLString& iPath, const char* iIntfName) {
  return ZYLTechnoQuery(ZYLTechnoDir::Find(iPath), iIntfName);
}

// The object-centric extension.
#include "ZYLDMUObjectCentric.h"

#include "ZYLIDMURelatedObjects.h"
#include "ZYLISpecObject.h"
#include "ZYLMetaClass.h"

#include <memory>

ZYLDefineInterface(ZYLIDMUObjectCentric, {0x82A78465, 0xABFE, 0x0000, {0x02, 0x80, 0x02, 0x0C, 0xC2, 0x00, 0x00, 0x00}});
// The extension holds state (_centre and _selfCentred), so each extended object needs an instance
// of its own that lives between calls.
ZYLImplementClass(ZYLDMUObjectCentric, ZYLBaseUnknown, ZYLDataExtension, "ZYLBaseUnknown", "NavigatorHYXUI");
ZYLBindInterface(ZYLIDMUObjectCentric, ZYLDMUObjectCentric);

namespace {

// Display names that say nothing (an unnamed instance).
bool ZYLDMUObjectCentricBlankName(const ZYLUnicodeString& iName) {
  const std::string name = iName.Std();
  return name.empty() || name == ".1" || name == ".1.1";
}

bool ZYLDMUObjectCentricSame(const ZYLIDMUObjectCentric_var& iFirst, const ZYLIDMUObjectCentric_var& iSecond) {
  // Two empty handles count as the same centre, while one empty handle never matches a filled one.
  // This also keeps IsEqual from being called through an empty handle.
  if (!iFirst || !iSecond) return !iFirst && !iSecond;
  return iFirst->IsEqual(iSecond.Get()) != 0;
}

}  // namespace

ZYLDMUObjectCentric::ZYLDMUObjectCentric() = default;
ZYLDMUObjectCentric::~ZYLDMUObjectCentric() = default;

int ZYLDMUObjectCentric_PreCond(ZYLBaseUnknown* iObject) {
  if (!iObject) return 0;
  ZYLIDMURelatedObjects_var related(iObject->GetImpl(0));
  return related ? 1 : 0;
}

// Tries the sources from most to least readable: the feature's display name, then the alias, then
// the class name. The list therefore always holds exactly one entry. A feature shown as ".1" is
// skipped as blank, so its alias is used if it has text.
ZYLListValZYLUnicodeString* ZYLDMUObjectCentric::GetIdentificators() {
  auto list = std::make_unique<ZYLListValZYLUnicodeString>();
  ZYLBaseUnknown* object = GetImpl(0);
  if (ZYLISpecObject_var feature(object); feature) {
    const ZYLUnicodeString name = feature->GetDisplayName();
    if (!ZYLDMUObjectCentricBlankName(name)) {
      list->Append(name);
      return list.release();
    }
  }
  if (ZYLIAlias_var alias(object); alias) {
    const ZYLUnicodeString text = alias->GetAlias();
    if (!text.Std().empty()) {
      list->Append(text);
      return list.release();
    }
  }
  list->Append(ZYLUnicodeString(object ? object->IsA() : "ZYLBaseUnknown"));
  return list.release();
}

ZYLIDMUObjectCentric_var ZYLDMUObjectCentric::GetObjectCentric() {
  // The handle to the object itself is built anew for each call, because _centre is left empty in
  // this case.
  if (_selfCentred) return ZYLIDMUObjectCentric_var(GetImpl(0));
  return _centre;
}

// Replaces any earlier centre. An empty handle clears both fields, after which GetObjectCentric
// answers an empty handle and GetChildren null.
void ZYLDMUObjectCentric::SetObjectCentric(const ZYLIDMUObjectCentric_var& iCentre) {
  // IsEqual decides whether the centre is this object, so a handle to another interface of it can
  // be recognised too. The flag has to be set first, since the next line uses it to choose what
  // _centre keeps.
  _selfCentred = iCentre && GetImpl(0) && iCentre->IsEqual(GetImpl(0));
  _centre = _selfCentred ? ZYLIDMUObjectCentric_var() : iCentre;
}

ZYLListValZYLBaseUnknown_var* ZYLDMUObjectCentric::GetChildren() {
  const ZYLIDMUObjectCentric_var centre = GetObjectCentric();
  if (!centre) return nullptr;
  auto children = std::make_unique<ZYLListValZYLBaseUnknown_var>();
  ZYLIDMURelatedObjects_var related(GetImpl(0));
  // An object with a centre but no related objects answers an empty list, unlike the null answered
  // above when there is no centre.
  if (!related) return children.release();
  if (std::unique_ptr<ZYLListValZYLBaseUnknown_var> roots(related->GetRoots()); roots) {
    for (const ZYLBaseUnknown_var& root : *roots) {
      ZYLIDMUObjectCentric_var rootCentric(root.Get());
      if (!rootCentric || rootCentric->GetObjectCentric()) continue;
      // The root needs its centre before it is navigated in turn, since its own GetChildren
      // answers null without one.
      rootCentric->SetObjectCentric(centre);
      children->Append(ZYLBaseUnknown_var(rootCentric.Get()));
    }
  }
  const bool isCentre = _selfCentred;
  if (std::unique_ptr<ZYLListValZYLBaseUnknown_var> leaves(related->GetLeaves()); leaves) {
    for (const ZYLBaseUnknown_var& leaf : *leaves) {
      ZYLIDMUObjectCentric_var leafCentric(leaf.Get());
      if (!leafCentric) continue;
      if (isCentre) {
        if (!ZYLDMUObjectCentricSame(leafCentric->GetObjectCentric(), centre))
          leafCentric->SetObjectCentric(ZYLIDMUObjectCentric_var());
        else
          leafCentric->SetObjectCentric(centre);
        children->Append(ZYLBaseUnknown_var(leafCentric.Get()));
      } else if (ZYLDMUObjectCentricSame(leafCentric, centre)) {
        children->Append(ZYLBaseUnknown_var(leafCentric.Get()));
      }
    }
  }
  return children.release();
}

ZYLListValZYLIDMUObjectCentric_var* ZYLDMUObjectCentric::ListRoots() {
  ZYLIDMURelatedObjects_var related(GetImpl(0));
  if (!related) return nullptr;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> roots(related->GetRoots());
  if (!roots) return nullptr;
  std::unique_ptr<ZYLListValZYLIDMUObjectCentric_var> result;
  for (const ZYLBaseUnknown_var& root : *roots) {
    // The list is made inside the loop, so an empty set of roots leaves it null, while roots that
    // are not object-centric still produce an empty list.
    if (!result) result = std::make_unique<ZYLListValZYLIDMUObjectCentric_var>();
    if (ZYLIDMUObjectCentric_var rootCentric(root.Get()); rootCentric) result->Append(rootCentric);
  }
  return result.release();
}

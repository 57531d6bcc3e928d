// The edge fillet's members read in place: the ribbons' lists are walked
// by their sizes and only the wanted entry is read.
#include "ZYLIEdgeFilletMembers.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMfBRep.h"
#include "ZYLPrtEdgeFillet.h"
#include "ZYLPrtFilletTools.h"

#include <vector>

ZYLDefineInterface(ZYLIEdgeFilletMembers,
                   {0x3c8e51a7, 0x92d4, 0x4f6b, {0xa1, 0x5e, 0x27, 0x0b, 0xd9, 0x64, 0x3f, 0x8c}});
ZYLBindInterface(ZYLIEdgeFilletMembers, ZYLPrtEdgeFillet);

namespace {
// The size of a list attribute (0 when the key is not there).
int ListSize(ZYLISpecAttrAccess* iAccess, ZYLISpecAttrKey* iKey) {
  if (!iAccess || !iKey || !iAccess->TestAttrKey(iKey)) return 0;
  const int size = iAccess->GetListSize(iKey);
  return size > 0 ? size : 0;
}

// A ribbon's object list (null access for a ribbon that is no edge ribbon).
ZYLISpecAttrAccess_var ObjectAccess(const ZYLISpecObject_var& iRibbon, ZYLISpecAttrKey*& oKey) {
  oKey = nullptr;
  if (!ZYLIPrtEdgeRibbon_var(iRibbon.Get())) return ZYLISpecAttrAccess_var();
  ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(iRibbon);
  if (access) oKey = ZYLKeySetSolidShaping::GetKeyEdgeRibbonObjectList(access.Get());
  return access;
}

// The first ribbon's kept edges, when it is a constant ribbon.
ZYLISpecAttrAccess_var KeepAccess(const std::vector<ZYLISpecObject_var>& iRibbons, ZYLISpecAttrKey*& oKey) {
  oKey = nullptr;
  if (iRibbons.empty() || !ZYLIPrtCstEdgeRibbon_var(iRibbons.front().Get())) return ZYLISpecAttrAccess_var();
  ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(iRibbons.front());
  if (access) oKey = ZYLKeySetSolidShaping::GetKeyCstEdgeRibbonKeepEdgeList(access.Get());
  return access;
}
}  // namespace

int ZYLPrtEdgeFillet::GetObjectCount() {
  int count = 0;
  for (const ZYLISpecObject_var& ribbon : Ribbons()) {
    ZYLISpecAttrKey* key = nullptr;
    ZYLISpecAttrAccess_var access = ObjectAccess(ribbon, key);
    count += ListSize(access.Get(), key);
  }
  return count;
}

ZYLISpecObject_var ZYLPrtEdgeFillet::GetObjectAt(int iPosition) {
  if (iPosition < 1) return ZYLISpecObject_var();
  int rest = iPosition;
  for (const ZYLISpecObject_var& ribbon : Ribbons()) {
    ZYLISpecAttrKey* key = nullptr;
    ZYLISpecAttrAccess_var access = ObjectAccess(ribbon, key);
    const int size = ListSize(access.Get(), key);
    if (rest > size) {
      rest -= size;
      continue;
    }
    ZYLISpecObject_var element = access->GetSpecObject(key, rest);
    return ZYLIMfBRep_var(element.Get()) ? element : ZYLISpecObject_var();
  }
  return ZYLISpecObject_var();
}

int ZYLPrtEdgeFillet::GetKeepEdgeCount() {
  ZYLISpecAttrKey* key = nullptr;
  ZYLISpecAttrAccess_var access = KeepAccess(Ribbons(), key);
  return ListSize(access.Get(), key);
}

ZYLISpecObject_var ZYLPrtEdgeFillet::GetKeepEdgeAt(int iPosition) {
  ZYLISpecAttrKey* key = nullptr;
  ZYLISpecAttrAccess_var access = KeepAccess(Ribbons(), key);
  if (iPosition < 1 || iPosition > ListSize(access.Get(), key)) return ZYLISpecObject_var();
  return access->GetSpecObject(key, iPosition);
}

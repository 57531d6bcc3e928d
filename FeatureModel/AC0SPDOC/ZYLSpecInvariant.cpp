// The invariant of a feature and its size in the container stream.
#include "ZYLSpecInvariant.h"

#include "CORBAAny.h"
#include "ZYLFeatContainer.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecValRoot.h"
#include "ZYLTrace.h"
#include "ZYLUuid.h"

ZYLImplementClass(ZYLSpecInvariant, ZYLBaseUnknown, ZYLCodeExtension, "ZYLSpecObject", "FeatureModeler");
ZYLBindInterface(ZYLIInvariant, ZYLSpecInvariant);

namespace {

// Fixed sizes of the stream.
constexpr int kNoRelation = 1;
// Counted once for each side, private or not, that has no attributes: a feature with no own
// attributes at all takes 2 for them.
constexpr int kEmptyCache = 1;
constexpr int kNameExtra = 2;
constexpr int kRealSize = 9;
constexpr int kFlagSize = 1;
constexpr int kIntegerSize = 1;
constexpr int kListExtra = 2;
constexpr int kSpecInvariantUuidBytes = 16;
// Bound of a reference chain walked.
constexpr int kMostChain = 100000;

// The own attributes of a feature of one side: private (access 0) or not.
std::vector<ZYLSpecAttribute*> Cache(ZYLSpecObject* iFeature, bool iPrivate) {
  std::vector<ZYLSpecAttribute*> cache;
  // Null entries are skipped, and the result is a new list on each call, so callers can walk it
  // without touching the feature's own table.
  for (ZYLSpecAttribute* a : iFeature->GetOwnAttributes())
    if (a && (a->GetAccess() == sp_PRIVATE) == iPrivate) cache.push_back(a);
  return cache;
}

void DumpFeature(ZYLSpecObject* iFeature) {
  ZYLTrace& out = ZYLSpecTrace(ZYLSpecChannel::Error);
  out.TraPrint(1, "Feature %s (%s)\n", iFeature->GetName().ConvertToChar(), iFeature->IsA());
  for (ZYLSpecAttribute* a : iFeature->GetOwnAttributes())
    if (a)
      out.TraPrint(1, "   %s owner %s access %d\n", a->GetName().ConvertToChar(),
                   a->GetOwner() ? a->GetOwner()->GetName().ConvertToChar() : "(none)", a->GetAccess());
}

}  // namespace

ZYLSpecObject* ZYLSpecInvariant::Feature() const {
  // The feature given to a static form wins. Without one, the object this extension belongs to is
  // asked for, and the result is null when that is not a feature.
  return _given ? _given : dynamic_cast<ZYLSpecObject*>(GetImpl(0));
}

ZYLCheckOutputCode ZYLSpecInvariant::CheckInstance() { return Run(); }
int ZYLSpecInvariant::GetSize() { return Size(); }

ZYLCheckOutputCode ZYLSpecInvariant::CheckInstance(ZYLSpecObject* iFeature) {
  if (!iFeature) return ZYLCheckError;
  // A check object on the stack serves this one call. _given must be set before Run, because
  // ResetLocals reads the feature through it.
  ZYLSpecInvariant check;
  check._given = iFeature;
  return check.Run();
}

int ZYLSpecInvariant::GetSize(ZYLSpecObject* iFeature) {
  if (!iFeature) return 0;
  ZYLSpecInvariant check;
  check._given = iFeature;
  return check.Size();
}

ZYLCheckOutputCode ZYLSpecInvariant::Run() {
  ResetLocals();
  if (!_feature) return ZYLCheckError;
  CheckDefinition();
  CheckAttributes();
  return _code;
}

// Must run first in both Run and Size: the other methods use these fields without fetching them
// again, and _code would otherwise keep the result of an earlier check.
void ZYLSpecInvariant::ResetLocals() {
  _feature = Feature();
  _reference = _feature ? _feature->GetReferencePtr() : nullptr;
  _startup = _feature ? _feature->GetStartUpPtr() : nullptr;
  _father = _feature ? _feature->GetFatherObject() : nullptr;
  _code = ZYLCheckSound;
}

void ZYLSpecInvariant::SetCurrentCode(ZYLCheckOutputCode iCode, ZYLSpecAttribute*) {
  // Codes only rise, so the order of the tests does not matter: once 2 is recorded, a later 0 or 1
  // leaves it at 2.
  if (iCode > _code) _code = iCode;
}

void ZYLSpecInvariant::CheckDefinition() {
  // A startup is recognised by being its own startup. It needs no further test once it is known to
  // have no reference.
  if (_startup == _feature) {
    if (_reference) SetCurrentCode(ZYLCheckError);
    return;
  }
  if (!_reference) SetCurrentCode(ZYLCheckError);
  if (!_startup) return SetCurrentCode(ZYLCheckError);
  if (!_reference) return;
  // A reference of another document: nothing more to compare.
  if (_reference->GetFeatPlug() != _feature->GetFeatPlug()) return;
  // An instance made directly from a startup passes as well, since that startup gives itself as
  // its startup.
  if (_reference->GetStartUpPtr() != _startup) SetCurrentCode(ZYLCheckError);
}

void ZYLSpecInvariant::CheckAttributes() {
  for (bool isPrivate : {false, true})
    for (ZYLSpecAttribute* a : Cache(_feature, isPrivate)) CheckAttributeOwner(a);
}

// An attribute owned by the feature passes at once. Otherwise the reference chain is searched for
// the owner, and only a private attribute may belong to a level found there. With A referring to B
// and B to C, a private attribute of A owned by C passes, while a public one fails.
void ZYLSpecInvariant::CheckAttributeOwner(ZYLSpecAttribute* iAttribute) {
  ZYLSpecObject* owner = iAttribute ? iAttribute->GetOwner() : nullptr;
  if (!owner) return SetCurrentCode(ZYLCheckError, iAttribute);
  if (owner == _feature) return;
  bool passed = false;
  int depth = 0;
  // The walk ends at a null reference, at a level that refers to itself, or on coming back to the
  // feature. The depth bound stops a loop among the other levels, which none of these would catch.
  for (ZYLSpecObject* level = _feature->GetReferencePtr(); level && level != _feature && ++depth < kMostChain;
       level = level->GetReferencePtr() == level ? nullptr : level->GetReferencePtr()) {
    if (level != owner) continue;
    if (iAttribute->GetAccess() == sp_PRIVATE) {
      passed = true;
      break;
    }
    SetCurrentCode(ZYLCheckError, iAttribute);
  }
  if (passed) return;
  // Reached when the owner is not in the chain or the attribute is not private. Recording the
  // error a second time changes nothing, as the greater code is kept.
  SetCurrentCode(ZYLCheckError, iAttribute);
  DumpFeature(_feature);
}

// ---------------------------------------------------------------------------
// Size.
// ---------------------------------------------------------------------------

int ZYLSpecInvariant::GetSize(const ZYLUnicodeString& iText) {
  return static_cast<int>(iText.Std().size()) + 1;
}

int ZYLSpecInvariant::GetSize(const _SEQUENCE_octet& iBytes) { return static_cast<int>(iBytes.length()) + 1; }

// A target in the same container counts 1. One elsewhere counts 17 when it has an identifier, 16
// bytes plus 1, and 1 when it has none.
int ZYLSpecInvariant::GetRelationSize(ZYLSpecObject* iTarget) const {
  if (iTarget->GetFeatPlug() == _feature->GetFeatPlug()) return kNoRelation;
  const ZYLUuid* id = iTarget->GetUUID();
  return id ? kSpecInvariantUuidBytes + 1 : 1;
}

// An attribute reference counts 1 whatever the type. Reals and integers count their fixed size
// even when unset, while the other sized types count 0 until a value is set.
int ZYLSpecInvariant::GetZYL_SPEC_VALUESize(const ZYLSpecValRoot* iValue, const ZYLSpecAttribute* iAttribute,
                                            int iType) const {
  if (!iValue) return 0;
  if (iValue->IsAttributeReference()) return 1;
  const bool set = iValue->TestAttributeValue() != 0;
  switch (iType) {
    case tk_real:
      return kRealSize;
    case tk_boolean:
    case tk_octet:
      return set ? kFlagSize : 0;
    case tk_string:
      return set ? GetSize(iValue->GetString(1)) : 0;
    case tk_external:
      return set ? GetSize(iValue->GetExternalObjectName(1)) : 0;
    case tk_list:
      return set ? GetLSize(iValue, iAttribute) + kListExtra : 0;
    case tk_integer:
      return kIntegerSize;
    default:
      return 0;
  }
}

int ZYLSpecInvariant::GetLSize(const ZYLSpecValRoot* iValue, const ZYLSpecAttribute* iAttribute) const {
  const int count = iValue ? iValue->GetListSize() : 0;
  // An empty list stops at 1, without the closing byte added at the end. With the 2 added by the
  // caller, a set but empty list takes 3.
  if (count <= 0) return 1;
  // Each element sized as a single value of the list's kind.
  int size = 1;
  // The attribute's list type takes precedence over the value's own. Three reals give 1 + 27 + 1 =
  // 29 here, and 31 once the caller has added its 2.
  const int kind = iAttribute ? iAttribute->GetListType() : iValue->GetListType();
  for (int i = 1; i <= count; ++i) {
    switch (kind) {
      case tk_real:
        size += kRealSize;
        break;
      case tk_boolean:
      case tk_octet:
        size += kFlagSize;
        break;
      case tk_string:
        size += GetSize(iValue->GetString(i));
        break;
      case tk_external:
        size += GetSize(iValue->GetExternalObjectName(i));
        break;
      case tk_integer:
        size += kIntegerSize;
        break;
      default:
        break;
    }
  }
  return size + 1;
}

int ZYLSpecInvariant::GetAttributeSize(ZYLSpecAttribute* iAttribute) const {
  ZYLSpecValRoot* value = _feature->GetOwnValRoot(iAttribute);
  // A list attribute without a value is counted like a single one, with 1 instead of 2.
  const bool list = iAttribute->GetType() == tk_list && value;
  return GetSize(iAttribute->GetName()) + kNameExtra + (list ? 2 : 1) + GetSize(iAttribute->GetTypeAttr()) +
         GetZYL_SPEC_VALUESize(value, iAttribute, iAttribute->GetType());
}

int ZYLSpecInvariant::GetPropertieValueSize(const CORBAAny& iValue) {
  switch (iValue.type()) {
    case CORBAAny::tk_short:
    case CORBAAny::tk_long:
    case CORBAAny::tk_ushort:
    case CORBAAny::tk_ulong:
    case CORBAAny::tk_boolean:
      return 1;
    case CORBAAny::tk_double:
      return kRealSize;
    case CORBAAny::tk_string: {
      ZYLUnicodeString text;
      iValue >> text;
      // The plain length, unlike GetSize for text, because Size adds 1 after each property value.
      // A property "Color" holding "red" takes 6 + 3 + 1 = 10.
      return static_cast<int>(text.Std().size());
    }
    case CORBAAny::tk_octets: {
      _SEQUENCE_octet bytes;
      iValue >> bytes;
      return GetSize(bytes);
    }
    default:
      return 0;
  }
}

int ZYLSpecInvariant::Size() {
  ResetLocals();
  if (!_feature) return 0;
  int size = GetSize(_feature->GetName()) + kNameExtra;
  size += _reference ? GetRelationSize(_reference) : kNoRelation;
  // The startup is sized only when it differs from both the feature and its reference; in the
  // other cases, a missing startup included, it counts 1.
  size += _startup && _startup != _feature && _startup != _reference ? GetRelationSize(_startup) : kNoRelation;
  size += _father ? GetRelationSize(_father) : kNoRelation;
  size += GetSize(_feature->GetUserId());
  // The class name is counted only for a feature without a reference; an instance takes 1 in its
  // place.
  size += _reference ? 1 : GetSize(ZYLUnicodeString(_feature->IsA()));
  // The instance name identifier: its 4 bytes of instance number.
  size += 4 + 1 + 1;
  for (bool isPrivate : {false, true}) {
    const std::vector<ZYLSpecAttribute*> cache = Cache(_feature, isPrivate);
    if (cache.empty()) size += kEmptyCache;
    for (ZYLSpecAttribute* a : cache) size += GetAttributeSize(a);
  }
  // Properties are added only when the feature answers ZYLIProperty; otherwise the sum ends with
  // the attributes.
  if (ZYLIProperty_var properties{static_cast<ZYLBaseUnknown*>(_feature)}) {
    const _SEQUENCE_Property all = properties->get_all_properties();
    for (uint32_t i = 0; i < all.length(); ++i)
      size += GetSize(all[i].name) + GetPropertieValueSize(all[i].value) + 1;
  }
  return size;
}

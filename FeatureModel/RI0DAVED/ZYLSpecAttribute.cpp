/*
 * Holds the name, kind, flags and reference object of a feature's attribute, and passes value
 * reads and writes on to the owning feature, with the attribute itself as the key. When a formula
 * values the attribute, integer, text and feature reads ask the formula first. Changes of quality
 * or smart flag go through Top, which advances the clock and announces the change to the
 * attribute's subscribers and then to the owner; they are then registered with the current
 * transaction. Removal has two stages: remove moves the reference object to a kept field, from
 * which Unremove restores it or PhysicalRemove gives it up.
 */
#include "ZYLSpecAttribute.h"

#include "ZYLEnv.h"
#include "ZYLFeatContainer.h"
#include "ZYLISpecAttrKey.h"
#include "ZYLISpecAttribute.h"
#include "ZYLISpecObject.h"
#include "ZYLISpecUpdate.h"
#include "ZYLMetaClass.h"
#include "ZYLNotifications.h"
#include "ZYLSpecErrors.h"
#include "ZYLSpecExternal.h"
#include "ZYLSpecList.h"
#include "ZYLSpecFeatureUpdate.h"
#include "ZYLSpecFormula.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecModification.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecObjectExt.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecTransaction.h"
#include "ZYLTime.h"
#include "ZYLTrace.h"

#include <string>

ZYLImplementClassNoCreate(ZYLSpecAttribute, ZYLSpecNamed, ZYLImplementation, "ZYLNull", "FeatureModeler");
ZYLBindInterface(ZYLISpecAttrKey, ZYLSpecAttribute);
ZYLBindInterface(ZYLISpecAttribute, ZYLSpecAttribute);

namespace {
// One counter shared by the attributes, returned by reference so that ChronoTopAttr can advance
// the same cell that ClockAttr reads. It starts at 0, so the first tick handed out is 1.
unsigned int& ClockAttrCell() {
  static unsigned int clock = 0;
  return clock;
}

// The element kind: the list's for a list, else the kind itself.
int Element(const ZYLSpecAttribute* iAttribute) {
  // A list of tk_specobject answers tk_specobject here, and a plain tk_real answers tk_real.
  // HoldsObjects relies on this to treat a list of features and a single feature alike.
  return iAttribute->GetType() == tk_list ? iAttribute->GetListType() : iAttribute->GetType();
}

// tk_any counts as a scalar, while tk_external, tk_list, tk_specobject and tk_component do not.
// Ownership of the reference object and the kind changes SetType allows both rest on this test, so
// adding a kind here changes when references are released.
bool SpecAttributeIsScalar(int iKind) {
  return iKind == tk_real || iKind == tk_boolean || iKind == tk_octet || iKind == tk_any || iKind == tk_string ||
         iKind == tk_integer;
}
}  // namespace

// For an attribute that is not a list, _listKind is set to tk_list whatever iListKind says. That
// value marks "no element kind", so read it together with _kind.
ZYLSpecAttribute::ZYLSpecAttribute(const ZYLUnicodeString& iName, ZYLSpecObject* iOwner, int iKind, int iListKind,
                                   const ZYLUnicodeString& iTypeName, int iIndex)
    : ZYLSpecNamed(iName, 0),
      _owner(iOwner),
      _kind(iKind),
      _listKind(iKind == tk_list ? iListKind : tk_list),
      _typeName(iTypeName),
      _index(iIndex) {
  if (iKind == tk_error) _access = sp_PRIVATE;
}

// Makes iOwner's own attribute from the definition of iReference: name, kinds, type name, access
// and flags are copied, but the index restarts at 0 and no value is copied. A formula on a feature
// attribute is the exception, being shared by pointer without adding a reference.
ZYLSpecAttribute::ZYLSpecAttribute(ZYLSpecObject* iOwner, const ZYLSpecAttribute& iReference, unsigned char)
    : ZYLSpecNamed(iReference.GetName(), 0),
      _owner(iOwner),
      _kind(iReference._kind),
      _listKind(iReference._listKind),
      _typeName(iReference._typeName),
      _index(0),
      _access(iReference._access),
      _quality(iReference._quality),
      _userAccess(iReference._userAccess),
      _clusterId(iReference._clusterId),
      _chrono(iReference._chrono),
      _hasClusterId(iReference._hasClusterId),
      _smart(iReference._smart),
      _isFormula(iReference._isFormula),
      _isAlias(iReference._isAlias) {
  // Being static, the switch is read at the first construction that gets here and kept for the
  // life of the process; a later change of the switch has no effect on this trace. The owner's
  // name is held in a local string so that its characters stay valid for both traces.
  static const int traceAdd = ZYLSpecSwitch(ZYLSpecSwitchId::TraceAddAttr);
  const std::string ownerName = iOwner ? iOwner->GetName().Std() : std::string();
  if (traceAdd)
    ZYLSpecTrace(ZYLSpecChannel::Life)
        .TraPrint(1, "   %%%%   GetAttribute (+new) called on %s with %s\n", ownerName.c_str(), GetName().ConvertToChar());
  // The _chrono copied from the reference is replaced at once by a new tick, so the new attribute
  // counts as more recent than the one it was made from.
  ChronoTopAttr();
  _modified = 0;
  // Origins do not form chains. If B was made from A, an attribute C made from B gets A as its
  // origin, because B already carries one. The origin is counted here, and the destructor,
  // SetOrigin or PhysicalRemove gives that count back.
  _origin = iReference._origin ? iReference._origin : const_cast<ZYLSpecAttribute*>(&iReference);
  _origin->AddRef();
  // A feature attribute valued by a formula shares the formula.
  if (_kind == tk_specobject && iReference._isFormula) _reference = iReference._reference;
  if (ZYLSpecTraceOn(ZYLSpecChannel::AddAttr))
    ZYLSpecTrace(ZYLSpecChannel::AddAttr)
        .TraPrint(1, "   %%%%   GetAttribute (+new) called on %s with %s (size=%u)\n", ownerName.c_str(),
                  GetName().ConvertToChar(), static_cast<unsigned>(GetSizeInBytes()));
}

ZYLSpecAttribute::~ZYLSpecAttribute() {
  // The formulas of a list definition outlive it when others hold them:
  // they forget this attribute first.
  const auto forget = [this](ZYLSpecFormula* iFormula) { iFormula->ForgetAttribute(this, 0); };
  // After remove the reference object sits in _keptReference and _reference is null, so the two
  // blocks of this destructor do not release the same object for one removal.
  if (_keptReference) {
    ForEachListFormula(_keptReference, forget);
    _keptReference->Release();
  }
  // A reference object the attribute owns goes with it.
  if (_reference && OwnsReference() && _reference->IsLoaded()) {
    // The order matters: Release may destroy the list, after which its formulas can no longer be
    // reached through it, and a formula held elsewhere would still point to this attribute.
    ForEachListFormula(_reference, forget);
    _reference->Release();
  }
  if (_origin) _origin->Release();
  delete _removedList;
}

unsigned int ZYLSpecAttribute::ClockAttr() { return ClockAttrCell(); }

// The new origin is counted before the old one is released, so setting the same origin again
// cannot drop its last reference in between. An attribute is refused as its own origin, since it
// would then hold itself alive. iIndex is used only when iOrigin is null; with an origin the index
// becomes 0.
void ZYLSpecAttribute::SetOrigin(ZYLSpecAttribute* iOrigin, int iIndex) {
  if (iOrigin == this) return;
  if (iOrigin) iOrigin->AddRef();
  if (_origin) _origin->Release();
  _origin = iOrigin;
  _index = iOrigin ? 0 : iIndex;
}

// The local smart pointer gives up its reference on return, so one more is added for the caller,
// who must release the result. Null comes back when there is no owner or the owner does not answer
// the interface.
ZYLISpecObject* ZYLSpecAttribute::GetOwnerInterface() const {
  if (!_owner) return nullptr;
  ZYLISpecObject_var owner(_owner);
  ZYLISpecObject* result = owner.Get();
  if (result) result->AddRef();
  return result;
}

int ZYLSpecAttribute::HoldsObjects() const {
  int kind = Element(this);
  return kind == tk_specobject || kind == tk_component;
}

ZYLSpecTransaction* ZYLSpecAttribute::GetCurrentTransaction() const {
  return _owner ? _owner->GetCurrentTransaction() : nullptr;
}

ZYLUnicodeString ZYLSpecAttribute::GetStringAccess() const {
  // The owner's access for this attribute takes precedence over the local _access, which counts
  // only when there is no owner. A value other than the three named ones gives an empty text.
  switch (_owner ? _owner->GetAccess(this) : _access) {
    case sp_PRIVATE:
      return ZYLUnicodeString("Private");
    case sp_PUBLIC:
      return ZYLUnicodeString("Public");
    case sp_MANDATORY:
      return ZYLUnicodeString("Mandatory");
    default:
      return ZYLUnicodeString();
  }
}

// ---------------------------------------------------------------------------
// Name, clock and announcements.
// ---------------------------------------------------------------------------

void ZYLSpecAttribute::SetName(const ZYLUnicodeString&) {
  if (ZYLSpecTraceOn(ZYLSpecChannel::Life))
    ZYLSpecTrace(ZYLSpecChannel::Life).TraPut(1, "ZYLSpecAttribute::SetName forbidden !\n");
  // The request ends in a TypeMismatch input error whatever name is given, and the base class is
  // not called, so the name set at construction stays.
  SendMismatchException();
}

void ZYLSpecAttribute::SendMismatchException() const {
  ZYLSpecRaiseFrom(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch), "ZYLSpecAttribute", 793);
}

// The separate flag tells an empty id from no id: an empty text is stored and counts as present. A
// null pointer is refused and leaves the earlier id as it was.
HRESULT ZYLSpecAttribute::SetClusterId(const char* iId) {
  if (!iId) return E_FAIL;
  _clusterId = iId;
  _hasClusterId = 1;
  return S_OK;
}

// The counter is advanced before it is read, so with the clock at 41 this attribute gets 42 and
// ClockAttr then answers 42 as well.
void ZYLSpecAttribute::ChronoTopAttr() { _chrono = ++ClockAttrCell(); }

// Marks the attribute as just changed. The clock and the modified flag move even without an owner
// or with events switched off; only the announcement is skipped then. Callers that record stamps
// for undo must read them before this call, since it may advance the update stamp.
void ZYLSpecAttribute::Top(ZYLBaseUnknown* iOrigin) {
  ChronoTopAttr();
  _modified = 1;
  // The attribute's update stamp advances while its container logs undo.
  ZYLFeatContainer* container = _owner ? _owner->GetFeatContainer() : nullptr;
  if (container && container->IsUndoLogOn()) SetUpdateStamp(ZYLSpecObject::NextClockAfter(GetUpdateStamp()));
  if (!_owner || ZYLSpecSwitch(ZYLSpecSwitchId::EventPropag)) return;
  // With an iOrigin the notification starts from that object, and the attribute's own handler is
  // added to its path; without one the attribute's handler is the starting point. The reference
  // that comes with new is given back once Propagate has returned.
  auto* notification = new ZYLAttrValNotification(iOrigin ? ZYLBaseUnknown_var(iOrigin) : GetNotificationHandler());
  if (iOrigin) notification->FeedPath(GetNotificationHandler());
  Propagate(nullptr, notification, nullptr);
  notification->Release();
}

// ---------------------------------------------------------------------------
// Quality, smart flag, up-to-date state.
// ---------------------------------------------------------------------------

int ZYLSpecAttribute::GetQuality() const {
  // The quality held by the owner's value root takes precedence; the local _quality is the answer
  // only when there is no such value. SetQuality writes both, so the two agree after a change made
  // there.
  ZYLSpecValRoot* value = _owner ? _owner->GetValRoot(this) : nullptr;
  return value ? value->GetQuality() : _quality;
}

void ZYLSpecAttribute::SetQuality(int iQuality) {
  const int previous = GetQuality();
  if (iQuality == previous || !_owner) return;
  // Both stamps are read before anything moves, because the transaction record needs the states
  // before and after. Reading them after Top would lose the old values.
  const int32_t attrBefore = GetUpdateStamp();
  const int32_t ownerBefore = _owner->GetUpdateStamp();
  ZYLSpecValRoot* value = _owner->GetOwnValRootForHeader(this);
  // Without a value root of its own nothing is written, announced or registered, so the call
  // leaves the quality as it was.
  if (!value) return;
  value->SetQuality(iQuality);
  _quality = iQuality;
  Top(nullptr);
  // Going to sp_IN puts the feature out of date by one of three routes: an active update is told
  // of the impact, the new update is reached through its interface, and otherwise the feature
  // interface is used, or the owner directly when it does not answer that interface.
  if (iQuality == sp_IN) {
    if (ActiveUpdate()) {
      _owner->NotifyImpact(UpdateEvent());
    } else if (ZYLSpecNewUpdate()) {
      if (ZYLISpecUpdate_var update = ZYLISpecUpdate_var(_owner)) update->SetUpToDate(0);
    } else {
      ZYLISpecObject_var feature(_owner);
      if (feature)
        feature->SetUpToDate(0);
      else
        _owner->SetUpToDate(0);
    }
  }
  // Registration comes last so that the "after" stamps include what Top and the out-of-date
  // marking did to the attribute and its owner.
  if (ZYLSpecTransaction* t = GetCurrentTransaction())
    t->Register(new ZYLSpecChangeAttr(this, previous, iQuality, attrBefore, GetUpdateStamp(), ownerBefore,
                                      _owner->GetUpdateStamp()));
}

void ZYLSpecAttribute::SetSmart(unsigned char iSmart) {
  // Only the lowest bit counts: 3 is taken as 1 and 2 as 0. Without this, a caller passing 2 on an
  // attribute with the flag clear would be recorded as a change.
  iSmart &= 1;
  if (iSmart == _smart) return;
  const unsigned char previous = _smart;
  const int32_t attrBefore = GetUpdateStamp();
  // Without an owner, -1 stands in for the owner's stamp, both here and in the "after" value
  // below.
  const int32_t ownerBefore = _owner ? _owner->GetUpdateStamp() : -1;
  _smart = iSmart;
  Top(nullptr);
  if (ZYLSpecTransaction* t = GetCurrentTransaction())
    t->Register(new ZYLSpecChangeAttr(this, previous, iSmart, ZYLSpecChangeAttr::Smart, attrBefore, GetUpdateStamp(),
                                      ownerBefore, _owner ? _owner->GetUpdateStamp() : -1));
}

// Aligns the attribute's stamp with the most recent thing it points to; a zero argument does
// nothing, since putting out of date is not handled here. For a list whose members carry stamps 5,
// 9 and 7 the result is 9. When nothing is pointed to, as with a real value or an empty list, the
// result is 0.
void ZYLSpecAttribute::SetUpToDate(unsigned char iUpToDate) {
  if (!iUpToDate || !_owner) return;
  int32_t stamp = 0;
  const bool list = _kind == tk_list;
  const int last = list ? GetListSize() : 0;
  // List positions run from 1 to the size, and a single value is read at position 0. An empty list
  // gives the range 1 to 0, so the loop body is not entered.
  for (int position = list ? 1 : 0; position <= last; ++position) {
    ZYLSpecObject* holder = nullptr;
    ZYLSpecNamed* pointed = nullptr;
    // An attribute pointed to at the position is preferred; the feature is asked for only when
    // there is none and the kind holds objects.
    if (ZYLSpecAttribute* target = _owner->GetSpecAttributeAt(this, position, &holder))
      pointed = target;
    else if (HoldsObjects())
      pointed = _owner->GetSpecObject(this, position);
    if (pointed && pointed->ZYLSpecNamed::GetUpdateStamp() > stamp) stamp = pointed->ZYLSpecNamed::GetUpdateStamp();
  }
  if (GetUpdateStamp() != stamp) ZYLSpecNamed::SetUpdateStamp(stamp);
}

// ---------------------------------------------------------------------------
// Copy and description.
// ---------------------------------------------------------------------------

void ZYLSpecAttribute::SetValue(const ZYLSpecAttribute* iSource) {
  if (!iSource || !_owner || !iSource->_owner) {
    _modified = 0;
    return;
  }
  auto* source = const_cast<ZYLSpecAttribute*>(iSource);
  ZYLSpecObject* from = iSource->_owner;
  // A feature attribute valued by a formula shares the source's formula.
  if (_kind == tk_specobject && iSource->_isFormula) {
    // The inverse pair must be taken off the old formula while _reference still names it, and only
    // then can the pointer change and the new formula receive the pair. Sharing the same formula
    // already means there is nothing to do.
    if (_reference == iSource->_reference) return;
    if (auto* named = dynamic_cast<ZYLSpecNamed*>(_reference)) named->RemoveInverseAttrImpl(_owner, this);
    _isFormula = 1;
    _reference = iSource->_reference;
    if (auto* named = dynamic_cast<ZYLSpecNamed*>(_reference)) named->AddInverseAttrImpl(_owner, this);
    return;
  }
  if (!from->TestAttributeValue(source)) {
    // A source without a value unsets this attribute too, unless the SyncUnset switch is on, in
    // which case the present value stays.
    if (!ZYLSpecSwitch(ZYLSpecSwitchId::SyncUnset)) UnsetAttributeValue(0);
    _modified = 0;
    return;
  }
  // One external (held object without binding, else its name) at iTo.
  auto copyExternal = [&](int iFrom, int iTo) {
    // The held object is preferred, and the name is the fallback when no object comes back. An
    // empty name writes nothing, so the target position is then left untouched.
    ZYLBaseUnknown_var held = from->GetExternalObject(source, ZYLSpecExternal::NoBindFlavour, iFrom);
    if (held) {
      SetExternalObject(held, iTo);
    } else {
      _SEQUENCE_octet name = from->GetExternalObjectName(source, iFrom);
      if (name.length()) SetExternalObjectName(name, iTo);
    }
  };
  // Carries one value of the given kind from position iFrom of the source to position iTo here.
  // Single values use 0 for both; in a list, 0 as the target adds at the end. Kinds outside the
  // cases are passed over.
  auto copyAt = [&](int iKind, int iFrom, int iTo) {
    switch (iKind) {
      case tk_real: SetDouble(from->GetDouble(source, iFrom), iTo); break;
      case tk_boolean: SetBoolean(from->GetBoolean(source, iFrom), iTo); break;
      case tk_octet: SetOctet(from->GetOctet(source, iFrom), iTo); break;
      case tk_integer: SetInteger(from->GetInteger(source, iFrom), iTo); break;
      case tk_string: SetString(from->GetString(source, iFrom), iTo); break;
      case tk_specobject: SetSpecObject(from->GetSpecObject(source, iFrom), iTo); break;
      case tk_external: copyExternal(iFrom, iTo); break;
      default: break;
    }
  };
  // A new instance of iModel in the owner's container, unnamed.
  auto instantiate = [&](ZYLSpecObject* iModel) {
    return iModel->Instanciate(ZYLUnicodeString(), _owner->GetFeatContainer());
  };
  bool listCopied = false;
  switch (iSource->GetType()) {
    case tk_real:
    case tk_boolean:
    case tk_octet:
    case tk_integer:
    case tk_string:
    case tk_specobject:
    case tk_external:
      copyAt(iSource->GetType(), 0, 0);
      break;
    // A component is not shared with the source: this attribute holds its own instance. If that
    // instance was already made from the source's component it is synchronised in place; otherwise
    // a new one is instantiated and set, except when the present one is a literal.
    case tk_component: {
      ZYLSpecObject* model = from->GetSpecObject(source, 0);
      ZYLSpecObject* mine = GetSpecObject(0);
      if (!model) {
        UnsetAttributeValue(0);
      } else if (mine && mine->GetReferencePtr() == model) {
        mine->Synchronize();
      } else if (dynamic_cast<ZYLSpecLiteral*>(mine)) {
        // A literal component stays, synchronised when it shares the
        // source's reference.
        if (mine->GetReferencePtr() == model->GetReferencePtr()) mine->Synchronize();
      } else if (ZYLSpecObject* made = instantiate(model)) {
        SetSpecObject(made, 0);
      }
      break;
    }
    case tk_list: {
      const int element = iSource->GetListType();
      if (element == tk_component) {
        // Components of the source that have an instance here are
        // synchronised, the others instantiated at the end; an own
        // component made from nothing goes, one made from something else stays.
        ZYLListPtrZYLSpecObject models;
        from->ListSpecObjectsPtr(models, source);
        ZYLListPtrZYLSpecObject mine;
        _owner->ListSpecObjectsPtr(mine, this);
        for (ZYLSpecObject* e : mine) {
          ZYLSpecObject* reference = e->GetReferencePtr();
          if (!reference) {
            RemoveSpecObject(e, 1);
          } else if (int at = models.Locate(reference)) {
            // Models that already have an instance leave the list here, so what remains after the
            // loop is exactly what has to be instantiated. Locate answers 0 when the reference is
            // absent, which is why the result can serve as the condition.
            models.RemovePosition(at);
            e->Synchronize();
          }
        }
        for (ZYLSpecObject* model : models)
          if (ZYLSpecObject* made = instantiate(model)) SetSpecObject(made, 0);
        listCopied = true;
        break;
      }
      if (element != tk_real && element != tk_boolean && element != tk_octet && element != tk_integer &&
          element != tk_string && element != tk_specobject && element != tk_external)
        break;
      const int mine = GetListSize();
      const int theirs = from->GetListSize(source);
      const int common = mine < theirs ? mine : theirs;
      // With 2 values here and 4 in the source, positions 1 and 2 are overwritten and the values 3
      // and 4 are written at position 0, which adds them at the end. Both sizes are read before
      // the loop, because these additions change the size here.
      for (int i = 1; i <= theirs; ++i) copyAt(element, i, i <= common ? i : 0);
      listCopied = true;
      break;
    }
    default:
      break;
  }
  // A copied list is announced through Top. Top sets _modified, so the flag has to be cleared
  // after it: an attribute that has just been copied does not count as modified.
  if (listCopied) Top(nullptr);
  _modified = 0;
}

// Says whether releasing _reference is this attribute's duty. An alias or a formula belongs to
// someone else, and so do the objects of the feature and component kinds. The answer depends on
// flags that SetReferenceImpl rewrites, so ask before changing the reference.
bool ZYLSpecAttribute::OwnsReference() const {
  return !_isAlias && !_isFormula && (SpecAttributeIsScalar(_kind) || _kind == tk_external || _kind == tk_list);
}

// Answers 0 when done, 1 when an existing reference object forbids the change, and 2 when the
// kinds cannot be exchanged. A tk_any attribute given tk_list gets a list of tk_any; a second call
// with tk_real then fixes the element kind, and a third call answers 1 because the list is no
// longer of tk_any.
int ZYLSpecAttribute::SetType(int iKind) {
  if (_reference) {
    auto* list = dynamic_cast<ZYLSpecList*>(_reference);
    if (_kind != tk_list || !list || list->GetListType() != tk_any) return 1;
    list->SetListType(iKind);
    _listKind = iKind;
    return 0;
  }
  // A scalar may become a feature attribute and the reverse, while tk_any may become anything. So
  // tk_external and tk_list can be reached here only from tk_any.
  const bool allowed = (SpecAttributeIsScalar(_kind) && iKind == tk_specobject) || (_kind == tk_specobject && SpecAttributeIsScalar(iKind)) ||
                       _kind == tk_any;
  if (!allowed) return 2;
  _kind = iKind;
  if (iKind == tk_external) _reference = new ZYLSpecExternal(_owner);
  if (iKind == tk_list) {
    _reference = new ZYLSpecList(tk_any, _owner);
    _listKind = tk_any;
  }
  return 0;
}

ZYLUnicodeString ZYLSpecAttribute::IsOfType() const {
  // An alias is described by its target with "(alias)" in front, so an alias of an alias of a real
  // gives "(alias)(alias)Real". An attribute that refers to itself is excluded, since the call
  // would otherwise not end.
  if (_isAlias)
    if (auto* aliased = dynamic_cast<const ZYLSpecAttribute*>(_reference); aliased && aliased != this)
      return ZYLUnicodeString("(alias)") + aliased->IsOfType();
  const std::string type = _typeName.Std();
  // Chooses between the bare text and a prefix followed by the type name. For a list of features,
  // type name "Hole" gives "List of Hole", and an empty type name gives "List of SpecObject".
  auto named = [&](const char* iBare, const char* iPrefix) {
    return type.empty() ? std::string(iBare) : std::string(iPrefix) + type;
  };
  std::string text;
  switch (_kind) {
    case tk_real: text = "Real"; break;
    case tk_boolean: text = "Boolean"; break;
    case tk_octet: text = "Octet"; break;
    case tk_string: text = "String"; break;
    case tk_error: text = "Error"; break;
    case tk_integer: text = "Integer"; break;
    case tk_any: text = "Any"; break;
    case tk_specobject: text = named("SpecObject", "SpecObject "); break;
    case tk_external: text = type.empty() ? "External" : type; break;
    case tk_component: text = named("Component", "Component "); break;
    case tk_list:
      switch (_listKind) {
        case tk_real: text = "List of real"; break;
        case tk_boolean: text = "List of boolean"; break;
        case tk_octet: text = "List of octet"; break;
        case tk_string: text = "List of string"; break;
        case tk_component: text = "List Of component(s)"; break;
        case tk_integer: text = "List of integer"; break;
        case tk_any: text = "List of Any"; break;
        case tk_specobject: text = named("List of SpecObject", "List of "); break;
        case tk_external: text = named("List of External", "List of "); break;
        default: break;
      }
      break;
    default:
      break;
  }
  return ZYLUnicodeString(text.c_str());
}

// ---------------------------------------------------------------------------
// Values, through the owner.
// ---------------------------------------------------------------------------

int ZYLSpecAttribute::TestAttributeValue() { return _owner ? _owner->TestAttributeValue(this) : 0; }
// The integer argument is ignored: the whole value is unset, not one position.
void ZYLSpecAttribute::UnsetAttributeValue(int) {
  if (_owner) _owner->UnsetAttributeValue(this);
}
// This write and the ones that follow hand the attribute, value and position to the owner, which
// does the storing. Without an owner they do nothing and report nothing.
void ZYLSpecAttribute::SetDouble(double iValue, int iPosition) {
  if (_owner) _owner->SetDouble(this, iValue, iPosition);
}
void ZYLSpecAttribute::SetInteger(int iValue, int iPosition) {
  if (_owner) _owner->SetInteger(this, iValue, iPosition);
}
void ZYLSpecAttribute::SetBoolean(unsigned char iValue, int iPosition) {
  if (_owner) _owner->SetBoolean(this, iValue, iPosition);
}
void ZYLSpecAttribute::SetOctet(unsigned char iValue, int iPosition) {
  if (_owner) _owner->SetOctet(this, iValue, iPosition);
}
void ZYLSpecAttribute::SetString(const ZYLUnicodeString& iValue, int iPosition) {
  if (_owner) _owner->SetString(this, iValue, iPosition);
}
void ZYLSpecAttribute::SetSpecObject(ZYLSpecObject* iObject, int iPosition) {
  if (_owner) _owner->SetSpecObject(this, iObject, iPosition);
}
void ZYLSpecAttribute::SetExternalObject(ZYLBaseUnknown* iObject, int iPosition, int iDocToSave) {
  if (_owner) _owner->SetExternalObject(this, iObject, iPosition, iDocToSave);
}
void ZYLSpecAttribute::SetExternalObjectName(const _SEQUENCE_octet& iName, int iPosition) {
  if (_owner) _owner->SetExternalObjectName(this, iName, iPosition);
}
// The target is passed together with its own owner, because the attribute alone does not say which
// feature's value is meant. A null target is ignored.
void ZYLSpecAttribute::SetSpecAttribute(ZYLSpecAttribute* iTarget) {
  if (_owner && iTarget) _owner->SetSpecAttribute(this, iTarget->GetOwner(), iTarget);
}
// Without an owner the getters answer a neutral value such as 0.0, 0, null or an empty text. A
// caller that must tell this from a stored zero has to ask TestAttributeValue.
double ZYLSpecAttribute::GetDouble(int iPosition) { return _owner ? _owner->GetDouble(this, iPosition) : 0.0; }
// An attribute valued by a formula answers the formula's value for these
// three reads; the other getters read the owner's value.
int ZYLSpecAttribute::GetInteger(int iPosition) {
  // The formula gives one value for the attribute, so iPosition plays no part on this path.
  if (ZYLSpecFormula* formula = ValuingFormula()) return formula->GetInteger(ZYLISpecAttribute_var(this));
  return _owner ? _owner->GetInteger(this, iPosition) : 0;
}
unsigned char ZYLSpecAttribute::GetBoolean(int iPosition) {
  return _owner ? _owner->GetBoolean(this, iPosition) : 0;
}
unsigned char ZYLSpecAttribute::GetOctet(int iPosition) { return _owner ? _owner->GetOctet(this, iPosition) : 0; }
ZYLUnicodeString ZYLSpecAttribute::GetString(int iPosition) {
  if (ZYLSpecFormula* formula = ValuingFormula()) return formula->GetString(ZYLISpecAttribute_var(this));
  // A list of texts may hold a formula at the position.
  if (auto* list = _kind == tk_list ? dynamic_cast<ZYLSpecList*>(GetReference()) : nullptr;
      list && list->GetListType() == tk_string && iPosition > 0 && iPosition <= list->Size())
    if (auto* formula = dynamic_cast<ZYLSpecFormula*>(list->GiveObjectAt(iPosition)))
      return formula->GetString(ZYLISpecAttribute_var(this));
  return _owner ? _owner->GetString(this, iPosition) : ZYLUnicodeString();
}
ZYLSpecObject* ZYLSpecAttribute::GetSpecObject(int iPosition) {
  if (ZYLSpecFormula* formula = ValuingFormula()) {
    // Not counted, as the owner's answer: the formula's cache holds the
    // feature it computed.
    ZYLISpecObject* feature = formula->GetSpecObject(ZYLISpecAttribute_var(this));
    if (!feature) return nullptr;
    // The implementation is fetched while the interface is still held, and the reference is
    // released afterwards. The result is null if the feature is not implemented by a
    // ZYLSpecObject.
    auto* object = dynamic_cast<ZYLSpecObject*>(feature->GetImpl(0));
    feature->Release();
    return object;
  }
  return _owner ? _owner->GetSpecObject(this, iPosition) : nullptr;
}
ZYLBaseUnknown_var ZYLSpecAttribute::GetExternalObject(int iFlavour, int iPosition) {
  return _owner ? _owner->GetExternalObject(this, iFlavour, iPosition) : ZYLBaseUnknown_var();
}
_SEQUENCE_octet ZYLSpecAttribute::GetExternalObjectName(int iPosition) {
  return _owner ? _owner->GetExternalObjectName(this, iPosition) : _SEQUENCE_octet();
}
ZYLSpecAttribute* ZYLSpecAttribute::GetSpecAttributeOf(ZYLSpecObject** oObject) {
  // The output is cleared first, so a caller that passes a pointer does not read an old feature
  // when there is no owner to fill it in.
  if (oObject) *oObject = nullptr;
  return _owner ? _owner->GetSpecAttribute(this, oObject) : nullptr;
}
void ZYLSpecAttribute::SetError(ZYLError* iError) {
  if (_owner) _owner->SetError(this, iError);
}
ZYLError* ZYLSpecAttribute::GetError() { return _owner ? _owner->GetError(this) : nullptr; }
ZYLSpecAttribute* ZYLSpecAttribute::GetFinalSpecAttribute(ZYLSpecObject** oObject) {
  if (oObject) *oObject = nullptr;
  return _owner ? _owner->GetFinalSpecAttribute(this, oObject) : nullptr;
}
int ZYLSpecAttribute::TestFinalAttributeValue(int) { return _owner ? _owner->TestFinalAttributeValue(this) : 0; }
int ZYLSpecAttribute::GetListSize() { return _owner ? _owner->GetListSize(this) : 0; }
void ZYLSpecAttribute::RemovePosition(int iPosition) {
  if (_owner) _owner->RemovePosition(this, iPosition);
}
void ZYLSpecAttribute::RemoveAll() {
  if (_owner) _owner->RemoveAll(this);
}
int ZYLSpecAttribute::GetPosition(ZYLSpecObject* iObject) { return _owner ? _owner->GetPosition(this, iObject) : 0; }
void ZYLSpecAttribute::RemoveSpecObject(ZYLSpecObject* iObject, int iRemoveComponents) {
  if (_owner) _owner->RemoveSpecObject(this, iObject, iRemoveComponents);
}
int ZYLSpecAttribute::ChangePosition(ZYLSpecObject* iObject, int iPosition) {
  return _owner ? _owner->ChangePosition(this, iObject, iPosition) : 0;
}
// Without an owner the answer is sp_PUBLIC, whereas GetStringAccess falls back on the local
// _access; the two can therefore differ for an attribute without an owner.
int ZYLSpecAttribute::GetOwnerAccess() { return _owner ? _owner->GetAccess(this) : sp_PUBLIC; }
void ZYLSpecAttribute::SetOwnerAccess(int iAccess) {
  if (_owner) _owner->SetAccess(this, iAccess);
}
ZYLUnicodeString ZYLSpecAttribute::DumpValue() {
  return _owner ? _owner->DumpValue(this) : ZYLUnicodeString("Unset");
}
int32_t ZYLSpecAttribute::GetTimeStamp() const { return _owner ? _owner->GetTimeStamp() : 0; }
// The current position of a list is not stored here. Beginning, End, Next, Previous and the calls
// on the current element all go to the owner, and those that return a number answer 0 without one.
void ZYLSpecAttribute::Beginning() {
  if (_owner) _owner->Beginning(this);
}
void ZYLSpecAttribute::End() {
  if (_owner) _owner->End(this);
}
int ZYLSpecAttribute::Next() { return _owner ? _owner->Next(this) : 0; }
int ZYLSpecAttribute::Previous() { return _owner ? _owner->Previous(this) : 0; }
void ZYLSpecAttribute::SetCurrentPosition(ZYLSpecObject* iObject) {
  if (_owner) _owner->SetCurrentPosition(this, iObject);
}
int ZYLSpecAttribute::InsertBeforeCurrent(ZYLSpecObject* iObject) {
  return _owner ? _owner->InsertBeforeCurrent(this, iObject) : 0;
}
int ZYLSpecAttribute::InsertAfterCurrent(ZYLSpecObject* iObject) {
  return _owner ? _owner->InsertAfterCurrent(this, iObject) : 0;
}
void ZYLSpecAttribute::RemoveCurrent() {
  if (_owner) _owner->RemoveCurrent(this);
}
ZYLListValZYLBaseUnknown_var* ZYLSpecAttribute::ListSpecObjects(const char* iInterfaceName) {
  return _owner ? _owner->ListSpecObjects(this, iInterfaceName) : nullptr;
}

// ---------------------------------------------------------------------------
// Reference object, events, removal.
// ---------------------------------------------------------------------------

void ZYLSpecAttribute::SetReferenceImpl(ZYLSpecRoot* iReference) {
  // Takes the pointer as it is, adding no reference and releasing none; counting is up to the
  // caller. With null the alias and formula flags keep their values, so they still describe the
  // reference held before.
  _reference = iReference;
  if (!iReference) return;
  _isAlias = iReference->IsAnAttribute() ? 1 : 0;
  _isFormula = iReference->IsAFormula() ? 1 : 0;
}

void ZYLSpecAttribute::SetReferenceAfterLoad(ZYLSpecRoot* iReference) {
  // Ownership is worked out while _isAlias still describes the old reference, since the flags are
  // rewritten further down. The old object is released only if it differs from the new one.
  const bool owned = _reference && !_isAlias &&
                     (SpecAttributeIsScalar(_kind) || _kind == tk_external || _kind == tk_list);
  if (owned && _reference != iReference) _reference->Release();
  _reference = iReference;
  if (auto* named = dynamic_cast<ZYLSpecNamed*>(iReference); named && named->IsLoaded())
    named->AddInverseAttrImpl(_owner, this);
  if (iReference) {
    _isAlias = iReference->IsAnAttribute() ? 1 : 0;
    _isFormula = iReference->IsAFormula() ? 1 : 0;
  }
}

ZYLListPtr<ZYLSpecRoot>* ZYLSpecAttribute::ListSpecObjectsImpl() {
  // Null means no owner or an empty attribute. Otherwise a newly allocated list is returned, which
  // may itself be empty: members that are null or not loaded are skipped, so a position in the
  // result need not match the position in the attribute.
  const int size = GetListSize();
  if (!_owner || size == 0) return nullptr;
  auto* list = new ZYLListPtr<ZYLSpecRoot>;
  for (int i = 1; i <= size; ++i) {
    // A formula at the position gives the feature it designates.
    ZYLSpecObject* object = nullptr;
    if (ZYLSpecFormula* formula = GetListFormula(i); formula && formula->IsLoaded()) {
      if (ZYLISpecObject* feature = formula->GetSpecObject(ZYLISpecAttribute_var(this))) {
        object = dynamic_cast<ZYLSpecObject*>(feature->GetImpl(0));
        feature->Release();
      }
    } else {
      object = _owner->GetSpecObject(this, i);
    }
    if (object && object->IsLoaded()) list->Append(object);
  }
  return list;
}

void ZYLSpecAttribute::Propagate(const char* iEvent, ZYLNotification* iNotification, ZYLSpecNamed*) {
  // The attribute's own subscribers are served first, and the owner is added to the path before it
  // receives the same notification. The owner gets it under its own attribute-value event name, so
  // iEvent reaches only the attribute's subscribers.
  if (ZYLSpecSwitch(ZYLSpecSwitchId::EventPropag) || !iNotification || !_owner) return;
  if (HasSubscribers()) ZYLSpecNamed::Propagate(iEvent, iNotification);
  if (auto* notification = dynamic_cast<ZYLSpecNotification*>(iNotification))
    notification->FeedPath(ZYLBaseUnknown_var(_owner));
  _owner->Propagate(_owner->GetAttrValNotification(), iNotification);
}

// Four handlers pass no event name: the notification's class names it.
#define ZYLSpecAttrCallback(Name)                                                                              \
  void ZYLSpecAttribute::CB##Name(const char* iEvent, void*, ZYLNotification* iNotification, void*, ZYLCallback) { \
    if (!iNotification) return;                                                                                \
    if (ZYLSpecTraceOn(ZYLSpecChannel::Events))                                                                \
      ZYLSpecTrace(ZYLSpecChannel::Events)                                                                     \
          .TraPrint(1, "### INFO EVT : L'attribut %s du Feature %s recoit une Notification de type %s\n",     \
                    GetName().ConvertToChar(), _owner ? _owner->GetDisplayName().ConvertToChar() : "",          \
                    iNotification->IsA());                                                                     \
    const std::string name(#Name);                                                                             \
    const bool unnamed = name == "CompoStruct" || name == "CompoStructAdd" || name == "CompoStructRemove" ||    \
                         name == "AttrStructRemove";                                                           \
    Propagate(unnamed ? nullptr : iEvent, iNotification, nullptr);                                             \
  }
// Expands the macro once for each name in the event list, producing one CB handler per event. The
// handler for AttrStructRemove, for instance, passes a null event name, while one outside the four
// listed names passes on the iEvent it received.
ZYLSpecEventNames(ZYLSpecAttrCallback)
#undef ZYLSpecAttrCallback

void ZYLSpecAttribute::UnSubscribeToAllEventsFrom(const ZYLISpecEvents_var&, int) {
  if (!ZYLSpecSwitch(ZYLSpecSwitchId::EventPropag) && ZYLSpecTraceOn(ZYLSpecChannel::Events))
    ZYLSpecTrace(ZYLSpecChannel::Events)
        .TraPrint(2, "#SPECEVT# Attr::UnSubscr - %s (%p) [NO ACTION]\n", GetName().ConvertToChar(),
                  static_cast<void*>(this));
}

void ZYLSpecAttribute::Keep(ZYLSpecRoot* iReference) {
  // Makes iReference the kept object with exactly one count. If it is the owned _reference, that
  // count moves over and none is added, so the caller must clear _reference afterwards. This is
  // why Keep has to run while _reference is still set.
  if (_keptReference && _keptReference != iReference) _keptReference->Release();
  // An owned reference object passes to the kept field with its ownership.
  if (_keptReference != iReference && !(iReference == _reference && OwnsReference())) iReference->AddRef();
  _keptReference = iReference;
}

void ZYLSpecAttribute::remove(int iFlag, int iNotify) {
  ZYLTrace& life = ZYLSpecTrace(ZYLSpecChannel::Life);
  life.TraPrint(1, ">>>ZYLSpecAttribute::remove() ^ attribut =%s\n", GetName().ConvertToChar());
  // A second removal stops here. Going on would clear the list of unlinked objects, and Unremove
  // could then no longer give the inverse pairs back.
  if (IsNull()) {
    life.TraPut(1, " ********** Already Removed  ***********\n");
    return;
  }
  // The impact is announced while the reference object is still in place, before any link is cut.
  if (iNotify && _owner) _owner->NotifyImpact(UpdateEvent());
  ZYLSpecRoot* reference = _reference;
  auto* list = dynamic_cast<ZYLSpecList*>(reference);
  // The pairs taken away here are the ones Unremove gives back.
  _unlinked.clear();
  auto unlink = [this](ZYLSpecNamed* iNamed) {
    if (!iNamed) return;
    // Comparing sizes shows whether a pair was really there: going from 3 links to 2 records the
    // object, and staying at 3 does not. Unremove would otherwise create pairs that did not exist
    // before.
    const int before = iNamed->GetInverseAttrLinks().Size();
    iNamed->RemoveInverseAttrImpl(_owner, this);
    if (iNamed->GetInverseAttrLinks().Size() < before) _unlinked.push_back(iNamed);
  };
  if (reference && reference->IsLoaded()) {
    if (_kind == tk_list && !_isAlias && list && list->GetList())
      for (ZYLSpecRoot* member : *list->GetList()) unlink(dynamic_cast<ZYLSpecNamed*>(member));
    const bool owned = OwnsReference();
    if (!reference->IsNull()) {
      Keep(reference);
    } else if (owned) {
      reference->Release();  // a removed object owned here: nothing keeps it
    }
    if (_kind == tk_component && iNotify && _owner)
      if (auto* component = dynamic_cast<ZYLSpecObject*>(reference)) {
        ZYLISpecObject_var owner(_owner);
        ZYLISpecObject_var held(component);
        if (owner && held) owner->Remove(held.Get());
      }
    // Copies the members into _removedList when the attribute is an ordinary list of anything but
    // features. A copy left from before is deleted first.
    if (_kind == tk_list && !_isFormula && !_isAlias && list && list->GetListType() != tk_specobject) {
      delete _removedList;
      _removedList = new ZYLListPtr<ZYLSpecRoot>;
      if (list->GetList())
        for (ZYLSpecRoot* member : *list->GetList()) _removedList->Append(member);
    }
    // A formula no longer listens for a removed attribute, nor do the
    // formulas of a list.
    if (_isFormula)
      if (auto* formula = dynamic_cast<ZYLSpecFormula*>(reference)) formula->RemoveAllCallbacks(this);
    ForEachListFormula(reference, [this](ZYLSpecFormula* iFormula) { iFormula->RemoveAllCallbacks(this); });
    // An alias or a feature attribute has its inverse pair on the reference itself, unlike a list,
    // whose pairs are on its members and were taken off above.
    if (_isAlias || _kind == tk_specobject) unlink(dynamic_cast<ZYLSpecNamed*>(reference));
  } else if (reference) {
    // A link: kept, and removed with the attribute.
    Keep(reference);
    if (auto* named = dynamic_cast<ZYLSpecNamed*>(reference)) named->SetRemoved(1);
    (void)iFlag;
  }
  // The pointer is cleared only after the steps above have used it. _isAlias and _isFormula are
  // left as they were, because Unremove and PhysicalRemove still need them to know what kind of
  // object was kept.
  _reference = nullptr;
  SetRemoved(1);
}

void ZYLSpecAttribute::Unremove(ZYLSpecRoot* iReference) {
  if (_reference && !_reference->IsLoaded()) return;
  // With no argument the kept object comes back; an argument replaces it. An attribute that
  // already holds a reference which is not loaded has returned above, unchanged.
  ZYLSpecRoot* reference = iReference ? iReference : _keptReference;
  // The reference object that remove let go comes back: so do the inverse
  // pairs remove took, and only those (a pair its object never had is not
  // made). Another reference object is registered afresh.
  const bool removedOne = reference == _keptReference;
  std::vector<ZYLSpecNamed*> unlinked;
  // The swap empties the member whichever branch follows, so these pairs cannot be given back
  // twice.
  unlinked.swap(_unlinked);
  if (_keptReference) {
    // The kept reference is given up, unless it comes back as an owned
    // reference object (its ownership with it).
    const bool comesBack = _keptReference == reference && OwnsReference();
    // If the kept object returns as owned, its count moves back to _reference and must not be
    // released. In the other cases Keep's count ends here. OwnsReference is asked before
    // SetReferenceImpl, while the flags still describe the kept object.
    if (!comesBack) _keptReference->Release();
    _keptReference = nullptr;
  }
  delete _removedList;
  _removedList = nullptr;
  if (reference) {
    SetReferenceImpl(reference);
    // An owned reference object, and a link (which remove marked removed
    // whatever the kind), are in use again.
    if ((!_isAlias && OwnsReference()) || !reference->IsLoaded()) reference->SetRemoved(0);
    auto* list = dynamic_cast<ZYLSpecList*>(reference);
    if (removedOne) {
      // When the same object returns, the recorded pairs are restored one by one. A different list
      // registers the attribute with each of its members that is a ZYLSpecNamed, and another named
      // object is registered itself.
      for (ZYLSpecNamed* named : unlinked) named->AddInverseAttrImpl(_owner, this);
    } else if (list && list->GetList()) {
      for (ZYLSpecRoot* member : *list->GetList())
        if (auto* named = dynamic_cast<ZYLSpecNamed*>(member)) named->AddInverseAttrImpl(_owner, this);
    } else if (auto* named = dynamic_cast<ZYLSpecNamed*>(reference)) {
      named->AddInverseAttrImpl(_owner, this);
    }
  }
  SetRemoved(0);
  // A formula listens again for the attribute it values, and so do the
  // formulas of a list.
  if (_isFormula)
    if (auto* formula = dynamic_cast<ZYLSpecFormula*>(_reference)) formula->RenewDependencies(ZYLISpecAttribute_var(this));
  // RenewDependencies here undoes the RemoveAllCallbacks that remove made for the same formulas.
  ForEachListFormula(_reference, [this](ZYLSpecFormula* iFormula) {
    iFormula->RenewDependencies(ZYLISpecAttribute_var(this));
  });
}

// Ends the possibility of undoing a removal: the recorded pairs, the kept object, the descriptive
// data and the origin are given up. The attribute object itself remains, marked removed, until its
// last reference goes.
void ZYLSpecAttribute::PhysicalRemove(int iFlag) {
  _unlinked.clear();
  if (ZYLSpecRoot* kept = _keptReference) {
    // The field is cleared at once and the local pointer carries the count to the Release at the
    // end of the block, so the destructor finds nothing left to release.
    _keptReference = nullptr;
    if (!_isAlias) {
      if (auto* list = dynamic_cast<ZYLSpecList*>(kept); list && _kind == tk_list) {
        delete _removedList;
        _removedList = nullptr;
        // The formulas forget the attribute before the list is physically removed, while they can
        // still be found through it.
        ForEachListFormula(list, [this](ZYLSpecFormula* iFormula) { iFormula->ForgetAttribute(this); });
        list->PhysicalRemove(1);
      } else if (_kind == tk_component && iFlag && kept->IsNull()) {
        // The component goes too only if iFlag is set and it is already marked removed; one that
        // is still in use is merely released below.
        if (auto* component = dynamic_cast<ZYLSpecObject*>(kept)) component->PhysicalRemove(1);
      }
    }
    // The formula that valued the attribute, kept alive here, forgets it.
    if (_isFormula)
      if (auto* formula = dynamic_cast<ZYLSpecFormula*>(kept)) formula->ForgetAttribute(this);
    kept->Release();
  }
  if (_removedList) {
    if (ZYLSpecTraceOn(ZYLSpecChannel::Life))
      ZYLSpecTrace(ZYLSpecChannel::Life)
          .TraPrint(1, " Warning on attr %s : _removed_list is still there !\n", GetName().ConvertToChar());
    delete _removedList;
    _removedList = nullptr;
  }
  _typeName = ZYLUnicodeString();
  _clusterId.clear();
  _hasClusterId = 0;
  if (_origin) {
    _origin->Release();
    _origin = nullptr;
  }
  SetRemoved(1);
}

// Adds the object, its name, its type name if there is one, and its cluster id if one was set. For
// the id one byte is added for the terminator, so a three-character id is counted as 4. The
// reference object and the kept one are not included.
int ZYLSpecAttribute::GetSizeInBytes() const {
  int size = RealMemCost(static_cast<int>(sizeof(ZYLSpecAttribute)));
  size += RealMemCost(static_cast<int>(GetName().Std().size()));
  if (!_typeName.IsEmpty()) size += RealMemCost(static_cast<int>(_typeName.Std().size()));
  if (_hasClusterId) size += RealMemCost(static_cast<int>(_clusterId.size() + 1));
  return size;
}
void ZYLSpecAttribute::SetListInteger(const ZYLList<int>& iValues) {
  if (_owner) _owner->SetListInteger(this, iValues);
}
void ZYLSpecAttribute::SetListDouble(const ZYLList<double>& iValues) {
  if (_owner) _owner->SetListDouble(this, iValues);
}
void ZYLSpecAttribute::SetListString(const ZYLList<ZYLUnicodeString>& iValues) {
  if (_owner) _owner->SetListString(this, iValues);
}
// Null here may mean that there is no owner, so test the pointer before reading the list.
ZYLList<int>* ZYLSpecAttribute::GetListInteger() { return _owner ? _owner->GetListInteger(this) : nullptr; }
ZYLList<double>* ZYLSpecAttribute::GetListDouble() { return _owner ? _owner->GetListDouble(this) : nullptr; }
ZYLList<ZYLUnicodeString>* ZYLSpecAttribute::GetListString() { return _owner ? _owner->GetListString(this) : nullptr; }

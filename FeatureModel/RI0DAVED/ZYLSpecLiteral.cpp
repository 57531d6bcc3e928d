/*
 * Gives literals their run-time metaclasses, their place among startups and their typed content.
 * Construction sets the chains, then the metaclass, and plugs the feature into its container last;
 * a literal read from a stream is plugged first and gets its content and then its chains
 * afterwards. The late type names and the metaclass of the literal kind are static state shared by
 * the whole process, so a kind's name has to be filled before its metaclass is asked for, or the
 * class's own metaclass is used. Typed setters pass through one template that checks the kind,
 * records snapshots of before and after, then stores.
 */
#include "ZYLSpecLiteral.h"

#include "ZYLFeatContainer.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecChangeLit.h"
#include "ZYLSpecErrors.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecTransaction.h"

// The metaclass is retrieved on the first call and kept in a local static, so a call made during
// static initialization in another source also gets it. The base metaclass is an argument of the
// retrieval and is therefore obtained first.
ZYLMetaClass* ZYLSpecLiteral::MetaObject() {
  static ZYLMetaClass* const meta = fct_RetrieveMetaObject("ZYLSpecLiteral", ZYLImplementation,
                                                           ZYLSpecObject::MetaObject(), "ZYLNull", "FeatureModeler");
  return meta;
}
const CLSID& ZYLSpecLiteral::ClassId() { return *MetaObject()->GetClassId(); }
// Exists for its initializer: the call at load registers the metaclass before a first literal is
// made.
[[maybe_unused]] static ZYLMetaClass* const zylMetaAtLoad_ZYLSpecLiteral = ZYLSpecLiteral::MetaObject();

namespace {

// The order fixes each kind's index in LateTypes(): tk_real is 0, tk_string 3, tk_integer 6. A
// kind added here needs kKindCount raised with it, as both the search and the name table are sized
// by that constant.
constexpr int kLiteralKinds[] = {tk_real, tk_literal, tk_enum, tk_string, tk_dimension, tk_root, tk_integer};
constexpr int kKindCount = 7;

// The rank of a literal kind in the late type names, -1 for another kind.
int Rank(int iKind) {
  for (int i = 0; i < kKindCount; ++i)
    if (kLiteralKinds[i] == iKind) return i;
  return -1;
}

ZYLUnicodeString* LateTypes() {
  // A local static, built on first use, so that names can be filled from code that runs at load.
  static ZYLUnicodeString names[kKindCount];
  return names;
}

// The metaclass of the literal kind (13), base of the literal metaclasses.
ZYLMetaClass*& StaticLiteralObject() {
  // Stays null until AttrKindToMetaClass registers tk_literal under a late name. It is returned by
  // reference because that method stores into it.
  static ZYLMetaClass* literal = nullptr;
  return literal;
}

// The metaclass of that name; a new one (or one known by name only) gets a
// class identifier, an entry "MetaObject" in the dictionary, the kind of a
// class and iBase as its base. iBase is asked only for a new one.
template <class Base>
ZYLMetaClass* RegisterLateMeta(const char* iName, Base iBase) {
  ZYLMetaClass* meta = QueryMetaObject(iName);
  // The class identifier is the mark of a completed registration. A metaclass found without one
  // goes on to be completed below.
  if (meta && meta->GetClassId()) return meta;
  if (!meta) meta = fct_FindMetaObject(iName);
  const CLSID id = fct_CreateCLSID();
  meta->SetClassId(id);
  AddDictionary(id, CLSID_ZYLMetaClass, iName, "MetaObject", "FeatureModeler", meta, nullptr, nullptr, 0, 0, 0);
  meta->SetTypeOfClass(ZYLImplementation);
  // Asking for the base may register it in turn, so one request can build a whole chain of
  // metaclasses. A metaclass that was already complete returned earlier and keeps the base it has.
  if (ZYLMetaClass* base = iBase()) meta->SetMetaObjectOfBaseClass(base);
  return meta;
}

// The base of the real, enumeration and string metaclasses.
ZYLMetaClass* LiteralBase() {
  // Called for its side effect of filling StaticLiteralObject(). While tk_literal has no late name
  // the slot stays null, and the class's own metaclass serves as base.
  if (!StaticLiteralObject()) ZYLSpecLiteral::AttrKindToMetaClass(tk_literal);
  return StaticLiteralObject() ? StaticLiteralObject() : ZYLSpecLiteral::MetaObject();
}

ZYLTrace& SpecLiteralErrors() { return ZYLSpecTrace(ZYLSpecChannel::Error); }

}  // namespace

// ---------------------------------------------------------------------------
// Late types and metaclasses.
// ---------------------------------------------------------------------------

const ZYLUnicodeString& ZYLSpecLiteral::KindToType(int iKind) {
  static const ZYLUnicodeString none;
  const int rank = Rank(iKind);
  // The reference is to the shared table entry, so a later FillLateType of the same kind changes
  // what the holder reads.
  return rank < 0 ? none : LateTypes()[rank];
}

// Replaces the name for the whole process; metaclasses already registered under the former name
// are not touched. An unknown kind is ignored.
void ZYLSpecLiteral::FillLateType(int iKind, const ZYLUnicodeString& iName) {
  const int rank = Rank(iKind);
  if (rank >= 0) LateTypes()[rank] = iName;
}

// With all names filled, tk_dimension registers its own name, asks for tk_real, which asks
// LiteralBase for tk_literal, which asks for tk_root: dimension, real, literal, root, then the
// class's own metaclass. If the real kind has no name, the dimension metaclass derives directly
// from the class's own.
ZYLMetaClass* ZYLSpecLiteral::AttrKindToMetaClass(int iKind) {
  if (Rank(iKind) < 0) return nullptr;
  const ZYLUnicodeString& name = KindToType(iKind);
  // A kind without late type name: the class's own feature metaclass.
  if (name.IsEmpty()) return MetaObject();
  const char* text = name.ConvertToChar();
  switch (iKind) {
    case tk_root: {
      // Only looked up; one that has no base yet stays a feature.
      ZYLMetaClass* root = fct_FindMetaObject(text);
      // The second test keeps the class's metaclass from becoming its own base when the root
      // kind's late name is the class's name. A base set earlier is kept.
      if (!root->GetMetaObjectOfBaseClass() && root != MetaObject()) root->SetMetaObjectOfBaseClass(MetaObject());
      return root;
    }
    case tk_literal: {
      ZYLMetaClass* literal = RegisterLateMeta(text, [] { return AttrKindToMetaClass(tk_root); });
      // Stored on each request, so LiteralBase follows the latest metaclass asked for under
      // tk_literal.
      StaticLiteralObject() = literal;
      return literal;
    }
    case tk_dimension:
    case tk_integer: return RegisterLateMeta(text, [] { return AttrKindToMetaClass(tk_real); });
    default: return RegisterLateMeta(text, [] { return LiteralBase(); });
  }
}

// Does nothing for an empty name or a literal without late metaclass, so callers pass an optional
// name untested. The current metaclass is captured before it is replaced, since it becomes the
// base of a new one.
void ZYLSpecLiteral::DerivateMeta(const ZYLUnicodeString& iName) {
  ZYLMetaClass* previous = GetLateMetaObject();
  if (!previous || iName.IsEmpty()) return;
  SetLateMetaObject(RegisterLateMeta(iName.ConvertToChar(), [previous] { return previous; }));
}

// ---------------------------------------------------------------------------
// Construction.
// ---------------------------------------------------------------------------

ZYLSpecLiteral::ZYLSpecLiteral(const ZYLUnicodeString& iName, int iKind, ZYLFeatContainer* iContainer,
                               ZYLSpecObject* iSuperType, ZYLSpecObject* iStartUp, ZYLSpecObject* iReference,
                               const ZYLUnicodeString& iLateType)
    : ZYLSpecObject(BareFeature{}, iName, iContainer, nullptr, nullptr, nullptr), _kind(iKind), _lateType(iLateType) {
  // An instance starts from its startup's metaclass and may derive from it; a startup starts from
  // its kind's. The kind and late type are already in their fields here, which BecomeStartUp
  // relies on.
  if (iStartUp) {
    SetChains(iStartUp, nullptr, iReference);
    SetLateMetaObject(iStartUp->GetMetaObject());
    DerivateMeta(iLateType);
  } else {
    SetChains(this, iSuperType, nullptr);
    // The own late type is preferred as the entry in the table; with an empty one, a literal of
    // kind 7 is entered under the name held for tk_real.
    BecomeStartUp(iLateType.IsEmpty() ? KindToType(iKind) : iLateType);
  }
  // Numbered last: a refused startup entry leaves nothing in the container.
  PlugFeature();
}

ZYLSpecLiteral::ZYLSpecLiteral(ZYLFeatContainer* iContainer, int32_t iNumber)
    : ZYLSpecObject(BareFeature{}, ZYLUnicodeString(), iContainer, nullptr, nullptr, nullptr) {
  // Provisional: SetQueryDatas replaces it once the startup or the late type is known.
  SetLateMetaObject(MetaObject());
  // Set ahead of PlugFeature so that the feature is plugged with the slot it was given.
  SetInstanceNumber(iNumber);
  PlugFeature();
}

ZYLSpecLiteral::~ZYLSpecLiteral() = default;

// Reads _kind and _lateType, which must be set before the call. The name registered may be the
// kind's, but the metaclass is derived from the literal's own late type alone.
void ZYLSpecLiteral::BecomeStartUp(const ZYLUnicodeString& iRegistration) {
  ZYLMetaClass* meta = AttrKindToMetaClass(_kind);
  SetLateMetaObject(meta ? meta : MetaObject());
  DerivateMeta(_lateType);
  SetTypeNameField(iRegistration);
  if (!iRegistration.IsEmpty()) GetFeatContainer()->InsertStartUp(iRegistration, this);
}

ZYLSpecLiteral* ZYLSpecLiteral::CreateStartUp(const ZYLUnicodeString& iName, int iKind,
                                              ZYLFeatContainer* iContainer, ZYLSpecObject* iSuperType,
                                              ZYLBaseUnknown*, const ZYLUnicodeString& iLateType) {
  auto* literal = new ZYLSpecLiteral(iName, iKind, iContainer, iSuperType, nullptr, nullptr, iLateType);
  literal->Release();  // the container holds it
  if (!iName.IsEmpty()) {
    // The qualified call reaches the base naming directly, past an override.
    literal->ZYLSpecNamed::SetName(iName);
    literal->SetIndexedNameField(0);
  }
  auto* superLiteral = dynamic_cast<ZYLSpecLiteral*>(iSuperType);
  // A supertype that is null or not a literal fails the cast and gives rights 1.
  literal->SetRights(superLiteral ? superLiteral->_rights : 1);
  if (ZYLSpecTransaction* t = literal->GetCurrentTransaction()) {
    t->Register(new ZYLSpecNewInstance(literal));
    t->AppendCreatedObject(literal);
  }
  return literal;
}

ZYLSpecObject* ZYLSpecLiteral::Instanciate(const ZYLUnicodeString& iName, ZYLFeatContainer* iContainer, int) {
  return Instanciate(iName, iContainer, 0, 0);
}

// The instance shares this literal's startup and takes this literal as its reference. Content is
// copied after construction, when the chains are in place, and the creation is recorded last.
ZYLSpecLiteral* ZYLSpecLiteral::Instanciate(const ZYLUnicodeString& iName, ZYLFeatContainer* iContainer,
                                            int iLinkMode, int) {
  ZYLSpecObject* startup = GetStartUpPtr();
  ZYLMetaClass* meta = GetMetaObject();
  // A metaclass other than the startup's was derived under its own name. Passing that name lets
  // the constructor find the same metaclass again; an empty name leaves the startup's.
  const ZYLUnicodeString late =
      startup && meta != startup->GetMetaObject() ? ZYLUnicodeString(meta->IsA()) : ZYLUnicodeString();
  auto* instance = new ZYLSpecLiteral(GetName(), _kind, iContainer ? iContainer : GetFeatContainer(), nullptr,
                                      startup, this, late);
  instance->Release();  // the container holds it
  if (!iName.IsEmpty()) {
    instance->ZYLSpecNamed::SetName(iName);
    instance->SetIndexedNameField(0);
  } else if (GetIndexedName() == 0 && !IsAStartUp()) {
    instance->SetIndexedNameField(0);
  }
  instance->SetLocalDatas(this);
  // Keeps the two low bits: 3 stays 3, 5 is stored as 1.
  instance->_linkMode = static_cast<uint8_t>(iLinkMode & 3);
  // Its links to a startup of another document (a catalog's) are counted as
  // any instance's: the document's link table keeps the catalog's entry on
  // save, and the removal that gives them back finds them.
  instance->CountChainLinks(1);
  if (ZYLSpecTransaction* t = instance->GetCurrentTransaction()) {
    t->Register(new ZYLSpecNewInstance(instance));
    t->AppendCreatedObject(instance);
  }
  if (ZYLSpecTraceOn(ZYLSpecChannel::Life)) {
    SpecLiteralErrors().TraPut(1, "On passe dans ZYLSpecLiteral::Instanciate \n");
    SpecLiteralErrors().TraPrint(1, "   - Type : %s\n", KindToType(instance->_kind).ConvertToChar());
    SpecLiteralErrors().TraPrint(1, "   - _notsimple = %u\n", static_cast<unsigned>(instance->_notSimple));
  }
  return instance;
}

// Fills the fields directly, with no record in the transaction. It has to come before
// SetQueryDatas, which reads the kind and the late type set here.
void ZYLSpecLiteral::SetLitDatas(int iRights, int iInteger, double iReal, const ZYLUnicodeString& iString, int iKind,
                                 const ZYLUnicodeString& iLateType) {
  _rights = iRights;
  _integer = iInteger;
  _real = iReal;
  _string = iString;
  _kind = iKind;
  _lateType = iLateType;
  _valuated = 1;
}

void ZYLSpecLiteral::SetQueryDatas(ZYLFeatContainer*, ZYLSpecObject* iStartUp, const ZYLUnicodeString& iLateType,
                                   ZYLSpecObject* iSuperType) {
  if (iStartUp) {
    // A reference already set is kept; otherwise the startup itself stands in as reference.
    SetChains(iStartUp, iSuperType, GetReferencePtr() ? GetReferencePtr() : iStartUp);
    SetLateMetaObject(iStartUp->GetMetaObject());
    return;
  }
  SetChains(this, iSuperType, GetReferencePtr());
  // Filled before BecomeStartUp, which looks up the kind's metaclass by this name.
  if (_lateType.IsEmpty()) FillLateType(_kind, iLateType);
  BecomeStartUp(_lateType.IsEmpty() ? iLateType : _lateType);
}

// ---------------------------------------------------------------------------
// Content.
// ---------------------------------------------------------------------------

void ZYLSpecLiteral::SendMismatchException() const {
  ZYLSpecRaiseFrom(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch), "ZYLSpecLiteral", 630);
}

namespace {
bool HoldsReal(int iKind) { return iKind == tk_real || iKind == tk_dimension || iKind == tk_integer; }
bool HoldsInteger(int iKind) { return iKind == tk_enum || iKind == tk_integer; }
}  // namespace

double ZYLSpecLiteral::GetDouble() const {
  if (!HoldsReal(_kind)) SendMismatchException();
  return _real;
}

int ZYLSpecLiteral::GetInteger() const {
  if (!HoldsInteger(_kind)) SendMismatchException();
  return _integer;
}

const ZYLUnicodeString& ZYLSpecLiteral::GetString() const {
  if (_kind != tk_string) SendMismatchException();
  return _string;
}

ZYLSpecLiteral::Datas ZYLSpecLiteral::GetDatas() const {
  // Takes the fields whatever the kind; PutBack later selects the one to restore.
  Datas datas;
  datas._real = _real;
  datas._integer = _integer;
  datas._string = _string;
  datas._valuated = _valuated;
  datas._rights = _rights;
  return datas;
}

// Writes the fields directly, so restoring a snapshot adds no record of its own.
void ZYLSpecLiteral::PutBack(int iKind, const Datas& iDatas) {
  if (iKind == tk_real || iKind == tk_dimension)
    _real = iDatas._real;
  else if (iKind == tk_enum || iKind == tk_integer)
    _integer = iDatas._integer;
  else if (iKind == tk_string)
    _string = iDatas._string;
  _valuated = iDatas._valuated;
  _rights = iDatas._rights;
}

void ZYLSpecLiteral::RecordChange(int iKind, const Datas& iNew) {
  // The present content is taken here as the state before, so the call must precede the write.
  if (ZYLSpecTransaction* t = GetCurrentTransaction()) t->Register(new ZYLSpecChangeLit(this, iKind, GetDatas(), iNew));
}

// Both member pointers must name the same value, one in the snapshot and one in the literal.
// SetDouble(2.5) on an integer literal records under tk_real with _real 2.5 in the new snapshot,
// then stores it; PutBack under tk_real restores _real and leaves _integer alone. A refused write
// raises before anything is recorded or stored.
template <class T>
void ZYLSpecLiteral::WriteValue(bool iAccepted, int iRecordKind, T Datas::*iField, T ZYLSpecLiteral::*iOwn,
                                const T& iValue) {
  if (!iAccepted) SendMismatchException();
  Datas after = GetDatas();
  after.*iField = iValue;
  after._valuated = 1;
  RecordChange(iRecordKind, after);
  _valuated = 1;
  this->*iOwn = iValue;
}

void ZYLSpecLiteral::SetDouble(double iValue) {
  WriteValue(HoldsReal(_kind), tk_real, &Datas::_real, &ZYLSpecLiteral::_real, iValue);
}

void ZYLSpecLiteral::SetInteger(int iValue) {
  // Recorded under the literal's own kind, 17 or 28, both of which PutBack maps to the integer
  // value.
  WriteValue(HoldsInteger(_kind), _kind, &Datas::_integer, &ZYLSpecLiteral::_integer, static_cast<int32_t>(iValue));
}

void ZYLSpecLiteral::SetString(const ZYLUnicodeString& iValue) {
  WriteValue(_kind == tk_string, tk_string, &Datas::_string, &ZYLSpecLiteral::_string, iValue);
}

void ZYLSpecLiteral::SetRights(int iRights) {
  Datas after = GetDatas();
  after._rights = iRights;
  // The kind only selects which value goes back with the rights; both snapshots hold the same real
  // value, so it does not change.
  RecordChange(tk_real, after);
  _rights = iRights;
}

void ZYLSpecLiteral::SetLocalDatas(ZYLSpecLiteral* iSource) {
  if (!iSource) return;
  const int life = ZYLSpecTraceOn(ZYLSpecChannel::Life);
  if (life)
    ZYLSpecTrace(ZYLSpecChannel::Life)
        .TraPrint(1, ">>>>>SetLocalData for Literal : %s\n", GetName().ConvertToChar());
  // The source's kind decides which field is copied; the other value fields keep what they held.
  // The writes are direct and leave no record.
  switch (iSource->_kind) {
    case tk_real:
    case tk_dimension: _real = iSource->_real; break;
    case tk_enum:
    case tk_integer: _integer = iSource->_integer; break;
    case tk_string: _string = iSource->_string; break;
    default: break;
  }
  _rights = iSource->_rights;
  const ZYLListPtrZYLSpecAttribute& attributes = iSource->GetOwnAttributes();
  for (int i = attributes.Size(); i >= 1; --i) AddAttribute(attributes[i], 2);
  if (life) ZYLSpecTrace(ZYLSpecChannel::Life).TraPut(1, "^<<<<SetLocalData\n");
}

/*
 * Describes types at run time: a name, a code, a supertype, a table of associate types that
 * decides castability, and a table of attribute definitions held as ZYLSpecValue objects. The
 * basic types are built together on the first call of GetBasicType and shared by the process, and
 * a type created without a supertype goes under "Any". The methods that add attributes meet in
 * AddDefinition, which checks, creates, valuates and then stores the definition. Supertype and
 * associate links each hold a reference and can form cycles, so ReleaseLinks has to cut them
 * before the types can be destroyed.
 */
#include "ZYLSpecType.h"

#include "ZYLHashTable.h"
#include "ZYLIAny.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIDomain.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLITypeDefinition.h"
#include "ZYLITypeDescriptor.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecTypeFactory.h"
#include "ZYLSpecValRoot.h"
#include "ZYLSpecValue.h"

#include <string>

ZYLImplementClassNoCreate(ZYLSpecType, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "FeatureModeler");
ZYLBindInterface(ZYLITypeDefinition, ZYLSpecType);
ZYLBindInterface(ZYLITypeDescriptor, ZYLSpecType);
ZYLBindInterface(ZYLIAlias, ZYLSpecType);
ZYLBindInterface(LifeCycleObject, ZYLSpecType);

namespace {

ZYLTrace& SpecTypeErrors() { return ZYLSpecTrace(ZYLSpecChannel::Error); }

// The six basic types, in the order they are built.
struct BasicTypes {
  ZYLSpecType* _any = nullptr;
  ZYLSpecType* _string = nullptr;
  ZYLSpecType* _real = nullptr;
  ZYLSpecType* _integer = nullptr;
  ZYLSpecType* _octet = nullptr;
  ZYLSpecType* _boolean = nullptr;
};
// A null _any marks the set as not built; GetBasicType and ResetBasicTypes both rely on it.
BasicTypes& Basics() {
  static BasicTypes basics;
  return basics;
}

// The five basic types a type dictionary holds ("Any" is never entered).
constexpr const char* kDictionaryBasics[] = {"Integer", "Real", "String", "Octet", "Boolean"};

unsigned int ValueKey(void* iItem) { return static_cast<ZYLSpecValue*>(iItem)->HashKey(); }
// Returns 0 for a match, in the manner of strcmp. Two definitions with equal hash keys count as
// the same one.
int CompareValueKeys(void* a, void* b) {
  return static_cast<ZYLSpecValue*>(a)->HashKey() == static_cast<ZYLSpecValue*>(b)->HashKey() ? 0 : 1;
}

constexpr int kAssociateBuckets = 10;
constexpr int kAttributeBuckets = 10;

// A text cut or padded with blanks to iWidth characters.
std::string SpecTypeColumn(const std::string& iText, size_t iWidth) {
  // For example, "Real" with a width of 6 becomes "Real" and two blanks, and "Integer" with a
  // width of 4 becomes "Inte".
  std::string text = iText.substr(0, iWidth);
  text.resize(iWidth, ' ');
  return text;
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction and basic types.
// ---------------------------------------------------------------------------

ZYLSpecType::ZYLSpecType(const ZYLUnicodeString& iName, ZYLSpecType* iSuperType, ZYLSpecTypeFactory* iFactory)
    : _name(iName), _factory(iFactory) {
  ZYLSpecType* super = iSuperType;
  // "Any" is left without a supertype. Asking for the basic type here while "Any" is being built
  // would start BuildBasicTypes again without end, as _any is not set yet.
  if (!super && !(iName == ZYLUnicodeString("Any"))) super = GetBasicType(tk_any);
  if (super) {
    _superType = super;
    // This reference belongs to _superType. Associate takes a second one for the table entry,
    // which also makes the type castable to its supertype.
    super->AddRef();
    if (!Associate(super))
      SpecTypeErrors().TraPut(1, ("_supertype " + super->_name.Std() + " already associated ..\n").c_str());
  }
}

ZYLSpecType::~ZYLSpecType() {
  if (_factory) _factory->TypeGone(this);
  // After remove or ResetBasicTypes the links are already released, so they are not released a
  // second time.
  if (!_removed) ReleaseLinks(0);
  delete _associates;
  delete _attributes;
}

void ZYLSpecType::BuildBasicTypes() {
  BasicTypes& b = Basics();
  // "Any" first: the others take it as their default supertype.
  b._any = new ZYLSpecType("Any", nullptr, nullptr);
  b._string = new ZYLSpecType("String", nullptr, nullptr);
  b._real = new ZYLSpecType("Real", nullptr, nullptr);
  // Real has to exist by now. As its subtype, Integer answers IsOfType for "Integer", "Real" and
  // "Any".
  b._integer = new ZYLSpecType("Integer", b._real, nullptr);
  b._octet = new ZYLSpecType("Octet", nullptr, nullptr);
  b._boolean = new ZYLSpecType("Boolean", nullptr, nullptr);
  const struct {
    ZYLSpecType* _type;
    int _code;
  } codes[] = {{b._any, tk_any},       {b._string, tk_string}, {b._real, tk_real},
               {b._integer, tk_integer}, {b._octet, tk_octet},   {b._boolean, tk_boolean}};
  for (const auto& c : codes) {
    c._type->_code = c._code;
    // Makes remove() do nothing on these types; they go away through ResetBasicTypes.
    c._type->_basic = 1;
  }
  // An association works in one direction. Integer is already castable to Real through its
  // constructor; these two calls add Real to Integer and Boolean to Integer, while Integer gets no
  // entry for Boolean.
  b._real->Associate(b._integer);
  b._boolean->Associate(b._integer);
}

void ZYLSpecType::ResetBasicTypes() {
  BasicTypes& b = Basics();
  if (!b._any) return;
  ZYLSpecType* types[] = {b._boolean, b._octet, b._integer, b._real, b._string, b._any};
  // The shared pointers are cleared before anything is released, so a GetBasicType call made
  // during the releases builds a new set instead of returning a type that is being taken down.
  b = BasicTypes();
  // Links first (the basic types hold each other), then their own references.
  for (ZYLSpecType* t : types) {
    // Tells the destructor that the links are already gone. Each type still has its creation
    // reference during this loop, so none of them disappears while another one is letting go of
    // it.
    t->_removed = 1;
    t->ReleaseLinks(0);
  }
  // A type that is still referenced elsewhere survives this, but without supertype, associates or
  // attributes.
  for (ZYLSpecType* t : types) t->Release();
}

ZYLSpecType* ZYLSpecType::GetBasicType(int iKind) {
  BasicTypes& b = Basics();
  if (!b._any) BuildBasicTypes();
  switch (iKind) {
    case tk_real: return b._real;
    case tk_boolean: return b._boolean;
    case tk_octet: return b._octet;
    case tk_string: return b._string;
    case tk_integer: return b._integer;
    // A kind that is not listed gives "Any", not null.
    default: return b._any;
  }
}

void ZYLSpecType::AddBasicTypes(ZYLHashDico& ioDictionary) {
  // Runs parallel to kDictionaryBasics: entry i of one must be the kind of the name at entry i of
  // the other.
  const int kinds[] = {tk_integer, tk_real, tk_string, tk_octet, tk_boolean};
  for (int i = 0; i < 5; ++i) {
    ZYLSpecType* type = GetBasicType(kinds[i]);
    // The dictionary's reference is taken only when the entry is accepted, so a refused name
    // leaves the count unchanged.
    if (ioDictionary.Insert(kDictionaryBasics[i], type))
      type->AddRef();
    else
      SpecTypeErrors().TraPut(1, (std::string(kDictionaryBasics[i]) + " already added in dico..\n").c_str());
  }
}

void ZYLSpecType::RemoveBasicTypes(ZYLHashDico& ioDictionary, int iKeep) {
  // Gives back the reference that AddBasicTypes took for each entry; a name that is not found is
  // skipped.
  for (const char* name : kDictionaryBasics)
    if (auto* type = static_cast<ZYLSpecType*>(ioDictionary.Remove(name))) type->Release();
  // The basic types are shared by the process, so iKeep must be non-zero while something else
  // still uses them.
  if (!iKeep) ResetBasicTypes();
}

// ---------------------------------------------------------------------------
// Tables.
// ---------------------------------------------------------------------------

int ZYLSpecType::Associate(ZYLSpecType* iType) {
  if (!_associates) _associates = new ZYLHashDico(kAssociateBuckets);
  // The key is the type's name, so two different types with the same name cannot both be
  // associates. A refused type gains no reference.
  if (!_associates->Insert(iType->_name.ConvertToChar(), iType)) return 0;
  iType->AddRef();
  return 1;
}

ZYLHashTable* ZYLSpecType::GetAttributes(int iCreate) {
  // Without iCreate the result is null as long as no attribute has been added.
  if (!_attributes && iCreate) _attributes = new ZYLHashTable(kAttributeBuckets, ValueKey, CompareValueKeys);
  return _attributes;
}

ZYLListValZYLUnicodeString ZYLSpecType::ListAssociateNames() const {
  ZYLListValZYLUnicodeString names;
  if (!_associates) return names;
  int position = 0;
  const char* key = nullptr;
  while (_associates->Next(&position, &key, nullptr)) names.Append(ZYLUnicodeString(key));
  return names;
}

// Each pointer is set to null before its references are dropped, because a Release can destroy
// other types and lead back here; a second pass then finds nothing to release. The tables are
// walked through local pointers and deleted at the end.
void ZYLSpecType::ReleaseLinks(int iFlag) {
  if (_superType) {
    ZYLSpecType* super = _superType;
    _superType = nullptr;
    super->Release();
  }
  if (_associates) {
    ZYLHashDico* associates = _associates;
    _associates = nullptr;
    int position = 0;
    void* value = nullptr;
    while (associates->Next(&position, nullptr, &value)) static_cast<ZYLSpecType*>(value)->Release();
    delete associates;
  }
  if (_attributes) {
    ZYLHashTable* attributes = _attributes;
    _attributes = nullptr;
    // The attributes are ended with remove rather than Release, and iFlag is handed on to each of
    // them.
    int position = 0;
    while (void* item = attributes->Next(&position)) static_cast<ZYLSpecValue*>(item)->remove(iFlag);
    delete attributes;
  }
}

// ---------------------------------------------------------------------------
// ZYLITypeDefinition.
// ---------------------------------------------------------------------------

HRESULT ZYLSpecType::SetTypeCode(int iKind) {
  // The code also decides whether attributes are accepted: after a change to something other than
  // tk_any, CheckDefinition refuses new ones, while those already stored stay.
  _code = iKind;
  return S_OK;
}

HRESULT ZYLSpecType::CheckDefinition(const ZYLUnicodeString& iName, int iOccurrences) const {
  // The result tells the two refusals apart: E_UNEXPECTED when the type itself takes no attribute,
  // E_FAIL when the name or the number of occurrences is wrong.
  if (_code != tk_any) {
    SpecTypeErrors().TraPrint(1, "ZYLSpecType::AddAttribute ERROR type %s of code %d takes no attribute.\n",
                      _name.ConvertToChar(), _code);
    return E_UNEXPECTED;
  }
  if (iName.IsEmpty() || iOccurrences <= 0) {
    SpecTypeErrors().TraPut(1, "ZYLSpecType::AddAttribute ERROR no name or no occurrence.\n");
    return E_FAIL;
  }
  return S_OK;
}

// The common path of the attribute methods. iMake creates the value and iSetDefault valuates it;
// neither is called until the definition is accepted, so a refusal leaves nothing to undo.
template <class Make, class SetDefault>
HRESULT ZYLSpecType::AddDefinition(const ZYLUnicodeString& iName, int iOccurrences, unsigned long iFacets,
                                   const char* iDuplicate, Make iMake, SetDefault iSetDefault) {
  if (const HRESULT refused = CheckDefinition(iName, iOccurrences); refused != S_OK) return refused;
  // Duplicates are found by hash key, as in the table's own comparison, so a different name with
  // the same key is refused as well.
  const unsigned int key = iName.ComputeHashKey();
  if (_attributes) {
    int position = 0;
    while (void* item = _attributes->Next(&position)) {
      if (static_cast<ZYLSpecValue*>(item)->HashKey() == key) {
        SpecTypeErrors().TraPut(1, iDuplicate);
        return E_FAIL;
      }
    }
  }
  ZYLSpecValue* value = iMake();
  if (!value) {
    SpecTypeErrors().TraPut(1, "ZYLSpecType::AddAttribute ERROR unable to create attribute.\n");
    return E_FAIL;
  }
  // The name has to be set before the insertion, since the table files the value under its
  // HashKey.
  value->SetAlias(iName);
  value->SetFacette(iFacets);
  value->SetOccurenceNbr(iOccurrences);
  const HRESULT set = iSetDefault(value);
  // The value is not in the table yet, so ReleaseLinks would not reach it and it has to be removed
  // here. The caller gets the failure code of the valuation itself.
  if (FAILED(set)) {
    SpecTypeErrors().TraPut(1, "ZYLSpecType::AddAttribute ERROR unable to valuate attribute.\n");
    value->remove(0);
    return set;
  }
  // From here on the definition belongs to the table, until ReleaseLinks removes it.
  GetAttributes(1)->Insert(value);
  return S_OK;
}

HRESULT ZYLSpecType::AddAttribute(const ZYLUnicodeString& iName, const ZYLUnicodeString& iTypeName,
                                  ZYLIDomain* iDomain, ZYLIAny* iDefault, int iOccurrences, unsigned long iFacets) {
  // AddDefinition makes this check again; doing it here first reports a bad name or type before
  // the default value is examined.
  if (const HRESULT refused = CheckDefinition(iName, iOccurrences); refused != S_OK) return refused;
  if (iDefault) {
    ZYLITypeDescriptor_var described(iDefault);
    // The default fits if its type is the requested one, descends from it or is castable to it.
    // With the basic types, Integer fits "Real" as a subtype and Real fits "Integer" as an
    // associate, but String fits neither. A default that gives no type descriptor is not checked
    // here.
    if (described && FAILED(described->IsOfType(iTypeName)) && FAILED(described->IsCastable(iTypeName))) {
      SpecTypeErrors().TraPrint(1, "ZYLSpecType::AddAttribute ERROR default value is not of type %s.\n",
                        iTypeName.ConvertToChar());
      return E_FAIL;
    }
  }
  // Without a factory, or when the name is unknown to it, Create is given an empty descriptor; if
  // it returns null, AddDefinition reports the failure.
  ZYLSpecType* found = _factory ? _factory->LocateType(iTypeName) : nullptr;
  return AddDefinition(
      iName, iOccurrences, iFacets,
      "ZYLSpecType::AddAttribute WARNING attribute ID already exists. \n            Try to use another name.\n",
      [&] {
        ZYLITypeDescriptor_var type(found);
        return ZYLSpecValue::Create(type.Get(), iDomain);
      },
      [&](ZYLSpecValue* v) { return iDefault ? v->Set(iDefault) : S_OK; });
}

HRESULT ZYLSpecType::AddAttribute(const ZYLUnicodeString& iName, const ZYLUnicodeString& iTypeName,
                                  ZYLIAny* iDefault, int iOccurrences, unsigned long iFacets) {
  return AddAttribute(iName, iTypeName, nullptr, iDefault, iOccurrences, iFacets);
}

namespace {
// Shared by the attribute methods for the basic types, which differ in the kind they create and
// the default they take.
constexpr const char* kBasicDuplicate =
    "ZYLSpecType::AddAttribute WARNING attribute ID already exists.\n             Try to use another name.\n";
}

HRESULT ZYLSpecType::AddIntAttribute(const ZYLUnicodeString& iName, const int* iDefault, int iOccurrences,
                                     unsigned long iFacets) {
  // A null pointer means no default, which is why the default is passed by address: a pointer to 0
  // sets the value to 0, and null leaves the attribute without a value.
  return AddDefinition(
      iName, iOccurrences, iFacets, kBasicDuplicate, [] { return ZYLSpecValue::Create(tk_integer, nullptr); },
      [&](ZYLSpecValue* v) { return iDefault ? v->Set(*iDefault) : S_OK; });
}

HRESULT ZYLSpecType::AddRealAttribute(const ZYLUnicodeString& iName, const double* iDefault, int iOccurrences,
                                      unsigned long iFacets) {
  return AddDefinition(
      iName, iOccurrences, iFacets, kBasicDuplicate, [] { return ZYLSpecValue::Create(tk_real, nullptr); },
      [&](ZYLSpecValue* v) { return iDefault ? v->Set(*iDefault) : S_OK; });
}

HRESULT ZYLSpecType::AddStringAttribute(const ZYLUnicodeString& iName, const ZYLUnicodeString* iDefault,
                                        int iOccurrences, unsigned long iFacets) {
  return AddDefinition(
      iName, iOccurrences, iFacets, kBasicDuplicate, [] { return ZYLSpecValue::Create(tk_string, nullptr); },
      [&](ZYLSpecValue* v) { return iDefault ? v->Set(*iDefault) : S_OK; });
}

HRESULT ZYLSpecType::AddOctetAttribute(const ZYLUnicodeString& iName, const unsigned char* iDefault,
                                       int iOccurrences, unsigned long iFacets) {
  return AddDefinition(
      iName, iOccurrences, iFacets, kBasicDuplicate, [] { return ZYLSpecValue::Create(tk_octet, nullptr); },
      [&](ZYLSpecValue* v) { return iDefault ? v->Set(*iDefault) : S_OK; });
}

HRESULT ZYLSpecType::AddBooleanAttribute(const ZYLUnicodeString& iName, const unsigned char* iDefault,
                                         int iOccurrences, unsigned long iFacets) {
  // Octet and Boolean defaults are both unsigned char and reach the same Set; the kind given to
  // Create is what separates them.
  return AddDefinition(
      iName, iOccurrences, iFacets, kBasicDuplicate, [] { return ZYLSpecValue::Create(tk_boolean, nullptr); },
      [&](ZYLSpecValue* v) { return iDefault ? v->Set(*iDefault) : S_OK; });
}

HRESULT ZYLSpecType::SetAssociateType(ZYLITypeDefinition* iType) {
  if (!iType) {
    SpecTypeErrors().TraPut(1, "ZYLSpecType::SetAssociate(NULL type) Error..\n");
    return E_FAIL;
  }
  // The table stores implementation objects, so an interface backed by another class is refused.
  auto* type = dynamic_cast<ZYLSpecType*>(iType->GetImpl(0));
  if (!type) {
    SpecTypeErrors().TraPut(1, "ZYLSpecType::SetAssociate() Error..No implementation\n");
    return E_FAIL;
  }
  // Unlike in the constructor and SetSuperType, a name that is already present is an error for the
  // caller here.
  if (!Associate(type)) {
    SpecTypeErrors().TraPut(1, ("_supertype " + type->_name.Std() + " already associated ..\n").c_str());
    return E_FAIL;
  }
  return S_OK;
}

HRESULT ZYLSpecType::SetAssociateType(const ZYLUnicodeString& iName) {
  if (!_factory) {
    SpecTypeErrors().TraPut(1, "ZYLSpecType::SetAssociateType(String) pas de factory KO..\n");
    return E_FAIL;
  }
  // FindType hands over a reference, which the variable adopts and releases on return; Associate
  // takes its own. A name that is not found arrives as null and ends in E_FAIL.
  ZYLITypeDefinition_var found(_factory->FindType(iName), ZYLAdopt);
  return SetAssociateType(found.Get());
}

HRESULT ZYLSpecType::SetSuperType(ZYLSpecType* iSuperType) {
  if (!iSuperType) return E_UNEXPECTED;
  iSuperType->AddRef();  // the new one may be the old one
  if (_superType) {
    ZYLSpecType* old = _superType;
    _superType = nullptr;
    // The entry is dropped only if it is the old supertype itself and not another type of the same
    // name. This Release is for the table's reference, and the one after the block is for
    // _superType.
    if (_associates && _associates->Locate(old->_name.ConvertToChar()) == old) {
      _associates->Remove(old->_name.ConvertToChar());
      old->Release();
    }
    old->Release();
  }
  _superType = iSuperType;
  // A refusal is traced but is not a failure: the supertype has changed, and the table keeps the
  // entry it already had under that name.
  if (!Associate(iSuperType))
    SpecTypeErrors().TraPrint(1, "_supertype %s already associated ..\n", iSuperType->_name.ConvertToChar());
  return S_OK;
}

void ZYLSpecType::Dump() {
  const std::string stars(63, '*');
  std::string text = stars + "\n*                      TYPE STRUCTURE                         *\n" + stars + "\n";
  text += "* Name: " + _name.Std() + "\n";
  text += _superType ? "* SuperType: " + _superType->_name.Std() + "\n" : std::string("* No SuperType\n");
  text += "* Attributes:\n* -----------\n";
  if (!_attributes || !_attributes->Size()) {
    text += "* No Attribute   \n";
  } else {
    text += "* NAME       TYPE             VALUE             Nbr  Facettes \n";
    text += "* ----       ----             -----             ---  -------- \n";
    static const struct {
      unsigned long _bit;
      const char* _name;
    } facets[] = {{ZYLAttrNoFacette, "ZYLAttrNoFacette"}, {ZYLAttrParameters, "ZYLAttrParameters"},
                  {ZYLAttrComposed, "ZYLAttrComposed"},   {ZYLAttrProcedural, "ZYLAttrProcedural"},
                  {ZYLAttrDefDomain, "ZYLAttrDefDomain"}, {ZYLAttrDefault, "ZYLAttrDefault"}};
    int position = 0;
    while (void* item = _attributes->Next(&position)) {
      auto* value = static_cast<ZYLSpecValue*>(item);
      ZYLUnicodeString type, shown;
      // The fixed texts are padded by hand to their column width, 16 characters here and 17 for
      // the value, so that rows with and without a value line up.
      const std::string typeText = SUCCEEDED(value->GetType(type)) ? SpecTypeColumn(type.Std(), 16) : "NO TYPE         ";
      std::string valueText;
      if (FAILED(value->IsValuated()))
        valueText = "NOT VALUATED     ";
      else if (FAILED(value->Show(shown)))
        valueText = "<OBJECT>         ";
      else
        valueText = SpecTypeColumn(shown.Std(), 17);
      text += "* " + SpecTypeColumn(value->GetAlias().Std(), 10) + " " + typeText + " " + valueText + " " +
              SpecTypeColumn(std::to_string(value->GetOccurenceNbr()), 4) + " ";
      for (const auto& f : facets)
        if (value->GetFacette() & f._bit) text += std::string(f._name) + " ";
      text += "\n";
    }
  }
  text += "* Associate Types:\n* ----------------\n";
  const ZYLListValZYLUnicodeString names = ListAssociateNames();
  // A single associate, such as the supertype entered by the constructor, is reported as none:
  // "String", associated with "Any" alone, prints "No Associate Type".
  if (names.Size() > 1) {
    for (int i = 1; i <= names.Size(); ++i) text += "* " + names[i].Std() + "\n";
  } else {
    text += "* No Associate Type\n";
  }
  SpecTypeErrors().TraPut(1, text.c_str());
}

// ---------------------------------------------------------------------------
// ZYLITypeDescriptor.
// ---------------------------------------------------------------------------

HRESULT ZYLSpecType::GetType(ZYLUnicodeString& oName) {
  if (_name.IsEmpty()) return E_FAIL;
  oName = _name;
  return S_OK;
}

HRESULT ZYLSpecType::GetTypeCode(int& oKind) {
  oKind = _code;
  return S_OK;
}

HRESULT ZYLSpecType::GetSuperType(ZYLUnicodeString& oName) {
  // Without a supertype the result is still S_OK and oName keeps what the caller put in it.
  if (_superType) oName = _superType->_name;
  return S_OK;
}

HRESULT ZYLSpecType::GetSuperType(ZYLITypeDescriptor*& oSuperType) {
  oSuperType = nullptr;
  if (_superType) {
    ZYLITypeDescriptor_var super(_superType);
    oSuperType = super.Get();
    // The variable drops its reference when the block ends, so the caller is given one of its own
    // and has to release it.
    if (oSuperType) oSuperType->AddRef();
  }
  return S_OK;
}

HRESULT ZYLSpecType::IsOfType(const ZYLUnicodeString& iName) {
  // The type itself counts, then each supertype in turn. The comparison is by name, not by object.
  for (const ZYLSpecType* t = this; t; t = t->_superType)
    if (t->_name == iName) return S_OK;
  return E_FAIL;
}

HRESULT ZYLSpecType::IsOfType(ZYLITypeDescriptor* iType) {
  if (!iType) return E_UNEXPECTED;
  ZYLUnicodeString name;
  if (FAILED(iType->GetType(name))) return E_FAIL;
  return IsOfType(name);
}

HRESULT ZYLSpecType::IsCastable(const ZYLUnicodeString& iName) {
  // Looks at the type's own associates, not at those of its supertypes nor at the type itself:
  // Integer is castable to "Real", but not to "Any" or "Integer".
  return _associates && _associates->Locate(iName.ConvertToChar()) ? S_OK : E_FAIL;
}

HRESULT ZYLSpecType::IsCastable(ZYLITypeDescriptor* iType) {
  if (!_associates || !iType) return E_FAIL;
  ZYLUnicodeString name;
  if (FAILED(iType->GetType(name))) return E_FAIL;
  return IsCastable(name);
}

HRESULT ZYLSpecType::CastTo(ZYLITypeDescriptor*) { return E_UNEXPECTED; }

HRESULT ZYLSpecType::GetAssociateTypes(ZYLListValZYLUnicodeString*& oNames) {
  oNames = nullptr;
  if (!_associates || !_associates->Size()) return E_UNEXPECTED;
  // The caller owns the new list; on E_UNEXPECTED there is none to delete.
  oNames = new ZYLListValZYLUnicodeString(ListAssociateNames());
  return S_OK;
}

HRESULT ZYLSpecType::GetTypeAttributes(ZYLListValZYLUnicodeString*& oNames, ZYLListValZYLUnicodeString*& oTypes) {
  oNames = oTypes = nullptr;
  if (!_attributes || !_attributes->Size()) return E_UNEXPECTED;
  oNames = new ZYLListValZYLUnicodeString;
  oTypes = new ZYLListValZYLUnicodeString;
  int position = 0;
  while (void* item = _attributes->Next(&position)) {
    auto* value = static_cast<ZYLSpecValue*>(item);
    oNames->Append(value->GetAlias());
    ZYLUnicodeString type;
    // An attribute whose type gives no name is left out of oTypes, so positions in the two lists
    // may no longer correspond. The sizes then differ and the result is E_FAIL, but both lists are
    // still handed to the caller, who must delete them.
    if (SUCCEEDED(value->GetType(type))) oTypes->Append(type);
  }
  return oNames->Size() == oTypes->Size() ? S_OK : E_FAIL;
}

// ---------------------------------------------------------------------------
// Alias and life cycle.
// ---------------------------------------------------------------------------

void ZYLSpecType::SetAlias(const ZYLUnicodeString&) {
  // The name is the key under which other types hold this one as an associate, so it stays fixed
  // after construction.
  SpecTypeErrors().TraPut(1, "Warning: you can't change the name of a type.\n");
}

void ZYLSpecType::remove(int iFlag) {
  if (_basic || _removed) return;
  // Set before anything is released, so that a call coming back here during the releases returns
  // at once.
  _removed = 1;
  if (_superType) {
    ZYLSpecType* super = _superType;
    _superType = nullptr;
    super->Release();
  }
  if (ZYLSpecTypeFactory* factory = _factory) {
    // Cleared before the factory is called, so the destructor will not also notify it through
    // TypeGone.
    _factory = nullptr;
    factory->ForgetType(this);
  }
  ReleaseLinks(iFlag);
  // Drops the creation reference and may destroy the object, so it has to stay last, with no
  // member used after it.
  Release();
}

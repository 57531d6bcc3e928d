/*
 * Gives SDAI application instances the services of a linkable object, creates their object
 * identifiers, and stores and resolves external links. ZYLSDMCreateExternalLink puts the binary
 * name of a target into a location instance. The two external bind functions share one resolver,
 * which reads that name back, binds it and keeps the result as the adapter's direct link, so that
 * later calls skip the name. The extension class reaches the instance and its model through the
 * adapter on each call. The hint it writes has the form that ZYLSDMSplitHint and ZYLSDMSplitInfo
 * take apart.
 */
#include "ZYLSDMLinks.h"

#include "SdaiSession.h"
#include "ZYLBinaryNames.h"
#include "ZYLBindInterface.h"
#include "ZYLDocument.h"
#include "ZYLILinkableObject.h"
#include "ZYLISymbolicLink.h"
#include "ZYLLinkServices.h"
#include "ZYLLinkTraces.h"
#include "ZYLNameServices.h"
#include "ZYLSDMBind.h"
#include "ZYLSDMTrace.h"
#include "ZYLSDM_AppInstance.h"
#include "ZYLSDM_Model.h"
#include "ZYLTrace.h"
#include "ZYLUuid.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

ZYLImplementClass(ZYLILinkableObject_AppInstance, ZYLExtensionAdapter, ZYLDataExtension, "ZYLSDM_AppInstance",
                  "ObjectModelerSDM");
ZYLBindInterface(ZYLILinkableObject, ZYLILinkableObject_AppInstance);

namespace {
constexpr const char* ZYLSDMLinksOIDEntity = "KVQ_OID";
constexpr const char* ZYLSDMLinksOIDAttr = "oid";
constexpr const char* ZYLSDMLinksLocationEntity = "KVQ_ExternalLocation";
constexpr const char* ZYLSDMLinksLocationAttr = "location";
constexpr const char* ZYLSDMLinksLinkable = "ZYLILinkableObject";
constexpr const char* ZYLSDMLinksOldLocatorType = "ZYLSDM";
constexpr const char* ZYLSDMLinksBinarySave = "BSDM";
// Also the size of the buffer WriteOID hands to WriteOID_B, whose signature spells out 16 itself;
// the two have to change together.
constexpr uint32_t ZYLSDMLinksOIDSize = 16;
// Name kind of the binary name kept in an external location.
constexpr int32_t ZYLSDMLinksNameKind = 3;
constexpr int ZYLSDMLinksIdentifierLevel = 25;
constexpr int ZYLSDMLinksHintLevel = 9;
constexpr int ZYLSDMLinksModificationLevel = 1;
constexpr uint8_t ZYLSDMLinksBinaryCode = SdaiTypeBinary;

// Save types by last written form (SessionModelInfo::SaveType).
const char* ZYLSDMLinksSaveType(const SessionModelInfo* iRecord) {
  // A model without a record counts as never written, the same text as the default case below.
  if (!iRecord) return "VLTL";
  switch (iRecord->last_written_type()) {
    case SessionModelInfo::Part21File:
      return "STEP";
    case SessionModelInfo::BinaryForm:
      return "BSDM";
    case SessionModelInfo::RollFile:
      return "ROLL";
    default:
      return "VLTL";
  }
}

_SEQUENCE_octet ZYLSDMLinksBytes(const std::string& iText) {
  return _SEQUENCE_octet(static_cast<uint32_t>(iText.size()), reinterpret_cast<const uint8_t*>(iText.data()));
}

// The "KVQ_OID" instance the attribute refers to, when it holds an "oid".
SdaiAppInstance* ZYLSDMLinksOIDHolder(SdaiAppInstance* iInstance, const char* iAttrName) {
  // The empty name has to be refused here because ZYLSDMFindOIDAttribute returns one when the
  // entity has no identifier attribute.
  if (!iInstance || !iAttrName || !*iAttrName || !iInstance->TestAttr(iAttrName)) return nullptr;
  return dynamic_cast<SdaiAppInstance*>(iInstance->GetAttr(iAttrName).GetInstance());
}

// A new instance of the entity named iEntity in the instance's model, or null.
SdaiAppInstance* ZYLSDMLinksMake(SdaiAppInstance* iInstance, const char* iEntity) {
  SdaiModel* model = iInstance->FindEntityInstanceModel();
  const SdaiEntity* entity = model ? model->GetEntityDefinition(iEntity) : nullptr;
  return entity ? entity->CreateEntityInstance(model) : nullptr;
}

// Resolves a current-layout name and keeps the object as the direct link.
ZYLBaseUnknown* ZYLSDMLinksResolve(SdaiAppInstance* iInstance, const char* iInterfaceName,
                                   ZYLIBindParameters* iParameters, bool iOldLayout) {
  if (!iInstance) return nullptr;
  ZYLHandler<ZYLSDM_AppInstance> adapter(ZYLSDM_AppInstance::Create(iInstance), ZYLAdopt);
  if (!adapter) return nullptr;
  // With a direct link already present, the attribute, the bind parameters and the layout flag
  // play no part; only the interface query at the end still depends on the caller.
  if (!adapter->GetDirectLink()) {
    if (!iInstance->IsKindOf(ZYLSDMLinksLocationEntity) || !iInstance->TestAttr(ZYLSDMLinksLocationAttr))
      return nullptr;
    const SdaiPrimitiveH location = iInstance->GetAttr(ZYLSDMLinksLocationAttr);
    _SEQUENCE_octet name;
    location.GetBinary() >> name;
    if (iOldLayout) {
      // The split parts are views into the bytes of name, so name must stay unchanged until the
      // assembly below has read them.
      _SHAREDSEQUENCE_octet identifier, relative, type, hint;
      if (!ZYLSplitName_Specific(name, identifier, relative, type, hint)) return nullptr;
      // Starts as the stored hint and is replaced only for the older locator type with a binary
      // save; other hints go into the new name unchanged.
      _SEQUENCE_octet newHint(hint);
      if (ZYLSDMOctetsText(type) == ZYLSDMLinksOldLocatorType) {
        std::string saveType, saveInfo, entityName;
        ZYLSDMSplitHint(ZYLSDMOctetsText(hint), saveType, saveInfo, entityName);
        ZYLTrace* trace = ZYLSDMDebug();
        trace->TraPrint(ZYLSDMLinksHintLevel, " + SaveType   [%s] \n", saveType.c_str());
        trace->TraPrint(ZYLSDMLinksHintLevel, " + SaveInfo   [%s] \n", saveInfo.c_str());
        trace->TraPrint(ZYLSDMLinksHintLevel, " + EntityName [%s] \n", entityName.c_str());
        // Only binary saves have their directory removed. For example
        // "BSDM:C:\data\a.bsdm;M1:PART" splits into "BSDM", "C:\data\a.bsdm;M1" and "PART"; the
        // path becomes "a.bsdm" and the new hint "BSDM:a.bsdm;M1:PART". Anything after a second
        // ";" in the information is dropped.
        if (saveType == ZYLSDMLinksBinarySave) {
          std::string path, modelName;
          ZYLSDMSplitInfo(saveInfo, path, modelName);
          trace->TraPrint(ZYLSDMLinksHintLevel, " + Pathname avant modif   [%s] \n", path.c_str());
          path = ZYLSDMFileNameOf(path);
          trace->TraPrint(ZYLSDMLinksHintLevel, " + Pathname apres modif   [%s] \n", path.c_str());
          newHint = ZYLSDMLinksBytes(saveType + ":" + path + ";" + modelName + ":" + entityName);
        }
      }
      // Runs for every split name, even with an unchanged hint, because the bind below takes the
      // current layout. An empty result means that no name could be built.
      name = ZYLAssembleName_B(identifier, relative, type, newHint);
      if (name.length() == 0) return nullptr;
    }
    // Binds under the linkable interface and not under iInterfaceName, so that the link that is
    // kept does not depend on which interface the first caller asked for.
    ZYLBaseUnknown_var object(ZYLBindInterface_B(name, ZYLSDMLinksLinkable, iParameters, nullptr), ZYLAdopt);
    // Only a successful bind is kept; after a failure the next call reads the name and tries
    // again.
    if (object) adapter->ChangeDirectLink(object);
  }
  // Reads the link back from the adapter, so that an object bound just now and one kept earlier
  // take the same path. It is still null when the bind failed.
  ZYLBaseUnknown_var held = adapter->GetDirectLink();
  return held ? ZYLSDMQueryByName(held, iInterfaceName) : nullptr;
}
}  // namespace

// ------------------------------------------------------------------ helpers

std::string ZYLSDMOctetsText(const _SEQUENCE_octet& iBytes) {
  // The empty case is separate because an empty sequence has no element 0 whose address could be
  // taken.
  return iBytes.length() ? std::string(reinterpret_cast<const char*>(&iBytes[0]), iBytes.length()) : std::string();
}

// The outputs are cleared before iHint is read, so none of them may be the same string as iHint.
void ZYLSDMSplitHint(const std::string& iHint, std::string& oSaveType, std::string& oSaveInfo,
                     std::string& oEntityName) {
  oSaveType.clear();
  oSaveInfo.clear();
  oEntityName.clear();
  const size_t first = iHint.find(':');
  if (first == std::string::npos) {
    oSaveType = iHint;
    return;
  }
  oSaveType = iHint.substr(0, first);
  const size_t last = iHint.rfind(':');
  // With a single ":" there is no entity field: "STEP:x" gives the save type "STEP", the
  // information "x" and an empty entity name.
  if (last == first) {
    oSaveInfo = iHint.substr(first + 1);
    return;
  }
  oSaveInfo = iHint.substr(first + 1, last - first - 1);
  oEntityName = iHint.substr(last + 1);
}

// "a.bsdm;M1;x" gives "a.bsdm" and "M1": the separators are at 6 and 9, so the second text starts
// at 7 and is 9 - 6 - 1 = 2 characters long. As in ZYLSDMSplitHint, the outputs must not be the
// input string.
void ZYLSDMSplitInfo(const std::string& iInfo, std::string& oFirst, std::string& oSecond) {
  oFirst.clear();
  oSecond.clear();
  const size_t first = iInfo.find(';');
  if (first == std::string::npos) {
    oFirst = iInfo;
    return;
  }
  oFirst = iInfo.substr(0, first);
  const size_t next = iInfo.find(';', first + 1);
  oSecond = iInfo.substr(first + 1, next == std::string::npos ? std::string::npos : next - first - 1);
}

// Accepts both separators on any platform, since a stored path may come from another one. A path
// that ends in a separator gives an empty name.
std::string ZYLSDMFileNameOf(const std::string& iPath) {
  const size_t cut = iPath.find_last_of("/\\");
  return cut == std::string::npos ? iPath : iPath.substr(cut + 1);
}

SdaiBinary& operator<<(SdaiBinary& oBinary, const _SEQUENCE_octet& iBytes) {
  // Replaces the content of oBinary; nothing is appended, in spite of the stream form. An empty
  // sequence passes a null pointer with length 0.
  oBinary = SdaiBinary(iBytes.length() ? &iBytes[0] : nullptr, iBytes.length());
  return oBinary;
}

const SdaiBinary& operator>>(const SdaiBinary& iBinary, _SEQUENCE_octet& oBytes) {
  // An empty binary leaves oBytes as it was, so callers pass a fresh sequence when they need empty
  // to come out as empty.
  if (!iBinary.IsEmpty()) oBytes = _SEQUENCE_octet(static_cast<uint32_t>(iBinary.Length()), iBinary.Bytes());
  return iBinary;
}

// Example: a 16-byte name with parts of 4, 1, 2 and 3 bytes. The identifier ends at 1 + 4 = 5, the
// relative name at 5 + 2 + 1 = 8, the locator type at 8 + 1 + 2 = 11 and the hint at 11 + 2 + 3 =
// 16, which equals the size, so the result is true. On false, parts read before the failure stay
// set, so the outputs count only when the result is true.
bool ZYLSplitName_Specific(const _SEQUENCE_octet& iName, _SHAREDSEQUENCE_octet& oIdentifier,
                           _SHAREDSEQUENCE_octet& oRelative, _SHAREDSEQUENCE_octet& oLocatorType,
                           _SHAREDSEQUENCE_octet& oHint) {
  oIdentifier.Reset();
  oRelative.Reset();
  oLocatorType.Reset();
  oHint.Reset();
  // Positions and lengths are 64 bits wide, so the sums in the bounds checks below cannot wrap.
  const uint64_t size = iName.length();
  if (size < 2) return false;
  const uint8_t* bytes = &iName[0];
  // Each part is read only when the name holds it whole.
  uint64_t at = 0;
  const uint64_t n = bytes[at];
  if (at + 1 + n > size) return false;
  oIdentifier.Set(bytes + 1, static_cast<uint32_t>(n));
  at = 1 + n;
  // Ending here is valid: the parts that follow stay empty from the resets above. The same holds
  // after the relative name and after the locator type.
  if (at == size) return true;
  if (at + 2 > size) return false;
  const uint64_t m = (static_cast<uint64_t>(bytes[at]) << 8) | bytes[at + 1];
  if (at + 2 + m > size) return false;
  oRelative.Set(bytes + at + 2, static_cast<uint32_t>(m));
  at += 2 + m;
  if (at == size) return true;
  const uint64_t k = bytes[at];
  if (at + 1 + k > size) return false;
  oLocatorType.Set(bytes + at + 1, static_cast<uint32_t>(k));
  at += 1 + k;
  if (at == size) return true;
  if (at + 2 > size) return false;
  const uint64_t h = (static_cast<uint64_t>(bytes[at]) << 8) | bytes[at + 1];
  if (at + 2 + h > size) return false;
  oHint.Set(bytes + at + 2, static_cast<uint32_t>(h));
  // Bytes left over after the hint make the name invalid, although all four parts have been set by
  // then.
  return at + 2 + h == size;
}

// --------------------------------------------------------------- identifiers

ZYLUnicodeString ZYLSDMFindOIDAttribute(SdaiAppInstance* iInstance) {
  SdaiModel* model = iInstance ? iInstance->FindEntityInstanceModel() : nullptr;
  const SdaiEntity* entity = model ? model->GetEntityDefinition(iInstance->GetTypeName()) : nullptr;
  if (!entity) return {};
  for (const SdaiAttr* attr : entity->All_attributes()) {
    const auto* domain = dynamic_cast<const SdaiEntity*>(attr->Domain());
    // Takes only explicit attributes, whose values are stored; a domain that is not an entity
    // fails the cast and is skipped. The entity name has to match exactly.
    if (attr->Kind() == SdaiExplicitAttr && domain && std::strcmp(domain->Name(), ZYLSDMLinksOIDEntity) == 0)
      return ZYLUnicodeString(attr->Name());
  }
  return {};
}

void ZYLSDMGenerateUUID(SdaiAppInstance* iInstance) {
  // The temporary string lives until the end of the full expression, so the characters it hands
  // out remain usable throughout the call.
  ZYLSDMGenerateUUID(iInstance, ZYLSDMFindOIDAttribute(iInstance).ConvertToChar());
}

void ZYLSDMGenerateUUID(SdaiAppInstance* iInstance, const char* iAttrName) {
  if (!iInstance || !iAttrName || !*iAttrName) return;
  SdaiAppInstance* holder = ZYLSDMLinksOIDHolder(iInstance, iAttrName);
  // An existing identifier is never replaced, so repeated calls keep the identity of the instance.
  // A holder whose "oid" is unset is not replaced either; it is filled in below.
  if (holder && holder->TestAttr(ZYLSDMLinksOIDAttr)) return;
  uint8_t uuid[ZYLSDMLinksOIDSize] = {};
  getuuid(uuid);
  if (!holder) {
    holder = ZYLSDMLinksMake(iInstance, ZYLSDMLinksOIDEntity);
    if (!holder) return;
    // The cast to the entity base class chooses how the handle stores the pointer: as a reference
    // to an instance.
    if (!iInstance->PutAttr(iAttrName, SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(holder)))) {
      // Not an attribute that takes it: nothing is left behind.
      holder->Delete();
      return;
    }
  }
  // Serves both the new holder and one that was already attached without a value.
  holder->PutAttr(ZYLSDMLinksOIDAttr, SdaiPrimitiveH(SdaiBinary(uuid, ZYLSDMLinksOIDSize)));
}

// ------------------------------------------------------------ external links

void ZYLSDMCreateExternalLink(SdaiAppInstance* iInstance, const char* iAttrName, ZYLBaseUnknown* iLinkable) {
  if (!iLinkable) return;
  ZYLILinkableObject_var linkable(iLinkable);
  ZYLISymbolicLink* link = linkable ? linkable->GetSymbolicLink() : nullptr;
  _SEQUENCE_octet name;
  if (link) {
    // The name is taken while the link is held; the link is a counted reference and is released
    // straight afterwards.
    name = link->GetName_B(ZYLSDMLinksNameKind, 0);
    link->Release();
  }
  if (!iInstance || !iAttrName) return;
  // The old reference goes before the new location exists, so when the model lacks the location
  // entity the attribute ends up unset.
  if (iInstance->TestAttr(iAttrName)) iInstance->UnsetAttr(iAttrName);
  SdaiAppInstance* location = ZYLSDMLinksMake(iInstance, ZYLSDMLinksLocationEntity);
  if (!location) return;
  SdaiBinary bytes;
  bytes << name;
  location->PutAttr(ZYLSDMLinksLocationAttr, SdaiPrimitiveH(std::move(bytes)));
  // A location that the attribute does not accept is deleted, so that no unreferenced instance
  // stays in the model.
  if (!iInstance->PutAttr(iAttrName, SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(location)))) location->Delete();
}

ZYLBaseUnknown* SDMExternalBindInterface(SdaiAppInstance* iInstance, const char* iInterfaceName,
                                         ZYLIBindParameters* iParameters) {
  return ZYLSDMLinksResolve(iInstance, iInterfaceName, iParameters, false);
}

ZYLBaseUnknown* SDMExternalBindInterfaceFromAS8ToQRV1(SdaiAppInstance* iInstance, const char* iInterfaceName,
                                                      ZYLIBindParameters* iParameters) {
  return ZYLSDMLinksResolve(iInstance, iInterfaceName, iParameters, true);
}

// ----------------------------------------------------------------- extension

ZYLILinkableObject_AppInstance::ZYLILinkableObject_AppInstance() = default;
ZYLILinkableObject_AppInstance::~ZYLILinkableObject_AppInstance() = default;

// GetImpl is called on a non-const object, hence the const_cast. The result is null when the
// extended object is not an instance adapter, which is why each user of it tests for null.
ZYLSDM_AppInstance* ZYLILinkableObject_AppInstance::Adapter() const {
  return dynamic_cast<ZYLSDM_AppInstance*>(const_cast<ZYLILinkableObject_AppInstance*>(this)->GetImpl(0));
}

SdaiAppInstance* ZYLILinkableObject_AppInstance::GetAppInstance() const {
  ZYLSDM_AppInstance* adapter = Adapter();
  return adapter ? adapter->GetAppInstance() : nullptr;
}

void ZYLILinkableObject_AppInstance::GetIdentifier(_SEQUENCE_octet& oIdentifier, uint8_t& oHasUuid) {
  ZYLTrace* trace = ZYLLinkDebugTrace();
  trace->TraPrint(ZYLSDMLinksIdentifierLevel, "\n> ZYLILinkableObject_AppInstance::GetIdentifier <\n");
  oHasUuid = 0;
  SdaiAppInstance* instance = GetAppInstance();
  const int32_t nameId = instance ? instance->GetInstanceNameId() : 0;
  oIdentifier.length(0);
  // The identifier is always 4 bytes; without an instance it holds the name id 0.
  oIdentifier.length(sizeof nameId);
  // Copies the number in the byte order of the machine: 258 becomes 02 01 00 00 on a little-endian
  // one. Whatever resolves the identifier has to read it back in the same order.
  std::memcpy(&oIdentifier[0], &nameId, sizeof nameId);
  trace->TraPrint(ZYLSDMLinksIdentifierLevel, "\n>     ==> AppInstance   = %d<", nameId);
  trace->TraPrint(ZYLSDMLinksIdentifierLevel, "\n>     ==> relativeName  = %d<\n", nameId);
}

ZYLBaseUnknown* ZYLILinkableObject_AppInstance::GetNamingContext(const char* iInterfaceName) {
  SdaiAppInstance* instance = GetAppInstance();
  return instance ? SDMBindInterface(instance->FindEntityInstanceModel(), iInterfaceName) : nullptr;
}

ZYLDocument* ZYLILinkableObject_AppInstance::GetDocument() {
  // The model is asked for its container interface; the reference is adopted, so it is released
  // when the method returns.
  ZYLBaseUnknown_var container(GetNamingContext(ZYLIContainer::ClassName()), ZYLAdopt);
  return container ? ZYLDocument::GetDocumentOfContainer(container) : nullptr;
}

ZYLISymbolicLink* ZYLILinkableObject_AppInstance::GetSymbolicLink() {
  ZYLSDM_AppInstance* adapter = Adapter();
  // The static cast is valid only because the interface requested by name is the one being cast
  // to; change both together.
  return adapter ? static_cast<ZYLISymbolicLink*>(ZYLLink_BindInterface(adapter, ZYLISymbolicLink::ClassName()))
                 : nullptr;
}

_SEQUENCE_octet ZYLILinkableObject_AppInstance::GetLocatorType() {
  ZYLSDM_AppInstance* adapter = Adapter();
  // The locator type can be given without an adapter, so a name can still be labelled with the
  // common type.
  return adapter ? adapter->GetLocatorType() : ZYLSDM_Adapter::Type();
}

void ZYLILinkableObject_AppInstance::AddInverseLink(const ZYLBaseUnknown_var& iPointing) {
  if (ZYLSDM_AppInstance* adapter = Adapter()) adapter->AddInverseLink(iPointing);
}

void ZYLILinkableObject_AppInstance::RemoveInverseLink(const ZYLBaseUnknown_var& iPointing) {
  if (ZYLSDM_AppInstance* adapter = Adapter()) adapter->RemoveInverseLink(iPointing);
}

ZYLListValZYLBaseUnknown_var ZYLILinkableObject_AppInstance::GetInverseLinks() {
  ZYLSDM_AppInstance* adapter = Adapter();
  return adapter ? adapter->GetInverseLinks() : ZYLListValZYLBaseUnknown_var();
}

_SEQUENCE_octet ZYLILinkableObject_AppInstance::GetLastModificationId() {
  ZYLSDMDebug()->TraPrint(ZYLSDMLinksModificationLevel, "ZYLILinkableObject_AppInstance::GetLastModificationId :");
  ZYLSDMDebug()->TraPrint(ZYLSDMLinksModificationLevel, "Not yet implemented\n");
  return {};
}

void ZYLILinkableObject_AppInstance::ListSupportedAreasIdentifier(ZYLListValZYLUnicodeString* ioAreas,
                                                                  uint8_t& oFlag) {
  oFlag = 1;
  ZYLListValZYLUnicodeString own;
  // A null list is accepted: the names then go into a local list that is discarded. A list that is
  // passed in is appended to, not cleared.
  ZYLListValZYLUnicodeString& areas = ioAreas ? *ioAreas : own;
  ZYLSDM_AppInstance* adapter = Adapter();
  const SdaiEntity* entity = adapter ? adapter->GetEntity() : nullptr;
  if (!entity) return;
  // Compares the type code of the attribute itself, so only attributes declared directly as binary
  // are listed.
  for (const SdaiAttr* attr : entity->All_attributes())
    if (attr->Type() == ZYLSDMLinksBinaryCode) areas.Append(ZYLUnicodeString(attr->Name()));
}

int ZYLILinkableObject_AppInstance::IsAFilledArea(const ZYLUnicodeString& iArea) {
  SdaiAppInstance* instance = GetAppInstance();
  // Tests any attribute by name, whether or not ListSupportedAreasIdentifier would list it.
  return instance && instance->TestAttr(iArea.ConvertToChar()) ? 1 : 0;
}

void ZYLILinkableObject_AppInstance::FillArea(const ZYLUnicodeString& iArea, _SEQUENCE_octet iBytes,
                                              uint8_t iOverwrite) {
  SdaiAppInstance* instance = GetAppInstance();
  if (!instance) return;
  const char* name = iArea.ConvertToChar();
  // A set value is unset before the new one is put; with iOverwrite 0 the method returns before
  // anything has changed.
  if (instance->TestAttr(name)) {
    if (!iOverwrite) return;
    instance->UnsetAttr(name);
  }
  SdaiBinary bytes;
  bytes << iBytes;
  instance->PutAttr(name, SdaiPrimitiveH(bytes));
}

_SEQUENCE_octet ZYLILinkableObject_AppInstance::GetStoredName(const ZYLUnicodeString& iArea) {
  SdaiAppInstance* instance = GetAppInstance();
  _SEQUENCE_octet bytes;
  // An unset area and an empty stored value both come out as an empty sequence; IsAFilledArea
  // tells whether the attribute is set.
  if (instance && instance->TestAttr(iArea.ConvertToChar())) instance->GetAttr(iArea.ConvertToChar()).GetBinary() >> bytes;
  return bytes;
}

void ZYLILinkableObject_AppInstance::WriteSaveType(ZYLUnicodeString& ioText) {
  SdaiAppInstance* instance = GetAppInstance();
  SdaiModel* model = instance ? instance->FindEntityInstanceModel() : nullptr;
  // Without a model or its inner record the text stays as the caller passed it, which WriteHint
  // has to allow for.
  if (!model || !model->InnerRecord()) return;
  ioText = ZYLUnicodeString(ZYLSDMLinksSaveType(SessionModelInfo::Of(model)));
}

void ZYLILinkableObject_AppInstance::WriteSaveLocation(ZYLUnicodeString& ioText) {
  SdaiAppInstance* instance = GetAppInstance();
  SdaiModel* model = instance ? instance->FindEntityInstanceModel() : nullptr;
  if (!model || !model->InnerRecord()) return;
  const SessionModelInfo* record = SessionModelInfo::Of(model);
  // With a record for a model last written as "C:\out\p.stp" and named "M1", the text is
  // "C:\out\p.stp;M1". Without a record the repository name takes the place of the file: "R;M1". A
  // record with any other save type leaves ioText untouched.
  if (record) {
    const SessionModelInfo::SaveType type = record->last_written_type();
    if (type != SessionModelInfo::Part21File && type != SessionModelInfo::BinaryForm &&
        type != SessionModelInfo::RollFile)
      return;
    ioText = record->last_written_name();
  } else {
    ioText = ZYLUnicodeString(model->Repo() ? model->Repo()->Repo_name() : "");
  }
  ioText += ZYLUnicodeString(";");
  ioText += ZYLUnicodeString(model->Name());
}

void ZYLILinkableObject_AppInstance::WriteRepoName(ZYLUnicodeString& oText) {
  SdaiAppInstance* instance = GetAppInstance();
  SdaiModel* model = instance ? instance->FindEntityInstanceModel() : nullptr;
  if (model && model->Repo()) oText = ZYLUnicodeString(model->Repo()->Repo_name());
}

void ZYLILinkableObject_AppInstance::WriteModelName(ZYLUnicodeString& oText) {
  SdaiAppInstance* instance = GetAppInstance();
  SdaiModel* model = instance ? instance->FindEntityInstanceModel() : nullptr;
  if (model) oText = ZYLUnicodeString(model->Name());
}

void ZYLILinkableObject_AppInstance::WriteEntityName(ZYLUnicodeString& oText) {
  if (SdaiAppInstance* instance = GetAppInstance()) oText = ZYLUnicodeString(instance->GetTypeName());
}

void ZYLILinkableObject_AppInstance::WriteType(ZYLUnicodeString& oText) {
  oText = ZYLUnicodeString(ZYLSDM_Adapter::StringType());
}

void ZYLILinkableObject_AppInstance::WriteType_B(_SEQUENCE_octet& oBytes) {
  ZYLUnicodeString text;
  // Goes through the virtual text form, so a class that overrides WriteType changes the bytes as
  // well. WriteHint_B works the same way.
  WriteType(text);
  oBytes = ZYLSDMLinksBytes(text.Std());
}

void ZYLILinkableObject_AppInstance::WriteHint(ZYLUnicodeString& oText) {
  // One string passes through all three writers, and a writer that returns early leaves the
  // previous text in it. A model whose record shows no written form therefore gives
  // "VLTL:VLTL:PART" for an entity PART.
  ZYLUnicodeString working;
  WriteSaveType(working);
  const std::string saveType = working.Std();
  WriteSaveLocation(working);
  const std::string location = working.Std();
  WriteEntityName(working);
  // The location may itself contain ":", which ZYLSDMSplitHint allows for by cutting at the first
  // and the last one; this relies on the save type and the entity name having none.
  oText = ZYLUnicodeString((saveType + ":" + location + ":" + working.Std()).c_str());
}

void ZYLILinkableObject_AppInstance::WriteHint_B(_SEQUENCE_octet& oBytes) {
  ZYLUnicodeString text;
  WriteHint(text);
  oBytes = ZYLSDMLinksBytes(text.Std());
}

void ZYLILinkableObject_AppInstance::WriteOID_B(uint8_t oBuffer[16]) {
  SdaiAppInstance* instance = GetAppInstance();
  if (!instance || !oBuffer) return;
  // Kept in a named variable so that the characters passed on the next line stay valid.
  const ZYLUnicodeString attr = ZYLSDMFindOIDAttribute(instance);
  SdaiAppInstance* holder = ZYLSDMLinksOIDHolder(instance, attr.ConvertToChar());
  if (!holder || !holder->TestAttr(ZYLSDMLinksOIDAttr)) return;
  // The handle stays in scope until the copy is done, because bytes is a reference obtained
  // through it. A stored value shorter than 16 bytes fills only the start of the buffer.
  const SdaiPrimitiveH oid = holder->GetAttr(ZYLSDMLinksOIDAttr);
  const std::vector<uint8_t>& bytes = oid.GetBytes();
  // A longer stored value never runs past the caller's 16 bytes.
  std::copy_n(bytes.begin(), std::min<size_t>(bytes.size(), ZYLSDMLinksOIDSize), oBuffer);
}

void ZYLILinkableObject_AppInstance::WriteOID(ZYLUnicodeString& oText) {
  // The zeros matter: WriteOID_B does not touch the buffer when there is no identifier, and the
  // text then consists of zeros.
  uint8_t buffer[ZYLSDMLinksOIDSize] = {};
  WriteOID_B(buffer);
  // Two characters for each of the 16 bytes plus the terminator make 33.
  char text[2 * ZYLSDMLinksOIDSize + 1] = {};
  BinaryToPrintableUUID(buffer, text, static_cast<int>(ZYLSDMLinksOIDSize));
  oText = ZYLUnicodeString(text);
}

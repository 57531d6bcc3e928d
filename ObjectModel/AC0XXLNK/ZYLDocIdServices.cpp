/*
 * Converts document identifiers and links to bytes and back, and finds the descriptor of a stored
 * document. Writing asks the identifier for its environment, type and text and packs them; reading
 * splits the bytes, finds the environment by name and lets it recover the identifier. A link nests
 * two complete doc-id sequences, so its functions build on those for identifiers. A hint comes in
 * three forms: doc-id, doc-link, or a plain type and path that belongs to the "File" environment.
 * The functions that take a name or hint choose between these by its kind field.
 */
#include "ZYLDocIdServices.h"

#include "ZYLBinaryNames.h"
#include "ZYLDocEnvManager.h"
#include "ZYLDocPathServices.h"
#include "ZYLDocument.h"
#include "ZYLLengthPrefixedFields.h"
#include "ZYLLinkServices.h"
#include "ZYLNameServices.h"
#include "ZYLSimpleDocLink.h"
#include "ZYLStorageManager.h"
#include "ZYLStorageProperty.h"

#include <memory>

namespace {
constexpr uint8_t kVersion = 1;
constexpr int kDocIdServicesDocIdWidths[3] = {1, 1, 2};
constexpr int kDocIdServicesDocLinkWidths[2] = {2, 2};

// A view on the bytes of a text (valid while the text lives).
_SHAREDSEQUENCE_octet View(const ZYLUnicodeString& iText) {
  return _SHAREDSEQUENCE_octet(reinterpret_cast<const uint8_t*>(iText.ConvertToChar()),
                               static_cast<uint32_t>(iText.GetLengthInByte()));
}

HRESULT WriteDocId(_SEQUENCE_octet& oSequence, uint8_t iVersion, const _SEQUENCE_octet& iEnvironment,
                   const _SEQUENCE_octet& iType, const _SEQUENCE_octet& iIdentifier) {
  const _SEQUENCE_octet* parts[3] = {&iEnvironment, &iType, &iIdentifier};
  // With environment "File", type "Part" and identifier "/a/b" the result has 1 + (1 + 4) + (1 +
  // 4) + (2 + 4) = 17 bytes.
  return ZYLWriteLengthPrefixedFields(&iVersion, 1, kDocIdServicesDocIdWidths, 3, parts, 3, oSequence) ? S_OK : E_FAIL;
}

// The environment object's late type, which is the environment's name.
ZYLUnicodeString EnvironmentName(ZYLIDocEnvironment* iEnvironment) {
  ZYLBaseUnknown* object = iEnvironment ? iEnvironment->GetImpl(0) : nullptr;
  return ZYLUnicodeString(object && object->IsA() ? object->IsA() : "");
}

// The four parts of a name and of its hint.
struct SplitName {
  _SHAREDSEQUENCE_octet identifier, relative, locatorType, hint;
  _SHAREDSEQUENCE_octet kind, value, infos, last;
  // Splits in two stages, first the name and then the hint found in it. The parts are views, so
  // the name given must stay alive and unchanged while they are used.
  bool Split(const _SEQUENCE_octet& iName) {
    return ZYLSplitName_B(iName, identifier, relative, locatorType, hint) &&
           ZYLSplitHint_B(hint, kind, value, infos, last);
  }
};
}  // namespace

HRESULT ZYLCreateSequenceFromDocId(_SEQUENCE_octet& oSequence, ZYLIDocId* iId, const ZYLUnicodeString& iType) {
  if (!iId) return E_FAIL;
  ZYLUnicodeString environmentName;
  ZYLIDocEnvironment_var environment;
  // An identifier without an environment is not an error here: the name stays empty and is written
  // with length 0.
  if (SUCCEEDED(iId->GetDocEnvironment(environment.Out())) && environment)
    environmentName = EnvironmentName(environment);
  ZYLUnicodeString identifier;
  HRESULT rc = iId->GetIdentifier(identifier);
  if (FAILED(rc)) return rc;
  // The three texts are locals or parameters that live until the call has returned, which the
  // views need.
  return WriteDocId(oSequence, kVersion, View(environmentName), View(iType), View(identifier));
}

HRESULT ZYLCreateSequenceFromDocument(_SEQUENCE_octet& oSequence, ZYLDocument* iDocument) {
  if (!iDocument) return E_FAIL;
  // The environment the document holds, else the "File" environment (what
  // GetDocEnvironment gives a document that holds none; the document does
  // not keep it here).
  ZYLIDocEnvironment_var environment;
  ZYLBaseUnknown* held = nullptr;
  // The document hands out a counted reference, which the handler adopts and releases at the end.
  if (SUCCEEDED(iDocument->GetDocEnvironment(held)) && held) environment = ZYLIDocEnvironment_var(held, ZYLAdopt);
  if (!environment) environment = ZYLIDocEnvironment_var(ZYLDocEnvManager::GetEnvironment("File"), ZYLAdopt);
  if (!environment) return E_FAIL;
  ZYLIDocId_var identifier;
  const HRESULT rc = environment->RecoverDocId(iDocument->StorageName(), identifier.Out());
  // A success status without an identifier is turned into E_FAIL, so the caller never sees success
  // with nothing written.
  if (FAILED(rc) || !identifier) return FAILED(rc) ? rc : E_FAIL;
  return ZYLCreateSequenceFromDocId(oSequence, identifier, ZYLUnicodeString(iDocument->IsA() ? iDocument->IsA() : ""));
}

HRESULT ZYLCreateSequenceFromLinkId(_SEQUENCE_octet& oSequence, ZYLIDocLink* iLink) {
  if (!iLink) return E_FAIL;
  ZYLIDocId_var pointed, pointing;
  ZYLUnicodeString pointedType, pointingType;
  // The statuses of these calls are not looked at; a missing identifier shows as a null handler
  // and leads to E_FAIL below.
  iLink->GetPointedDocId(pointed.Out());
  iLink->GetPointedDocType(pointedType);
  ZYLIDocDescriptor_var descriptor;
  // The pointing document is known only through its descriptor, so a link that gives none cannot
  // be written.
  if (SUCCEEDED(iLink->GetPointingDocDescriptor(descriptor.Out())) && descriptor) {
    descriptor->GetDocId(pointing.Out());
    descriptor->GetDocType(pointingType);
  }
  HRESULT rc = E_FAIL;
  if (pointed && pointing) {
    _SEQUENCE_octet pointingSequence, pointedSequence;
    if (SUCCEEDED(ZYLCreateSequenceFromDocId(pointingSequence, pointing, pointingType)) &&
        SUCCEEDED(ZYLCreateSequenceFromDocId(pointedSequence, pointed, pointedType)))
      rc = ZYLAssembleDocLinkSequence(oSequence, pointingSequence, pointedSequence);
  }
  return rc;
}

HRESULT ZYLAssembleDocIdSequence(_SEQUENCE_octet& oSequence, const _SEQUENCE_octet& iVersion,
                                 const _SEQUENCE_octet& iEnvironment, const _SEQUENCE_octet& iType,
                                 const _SEQUENCE_octet& iIdentifier) {
  // Stricter than ZYLCreateSequenceFromDocId, which accepts empty fields.
  if (iEnvironment.length() == 0 || iType.length() == 0 || iIdentifier.length() == 0) return E_FAIL;
  // Only the first byte of iVersion counts; an empty one means version 1.
  const uint8_t version = iVersion.length() ? iVersion.buffer()[0] : kVersion;
  _SEQUENCE_octet out;
  HRESULT rc = WriteDocId(out, version, iEnvironment, iType, iIdentifier);
  // Built in a local and moved at the end, so oSequence keeps its old content on failure.
  if (SUCCEEDED(rc)) oSequence = std::move(out);
  return rc;
}

HRESULT ZYLAssembleDocLinkSequence(_SEQUENCE_octet& oSequence, const _SEQUENCE_octet& iPointing,
                                   const _SEQUENCE_octet& iPointed) {
  if (iPointing.length() == 0 || iPointed.length() == 0) return E_FAIL;
  const _SEQUENCE_octet* parts[2] = {&iPointing, &iPointed};
  _SEQUENCE_octet out;
  // Parts of 17 and 13 bytes give 1 + (2 + 17) + (2 + 13) = 35 bytes. A part longer than 65535
  // bytes does not fit its length field and fails.
  if (!ZYLWriteLengthPrefixedFields(&kVersion, 1, kDocIdServicesDocLinkWidths, 2, parts, 2, out)) return E_FAIL;
  oSequence = std::move(out);
  return S_OK;
}

HRESULT ZYLCreateDocIdFromSequence(ZYLIDocId** oId, ZYLUnicodeString& oType, const _SEQUENCE_octet& iSequence) {
  if (!oId) return E_FAIL;
  *oId = nullptr;
  _SHAREDSEQUENCE_octet version, environmentName, type, identifier;
  HRESULT rc = ZYLSplitDocIdSequence(iSequence, version, environmentName, type, identifier);
  if (FAILED(rc)) return rc;
  // Set before the environment is looked up, so oType may have changed even when the call fails.
  oType = SequenceToUnicode(type);
  ZYLIDocEnvironment_var environment(ZYLDocEnvManager::GetEnvironment(SequenceToUnicode(environmentName)), ZYLAdopt);
  if (!environment) return E_FAIL;
  return environment->RecoverDocId(SequenceToUnicode(identifier), oId);
}

HRESULT ZYLCreateDocIdFromNameB(ZYLIDocId** oId, ZYLUnicodeString& oType, const _SEQUENCE_octet& iName) {
  if (!oId) return E_FAIL;
  *oId = nullptr;
  if (iName.length() == 0) return E_FAIL;
  SplitName name;
  if (!name.Split(iName)) return E_FAIL;
  if (ZYLIsDocId(name.kind)) return ZYLCreateDocIdFromSequence(oId, oType, name.value);
  // A link names two documents, so it is refused here; ZYLCreateDocLinkFromNameB handles it.
  if (ZYLIsDocLink(name.kind)) return E_FAIL;
  ZYLIDocEnvironment_var environment(ZYLDocEnvManager::GetEnvironment("File"), ZYLAdopt);
  if (!environment) return E_FAIL;
  // In the plain form the kind field is itself the document type and the value is the path.
  oType = SequenceToUnicode(name.kind);
  return environment->RecoverDocId(SequenceToUnicode(name.value), oId);
}

HRESULT ZYLCreateDocLinkFromSequence(ZYLIDocLink** oLink, const _SEQUENCE_octet& iSequence) {
  if (!oLink) return E_FAIL;
  *oLink = nullptr;
  _SHAREDSEQUENCE_octet pointingPart, pointedPart;
  HRESULT rc = ZYLSplitDocLinkSequence(iSequence, pointingPart, pointedPart);
  if (FAILED(rc)) return rc;
  ZYLIDocId_var pointing, pointed;
  ZYLIDocEnvironment_var environment;
  ZYLIDocDescriptor_var descriptor;
  ZYLUnicodeString pointingType, pointedType;
  // Each step runs only if the one before succeeded, so rc ends as the first failure. The pointing
  // side is needed as a descriptor, which its own environment recovers; the pointed side stays an
  // identifier with its type.
  rc = ZYLCreateDocIdFromSequence(pointing.Out(), pointingType, pointingPart);
  if (SUCCEEDED(rc)) rc = ZYLCreateDocIdFromSequence(pointed.Out(), pointedType, pointedPart);
  if (SUCCEEDED(rc)) rc = pointing->GetDocEnvironment(environment.Out());
  if (SUCCEEDED(rc)) rc = environment->RecoverDocDescriptor(pointing, descriptor.Out());
  if (SUCCEEDED(rc)) rc = ZYLSimpleDocLink::Create(oLink, pointed, pointedType, descriptor);
  return rc;
}

HRESULT ZYLCreateDocLinkFromNameB(ZYLIDocLink** oLink, const _SEQUENCE_octet& iName) {
  if (!oLink) return E_FAIL;
  *oLink = nullptr;
  if (iName.length() == 0) return E_FAIL;
  SplitName name;
  if (!name.Split(iName)) return E_FAIL;
  if (ZYLIsDocLink(name.kind) && !ZYLIsDocId(name.kind)) return ZYLCreateDocLinkFromSequence(oLink, name.value);
  return E_FAIL;
}

HRESULT ZYLCreateDocLinkFromDocId(ZYLIDocLink** oLink, ZYLIDocId* iId, const ZYLUnicodeString& iType) {
  // The link gets no pointing descriptor, only the pointed document.
  return ZYLSimpleDocLink::Create(oLink, iId, iType, nullptr);
}

HRESULT ZYLGetPtdDocInfosFromHint(const _SEQUENCE_octet& iHint, _SHAREDSEQUENCE_octet& oEnvironment,
                                  _SHAREDSEQUENCE_octet& oType, _SHAREDSEQUENCE_octet& oIdentifier) {
  if (iHint.length() == 0) return E_FAIL;
  _SHAREDSEQUENCE_octet kind, value, infos, last;
  if (!ZYLSplitHint_B(iHint, kind, value, infos, last)) return E_FAIL;
  _SHAREDSEQUENCE_octet version;
  // Of a link only the pointed half is wanted; the pointing half is split off and dropped.
  if (ZYLIsDocLink(kind)) {
    _SHAREDSEQUENCE_octet pointing, pointed;
    HRESULT rc = ZYLSplitDocLinkSequence(value, pointing, pointed);
    if (FAILED(rc)) return rc;
    // pointed is a view into iHint: the split views below stay inside it.
    return ZYLSplitDocIdSequence(pointed, version, oEnvironment, oType, oIdentifier);
  }
  if (ZYLIsDocId(kind)) return ZYLSplitDocIdSequence(value, version, oEnvironment, oType, oIdentifier);
  // The plain form has no environment name in its bytes. The array is static because oEnvironment
  // is a view on it that the caller uses after the return.
  static const uint8_t kFile[4] = {'F', 'i', 'l', 'e'};
  oEnvironment.Set(kFile, 4);
  oType = kind;
  oIdentifier = value;
  return S_OK;
}

HRESULT ZYLGetPtdDocInfosFromHint(ZYLUnicodeString& oEnvironment, ZYLUnicodeString& oType,
                                  ZYLUnicodeString& oIdentifier, const _SEQUENCE_octet& iHint) {
  _SHAREDSEQUENCE_octet environment, type, identifier;
  HRESULT rc = ZYLGetPtdDocInfosFromHint(iHint, environment, type, identifier);
  if (FAILED(rc)) return rc;
  // The texts are assigned only after the whole hint has been read, so a failure leaves them as
  // they were.
  oEnvironment = SequenceToUnicode(environment);
  oType = SequenceToUnicode(type);
  oIdentifier = SequenceToUnicode(identifier);
  return rc;
}

HRESULT ZYLUpdateNameB(const _SEQUENCE_octet& iName, _SEQUENCE_octet& oName) {
  if (iName.length() == 0) return E_FAIL;
  SplitName name;
  if (!name.Split(iName)) return E_FAIL;
  // S_FALSE passes SUCCEEDED, so a caller that must know whether the name was rewritten has to
  // compare with S_OK.
  if (ZYLIsDocId(name.kind) || ZYLIsDocLink(name.kind)) {
    oName = _SEQUENCE_octet(iName.length(), iName.buffer());
    return S_FALSE;
  }
  ZYLIDocEnvironment_var environment(ZYLDocEnvManager::GetEnvironment("File"), ZYLAdopt);
  if (!environment) return E_FAIL;
  ZYLIDocId_var id;
  HRESULT rc = environment->RecoverDocId(SequenceToUnicode(name.value), id.Out());
  if (FAILED(rc) || !id) return FAILED(rc) ? rc : E_FAIL;
  _SEQUENCE_octet sequence;
  // The old type and path become one doc-id sequence, which takes the place of the hint's value,
  // while the doc-id mark replaces its kind.
  rc = ZYLCreateSequenceFromDocId(sequence, id, SequenceToUnicode(name.kind));
  if (FAILED(rc)) return rc;
  _SEQUENCE_octet hint;
  // The other two hint parts, and below the other three name parts, are carried over unchanged.
  rc = ZYLAssembleHint_B(hint, ZYLGetDocIdId(), sequence, name.infos, name.last);
  if (FAILED(rc)) return rc;
  _SEQUENCE_octet out;
  rc = ZYLAssembleName_B(out, name.identifier, name.relative, name.locatorType, hint);
  // Moved only now, when the views into iName are no longer needed.
  if (SUCCEEDED(rc)) oName = std::move(out);
  return rc;
}

HRESULT ZYLCreateDocDescriptor(ZYLIDocDescriptor** oDescriptor, ZYLIDocId* iId, const ZYLUnicodeString& iPath,
                               const ZYLUnicodeString& iType) {
  if (!oDescriptor) return E_FAIL;
  *oDescriptor = nullptr;
  ZYLStorageManager* manager = ZYLStorageManager::GetStorageManager(iPath, 0);
  ZYLStorageManager* made = nullptr;
  // A manager already open for the path is used as it is. Only one created here is remembered in
  // made, and only that one is removed at the end.
  if (!manager) manager = made = ZYLStorageManager::CreateStorageManager(iPath);
  if (!manager) return E_FAIL;
  HRESULT rc = E_FAIL;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> roots(manager->GetRootStorageData());
  if (roots) {
    ZYLBaseUnknown_var property;
    // No root means the file holds no document yet, so a property is made from the path and type
    // alone.
    if (roots->Size() == 0) {
      ZYLUnicodeString type = iType.IsEmpty() ? GetFileExtensionName(iPath) : iType;
      _SEQUENCE_octet name = GetDocumentLinkableName(iPath, type);
      ZYLHandler<ZYLStorageProperty> fresh = ZYLMake<ZYLStorageProperty>(iId, &name);
      fresh->SetStorageType(ZYLDocumentStorage);
      fresh->SetObjectType(type);
      property = ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(fresh.Get()));
    } else {
      // The list counts from 1: the first root stands for the document.
      ZYLIStorageData_var data((*roots)[1].Get());
      if (data) property = ZYLBaseUnknown_var(data->GetStorageProperty().Get());
    }
    auto* held = property ? dynamic_cast<ZYLStorageProperty*>(property->GetImpl(0)) : nullptr;
    if (held) {
      // Set before the interface is handed out, so that the descriptor carries iId. For a stored
      // document this replaces the identifier its property had.
      held->SetDocId(iId);
      // The query gives the caller a reference of its own, so the descriptor outlasts the local
      // handler. When no property was found, rc is still E_FAIL.
      rc = property->QueryInterface(IID_ZYLIDocDescriptor, reinterpret_cast<void**>(oDescriptor));
    }
  }
  if (made) made->remove();
  return rc;
}

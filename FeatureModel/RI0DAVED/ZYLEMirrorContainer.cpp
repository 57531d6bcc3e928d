/*
 * Links a mirror container to its source document and dates the container. Each operation first
 * goes through RetrieveRepository, then reads or writes the source through the repository's
 * external attribute, either as a bound object or as a stored identifier. The repository pointer
 * is kept after the first success, so later calls skip the search. Because the lookup makes what
 * it does not find, even a getter can add the repository to the container.
 */
#include "ZYLEMirrorContainer.h"

#include "ZYLFeatContainer.h"
#include "ZYLIFeatPlug.h"
#include "ZYLILinkableObject.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecObject.h"

ZYLImplementClass(ZYLEMirrorContainer, ZYLBaseUnknown, ZYLDataExtension, "ZYLFeatMirrorCont", "FeatureModeler");
ZYLDefineInterface(ZYLIMirrorContainer, {0x0a15f0e1, 0x0015, 0x4c15, {0x8f, 0x15, 0x00, 0x00, 0x00, 0x00, 0x15, 0x05}});
ZYLBindInterface(ZYLIMirrorContainer, ZYLEMirrorContainer);

namespace {
const char* const kRepositoryType = "MirrorRepositorySpecType";
const char* const kSourceName = "MirrorSourceName";
constexpr int kBindLoaded = 2;
constexpr int kBindAndLoad = 3;
}  // namespace

ZYLEMirrorContainer::ZYLEMirrorContainer() = default;
ZYLEMirrorContainer::~ZYLEMirrorContainer() = default;

ZYLSpecObject* ZYLEMirrorContainer::RetrieveRepository() {
  if (_repository) return _repository;
  ZYLIFeatPlug_var plug(GetImpl(0));
  ZYLFeatContainer* container = plug ? plug->GetFeatContainer() : nullptr;
  // This failure is not remembered, so a later call tries again.
  if (!container) return nullptr;
  const ZYLUnicodeString type(kRepositoryType);
  _repository = container->LocateStartUp(type);
  if (!_repository) {
    _repository = ZYLSpecObject::CreateStartUp(type, type, container);
    // The attribute is added only on creation. A repository found by type is used as it stands and
    // must already carry it.
    _repository->AddAttribute(ZYLUnicodeString(kSourceName), tk_external, tk_list, ZYLUnicodeString(), sp_IN);
  }
  return _repository;
}

ZYLTime* ZYLEMirrorContainer::GetCreationTime() {
  ZYLSpecObject* repository = RetrieveRepository();
  const ZYLUuid* uuid = repository ? repository->GetUUID() : nullptr;
  if (!uuid) return new ZYLTime;
  // The identifier carries its creation second, big-endian, in bytes 8 to 11.
  const uint8_t* bytes = uuid->GetBytes();
  // Each byte is widened to uint32_t before the shift, since a byte of 0x80 or more shifted by 24
  // would not fit in an int. Bytes 00 00 01 02 give 1 * 256 + 2 = 258 seconds.
  const uint32_t seconds = (uint32_t{bytes[8]} << 24) | (uint32_t{bytes[9]} << 16) | (uint32_t{bytes[10]} << 8) |
                           uint32_t{bytes[11]};
  return new ZYLTime(static_cast<int64_t>(seconds));
}

ZYLILinkableObject* ZYLEMirrorContainer::GetSourceObject(unsigned char iFlag) {
  ZYLSpecObject* repository = RetrieveRepository();
  if (!repository) return nullptr;
  const ZYLBaseUnknown_var source =
      repository->GetExternalObject(repository->GetAttrKeyPtr(ZYLUnicodeString(kSourceName)),
                                    iFlag ? kBindAndLoad : kBindLoaded);
  // Starts as null so that an unbound source gives a null result.
  void* out = nullptr;
  if (source) source->QueryInterface(IID_ZYLILinkableObject, &out);
  return static_cast<ZYLILinkableObject*>(out);
}

_SEQUENCE_octet ZYLEMirrorContainer::GetSourceIdentifier() {
  ZYLSpecObject* repository = RetrieveRepository();
  return repository ? repository->GetExternalObjectName(repository->GetAttrKeyPtr(ZYLUnicodeString(kSourceName)))
                    : _SEQUENCE_octet();
}

void ZYLEMirrorContainer::SetSourceObject(ZYLILinkableObject* iSource) {
  if (ZYLSpecObject* repository = RetrieveRepository())
    repository->SetExternalObject(repository->GetAttrKeyPtr(ZYLUnicodeString(kSourceName)), iSource);
}

void ZYLEMirrorContainer::SetSourceIdentifier(const _SEQUENCE_octet& iIdentifier) {
  if (ZYLSpecObject* repository = RetrieveRepository())
    repository->SetExternalObjectName(repository->GetAttrKeyPtr(ZYLUnicodeString(kSourceName)), iIdentifier);
}

/*
 * Presents an SDAI repository through the container, naming, backup and life-cycle interfaces. The
 * repository pointer is the SDAI reference kept by the base adapter, and GetRepo casts it back.
 * Lookups and listings trace a line and give an empty result, and the "Here" variants pass that
 * result on to ZYLSDMFillHere. Removal closes the repository, while the naming context is handed
 * over to the process's working form.
 */
#include "ZYLSDM_Repo.h"

#include "SdaiSession.h"
#include "ZYLILinkableObject.h"
#include "ZYLISymbolicLink.h"
#include "ZYLLinkServices.h"
#include "ZYLSDMBind.h"
#include "ZYLSDMTrace.h"
#include "ZYLSDM_WorkingForm.h"
#include "ZYLTrace.h"

ZYLImplementClassNoCreate(ZYLSDM_Repo, ZYLSDM_Adapter, ZYLImplementation, "ZYLNull", "ObjectModelerSDM");
ZYLBindInterface(ZYLINamingContext, ZYLSDM_Repo);
ZYLBindInterface(ZYLIBackup, ZYLSDM_Repo);
ZYLBindInterface(ZYLIContainer, ZYLSDM_Repo);
ZYLBindInterface(LifeCycleObject, ZYLSDM_Repo);

ZYLSDM_Repo::ZYLSDM_Repo(SdaiRepo* iRepo) : ZYLSDM_Adapter(iRepo) {
  // A null repository is traced but does not stop construction; remove then finds no repository
  // and does nothing.
  if (!iRepo) ZYLSDMDebug()->TraPrint(0, "ZYLSDM_Repo : cannot construct an implentation on null pointer\n");
}

ZYLSDM_Repo::~ZYLSDM_Repo() = default;

ZYLSDM_Repo* ZYLSDM_Repo::Create(SdaiRepo* iRepo) {
  if (!iRepo) ZYLSDMDebug()->TraPrint(0, "ZYLSDM_Repo::Create : cannot construct an implentation on null pointer\n\n");
  return new ZYLSDM_Repo(iRepo);
}

SdaiRepo* ZYLSDM_Repo::GetRepo() const { return static_cast<SdaiRepo*>(SdaiReference()); }

// Closes the repository without deleting it; the adapter's own reference count is left alone and
// the flag has no effect.
void ZYLSDM_Repo::remove(int /*iFlag*/) {
  if (SdaiRepo* repo = GetRepo()) repo->Close();
}

ZYLBaseUnknown* ZYLSDM_Repo::GetObject_B(const _SEQUENCE_octet&, const char*, ZYLIBindParameters*) {
  ZYLSDMDebug()->TraPrint(0, "ZYLSDM_Repo::GetObject_B : Not yet implemented\n");
  return nullptr;
}

ZYLBaseUnknown* ZYLSDM_Repo::GetObjectW(const ZYLUnicodeString&, const char*, ZYLIBindParameters*) {
  ZYLSDMDebug()->TraPrint(0, "ZYLSDM_Repo::GetObject : Not yet implemented\n");
  return nullptr;
}

ZYLSequence<ZYLBaseUnknown*>* ZYLSDM_Repo::ListNamedObjects(const char*) {
  ZYLSDMDebug()->TraPrint(0, "ZYLSDM_Repo::ListNamedObjects : Not yet implemented\n");
  // A new empty sequence rather than null, so that ListNamedObjectsHere has a sequence to pass on.
  return new ZYLSequence<ZYLBaseUnknown*>;
}

HRESULT ZYLSDM_Repo::ListNamedObjectsHere(const char* iInterfaceName, ZYLSequence<ZYLBaseUnknown*>& ioObjects) {
  return static_cast<HRESULT>(ZYLSDMFillHere(ioObjects, ListNamedObjects(iInterfaceName)));
}

_SEQUENCE_octet ZYLSDM_Repo::GetRelativeName_B(ZYLBaseUnknown*, const char*) { return {}; }

int ZYLSDM_Repo::CreateIndex() { return 1; }
int ZYLSDM_Repo::UnsetIndex() { return 1; }

_SEQUENCE_ZYLBaseUnknown_ptr* ZYLSDM_Repo::ListMembers(const char*) {
  ZYLSDMDebug()->TraPrint(0, "ZYLSDM_Repo::ListMembers : Not yet implemented\n");
  return new _SEQUENCE_ZYLBaseUnknown_ptr;
}

HRESULT ZYLSDM_Repo::ListMembersHere(const char* iInterfaceName, _SEQUENCE_ZYLBaseUnknown_ptr& ioMembers) {
  return static_cast<HRESULT>(ZYLSDMFillHere(ioMembers, ListMembers(iInterfaceName)));
}

HRESULT ZYLSDM_Repo::Rollout() { return S_OK; }
HRESULT ZYLSDM_Repo::Rollin() { return S_OK; }

ZYLBaseUnknown* ZYLSDM_Repo::GetNamingContext(const char* iInterfaceName) {
  // Asking for the working form also makes it follow the session, so this call can open an SDAI
  // session when none is running.
  return ZYLSDMQueryByName(create_ZYLSDM_WorkingForm(), iInterfaceName);
}

ZYLISymbolicLink* ZYLSDM_Repo::GetSymbolicLink() {
  return static_cast<ZYLISymbolicLink*>(ZYLLink_BindInterface(this, ZYLISymbolicLink::ClassName()));
}

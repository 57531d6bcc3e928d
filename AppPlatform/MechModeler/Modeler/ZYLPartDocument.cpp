/*
 * Builds a part document as a chain of containers, with the feature container at the root, a
 * compound container under it and the geometric container under that, and turns the geometry into
 * bytes and back. Init adds the containers only when the document has no root, then asks for the
 * part and its root product. The geometric container hands out its geometry as a shared pointer,
 * so UnStream refills that same object and those who share it see what was read.
 */
#include "ZYLPartDocument.h"

#include <vector>

#include "ZYLDocument.h"
#include "ZYLGeoFactory.h"
#include "ZYLIFeatPlug.h"
#include "ZYLIPrtContainer.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNStream.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLMOPlug.h"
#include "ZYLMathStream.h"
#include "ZYLMetaClass.h"
#include "ZYLMfProcReport.h"
#include "ZYLObject.h"
#include "ZYLPrtCont.h"
#include "ZYLProductServices.h"

#include <string>

const char* const ZYLPrtGeoContType = "ZYLPrtGeoCont";

namespace {

constexpr const char* ZYLPartDocType = "ZYLPart";
constexpr const char* ZYLPartDocCompoundType = "ZYLCompoundCont";
constexpr const char* ZYLPartDocContainerType = "ZYLContainer";

}  // namespace

// Every part document's release numbers.
class ZYLPartDocExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  void GetReleaseNumbers(int& oRelease, int& oLevel) { ZYLPrtCont::GetReleaseNumbers(oRelease, oLevel); }
};
ZYLImplementClass(ZYLPartDocExt, ZYLBaseUnknown, ZYLDataExtension, "ZYLPart", "MechModeler");
ZYLBindInterface(ZYLIPartDoc, ZYLPartDocExt);

// The initialisation of a part document made bare.
class ZYLPartDocInitExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  void Init(int) {
    auto* document = dynamic_cast<ZYLDocument*>(GetImpl(0));
    if (!document) return;
    // A document read back keeps its containers and finds its root product
    // again (a part saved without one gets one).
    const ZYLBaseUnknown_var root(document->GetRootContainer("ZYLIContainer"), ZYLAdopt);
    // Having no root container is what marks a document as bare; one that has a root skips the
    // creation, so its containers are not added twice.
    if (!root && !ZYLPartDocAddContainers(document)) return;
    if (!ZYLPartDocGetPart(document)) return;
    // The product is not used afterwards: the call is made for its effect on the document, and the
    // handler takes over the returned reference.
    const ZYLIProduct_var product(ZYLPrdGiveRootProductOfDocument(document, RootName(document).c_str()), ZYLAdopt);
  }
  ZYLBaseUnknown* GetRootContainer(const char* iInterface) {
    auto* document = dynamic_cast<ZYLDocument*>(GetImpl(0));
    return document ? document->GetRootContainer(iInterface) : nullptr;
  }

 private:
  // The storage name's last component, its extension dropped.
  static std::string RootName(ZYLDocument* iDocument) {
    // The name comes as an array to be freed here with delete[], so it is copied into the string
    // first; null gives an empty name.
    char* stored = iDocument->storageName();
    std::string name = stored ? stored : "";
    delete[] stored;
    // Folders are cut before the extension, so a dot in a folder name is not taken for it:
    // "/a.b/Wheel.v2.ext" becomes "Wheel.v2.ext", then "Wheel.v2".
    if (const size_t slash = name.find_last_of("/\\"); slash != std::string::npos) name.erase(0, slash + 1);
    // A dot in first position is kept, otherwise a name such as ".ext" would end up empty.
    if (const size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
  }
};
ZYLImplementClass(ZYLPartDocInitExt, ZYLBaseUnknown, ZYLDataExtension, "ZYLPart", "MechModeler");
ZYLBindInterface(ZYLInit, ZYLPartDocInitExt);

ZYLImplementClass(ZYLPrtGeoCont, ZYLContainerAdhesion, ZYLDataExtension, "ZYLPrtGeoCont", "MechModeler");
ZYLBindInterface(ZYLIContainer, ZYLPrtGeoCont);
ZYLBindInterface(ZYLIStream, ZYLPrtGeoCont);
ZYLBindInterface(LifeCycleObject, ZYLPrtGeoCont);
ZYLBindInterface(ZYLIUuid, ZYLPrtGeoCont);

// The geometry exists from the start, so ShareOf has one to give even when nothing has been read.
ZYLPrtGeoCont::ZYLPrtGeoCont() : _geometry(std::make_shared<ZYLPrtGeometry>()) {}
ZYLPrtGeoCont::~ZYLPrtGeoCont() = default;

// The order written is magic, version, container length, container bytes, B-rep reports, scope
// reports. Read depends on the same order, so a change here must be matched there. The output is
// assigned last and stays as it was on failure.
HRESULT ZYLPrtGeometry::Write(std::vector<uint8_t>& oBytes) const {
  ZYLKRNStream container;
  if (ZYLSaveKRNContainer(factory.get(), container) != S_OK) return E_FAIL;
  ZYLMathStream stream;
  stream.WriteULong(ZYLPrtGeoContMagic);
  stream.WriteUChar(ZYLPrtGeoContVersion);
  stream.WriteULong(static_cast<uint32_t>(container.GetSize()));
  stream.WriteUChar(container.GetData(), static_cast<uint32_t>(container.GetSize()));
  brep->Write(stream);
  scope->Write(stream);
  oBytes.assign(stream.GetData(), stream.GetData() + stream.GetSize());
  return S_OK;
}

HRESULT ZYLPrtGeometry::Read(const uint8_t* iData, size_t iSize) {
  // No bytes count as success and leave the present geometry in place.
  if (!iData || iSize == 0) return S_OK;
  ZYLMathStream stream(iData, iSize);
  uint32_t magic = 0, length = 0;
  uint8_t version = 0;
  // The length is compared with what remains before the buffer is sized by it: a length of 500
  // with 200 bytes left fails here, without the allocation.
  if (stream.ReadULong(magic) != S_OK || magic != ZYLPrtGeoContMagic || stream.ReadUChar(version) != S_OK ||
      version != ZYLPrtGeoContVersion || stream.ReadULong(length) != S_OK || length > stream.GetRemainingSize())
    return E_FAIL;
  std::vector<uint8_t> bytes(length);
  if (length && stream.ReadUChar(bytes.data(), length) != S_OK) return E_FAIL;
  ZYLKRNStream containerStream(bytes.data(), bytes.size());
  ZYLGeoFactoryKRN* loaded = nullptr;
  if (ZYLLoadKRNContainer(containerStream, loaded) != S_OK || !loaded) return E_FAIL;
  // All is read into a separate geometry, so a failure part way leaves this one as it was. The
  // factory comes first because both reports are read against its container.
  ZYLPrtGeometry read;
  read.factory.reset(loaded);
  if (read.brep->Read(stream, *loaded->GetContainer()) != S_OK ||
      read.scope->Read(stream, *loaded->GetContainer()) != S_OK)
    return E_FAIL;
  // Taken over in place: the part may share the geometry already. Reports
  // taken with features out of the part belong to the geometry replaced.
  DropTaken();
  factory = std::move(read.factory);
  brep = std::move(read.brep);
  scope = std::move(read.scope);
  return S_OK;
}

HRESULT ZYLPrtGeoCont::Stream(ZYLStreamArea*& oArea) {
  oArea = nullptr;
  std::vector<uint8_t> bytes;
  if (_geometry->Write(bytes) != S_OK) return E_FAIL;
  oArea = ZYLNewStreamArea(bytes.data(), static_cast<uint32_t>(bytes.size()));
  return S_OK;
}

HRESULT ZYLPrtGeoCont::UnStream(ZYLStreamArea* iArea) {
  // An area that is missing or holds no data is accepted, and the geometry stays as it is.
  if (!iArea || !iArea->Get()) return S_OK;
  return _geometry->Read(static_cast<const uint8_t*>(iArea->Get()), iArea->length());
}

// The geometric container is recognised by its stream implementation, not by its type name. The
// first one found ends the search, and the caller shares ownership of its geometry; null is
// answered when the document, its compound container or such a member is lacking.
std::shared_ptr<ZYLPrtGeometry> ZYLPrtGeoCont::ShareOf(ZYLDocument* iDocument) {
  if (!iDocument) return nullptr;
  ZYLIContainer_var compound(iDocument->GetCompoundContainer().Get());
  if (!compound) return nullptr;
  ZYLMembersHolder members(compound->ListMembers("ZYLIContainer"));
  if (!members) return nullptr;
  for (uint32_t i = 0; i < members->length(); ++i) {
    // The stream extension is the geometric container's (made by the query).
    ZYLIStream_var stream((*members)[i]);
    auto* geometric = stream ? dynamic_cast<ZYLPrtGeoCont*>(stream->GetImpl(1)) : nullptr;
    if (!geometric) continue;
    // A document read back loads its applicative containers on demand.
    ZYLIPersistStorage_var storage((*members)[i]);
    if (storage && storage->IsLoaded() == 1) storage->Load(nullptr);
    return geometric->GetGeometry();
  }
  return nullptr;
}

void ZYLPartDocDefineTypes() {
  ZYLObject::DefType(ZYLPrtContType, ZYLMOFeatContType);
  ZYLObject::DefType(ZYLPrtGeoContType, ZYLPartDocContainerType);
}

// The document is handed back through oDocument even when the answer is null because a container
// could not be made.
ZYLPrtCont* ZYLPartDocCreate(ZYLDocument*& oDocument) {
  oDocument = ZYLDocument::Create(ZYLPartDocType, "");
  return ZYLPartDocAddContainers(oDocument);
}

ZYLPrtCont* ZYLPartDocAddContainers(ZYLDocument* oDocument) {
  // The types are defined before the containers below are created by those names, whichever caller
  // comes here first.
  ZYLPartDocDefineTypes();
  if (!oDocument) return nullptr;
  ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLPrtContType, nullptr, 1, ZYLMOFeatContType);
  if (!root) return nullptr;
  // The root joins the document before the other two are made, so a later failure answers null
  // with the root already added.
  oDocument->AddContainerToDocument(root);
  ZYLMOPlug* compound = ZYLMOPlug::CreateContainer(ZYLPartDocCompoundType, root, 1, ZYLPartDocContainerType);
  if (!compound || !ZYLMOPlug::CreateContainer(ZYLPrtGeoContType, compound, 1, ZYLPartDocContainerType))
    return nullptr;
  ZYLIFeatPlug_var plug(root);
  auto* part = plug ? dynamic_cast<ZYLPrtCont*>(plug->GetFeatContainer()) : nullptr;
  // InitNew runs last, once all the containers exist, and only for a part made here;
  // ZYLPartDocGetPart finds an existing part without calling it.
  if (part) part->InitNew();
  return part;
}

ZYLPrtCont* ZYLPartDocGetPart(ZYLDocument* iDocument) {
  if (!iDocument) return nullptr;
  ZYLIFeatPlug_var plug(iDocument->GetRootContainer("ZYLIFeatPlug"), ZYLAdopt);
  // The cast also gives null when the root's feature container is of another class than
  // ZYLPrtCont.
  return plug ? dynamic_cast<ZYLPrtCont*>(plug->GetFeatContainer()) : nullptr;
}

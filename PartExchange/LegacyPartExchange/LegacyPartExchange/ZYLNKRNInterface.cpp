/*
 * Loads a geometric container from a file, or creates one, lets imported elements be marked and
 * reported, and saves the result. _root and the geometric container are set and cleared together,
 * while _output tells Close whether there is anything to write. For output the order is
 * InitializeAsOutput, CreateDatumFeature for the elements, then Close. The destructor frees the
 * container without saving it, so Close must come first.
 */
#include "ZYLNKRNInterface.h"

#include "ZYLAttrForOmnimodelVisu.h"
#include "ZYLBody.h"
#include "ZYLDXDumpFace.h"
#include "ZYLExchangeErr.h"
#include "ZYLExchangeMapping.h"
#include "ZYLFileReplace.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeometry.h"
#include "ZYLIExchangeModel.h"
#include "ZYLKRNObject.h"
#include "ZYLKRNStream.h"
#include "ZYLMetaClass.h"
#include "ZYLPartError.h"
#include "ZYLPartExportedProperties.h"
#include "ZYLPartTrace.h"
#include "ZYLTrace.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

ZYLImplementClass(ZYLNKRNInterface, ZYLBaseUnknown, ZYLImplementation, "NKRN", "LegacyDocExchange");
ZYLBindInterface(ZYLIExchangeInterface, ZYLNKRNInterface);

namespace {
constexpr const char* kCatalog = "ZYLImportIntoSolidShaping";
constexpr int kExplicitMode = 1;
constexpr int kShownReport = 1;

// A temporary file beside a target, removed unless it took the target's
// place.
class ZYLNKRNTempFile {
 public:
  // Links are followed first, so that the file they lead to is replaced and not the link itself.
  explicit ZYLNKRNTempFile(const std::string& iTarget) : _target(ZYLFollowLinks(iTarget)) {
    std::string dir, base;
    ZYLSplitFilePath(_target, dir, base);
    HRESULT hr = S_OK;
    // The constructor doesn't report a failure: it shows as a negative _fd, which Commit turns
    // into E_FAIL.
    _fd = ZYLMakeTempFile(dir, base, _name, hr);
  }
  ~ZYLNKRNTempFile() {
    if (_fd >= 0) ::close(_fd);
    // After a successful Commit the temporary has become the target, so only an uncommitted one is
    // removed.
    if (!_committed && !_name.empty()) ::unlink(_name.c_str());
  }
  ZYLNKRNTempFile(const ZYLNKRNTempFile&) = delete;
  ZYLNKRNTempFile& operator=(const ZYLNKRNTempFile&) = delete;

  // Writes the bytes whole, then puts the file in the target's place.
  HRESULT Commit(const uint8_t* iData, size_t iSize) {
    if (_fd < 0) return E_FAIL;
    size_t done = 0;
    while (done < iSize) {
      // One call may take only part of the data: if 4096 of 10000 bytes are written, the next call
      // starts at 4096. An interrupted call is retried; a result of 0 counts as failure, which
      // keeps the loop from running forever.
      const ssize_t written = ::write(_fd, iData + done, iSize - done);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return E_FAIL;
      done += static_cast<size_t>(written);
    }
    // The data must reach the disk before the replacement, or a crash could leave the target's
    // name on an incomplete file.
    if (::fsync(_fd) != 0) return E_FAIL;
    const HRESULT hr = ZYLReplaceWithTemp(_fd, _name, _target, true);
    if (SUCCEEDED(hr)) _committed = true;
    return hr;
  }

 private:
  std::string _target;
  std::string _name;
  int _fd = -1;
  bool _committed = false;
};

// The container's bytes into the file, beside and renamed; raises a
// ZYLPartError when anything fails.
void ZYLNKRNWrite(ZYLGeoFactory* iFactory, const std::string& iPath) {
  ZYLKRNStream stream;
  // The container is turned into bytes before the temporary is created, so a failure here leaves
  // the disk untouched.
  if (ZYLSaveKRNContainer(iFactory, stream) != S_OK) ZYLPartThrow();
  ZYLNKRNTempFile temp(iPath);
  if (FAILED(temp.Commit(stream.GetData(), stream.GetSize()))) ZYLPartThrow();
}
}  // namespace

ZYLNKRNInterface::ZYLNKRNInterface() : _trace(ZYLPartNewTrace()) {
  // Installed before the first print so that the constructor's own messages go to this trace.
  SetPartTrace(_trace.get());
  ZYLPartTracePrint(1, "***** CONSTRUCTOR ZYLNKRNInterface *****");
  AllocateExportedProperties();
}

ZYLNKRNInterface::~ZYLNKRNInterface() {
  try {
    // Engines, element list and exported properties go before the container. The catch blocks are
    // needed because an exception leaving a destructor ends the program.
    Clean();
    CloseContainer();
  } catch (ZYLErrorException& e) {
    ZYLPartTracePrint(4, "<E> Exception capturee dans ZYLNKRNInterface::~ZYLNKRNInterface");
    e.Take()->Flush();
  } catch (...) {
    ZYLPartTracePrint(4, "<E> Exception capturee dans ZYLNKRNInterface::~ZYLNKRNInterface");
  }
  ZYLPartTracePrint(1, " ***** DESTRUCTOR ZYLNKRNInterface *****");
  // Another interface may have installed its own trace since, and that one must stay. Ours is
  // withdrawn before the reset, which would otherwise leave a dangling pointer behind.
  if (GetPartTrace() == _trace.get()) SetPartTrace(nullptr);
  _trace.reset();
}

void ZYLNKRNInterface::CloseContainer() {
  ZYLGeoFactoryKRN* root = _root;
  // Cleared before the close call, so if that raises, a later CloseContainer doesn't close the
  // same container twice.
  _root = nullptr;
  SetGeometricContainer(nullptr);
  if (root) KRNCloseRootContainer(root);
}

HRESULT ZYLNKRNInterface::InitializeAsInput(ZYLDocument*) { return E_NOINTERFACE; }

HRESULT ZYLNKRNInterface::InitializeAsInput(ZYLUnicodeString iName, ZYLUnicodeString iSecond) {
  return Load(iName.Std() + "." + iSecond.Std());
}

HRESULT ZYLNKRNInterface::InitializeAsInput(ZYLUnicodeString iName) {
  return Load(iName.Std() + ZYLNKRNExtension);
}

HRESULT ZYLNKRNInterface::Load(const std::string& iPath) {
  // The old container goes first, so after a failed load the interface holds none.
  CloseContainer();
  _output = false;
  ZYLGeoFactoryKRN* loaded = nullptr;
  try {
    if (FAILED(KRNLoadRootContainer(iPath.c_str(), loaded)) || !loaded) return E_FAIL;
  } catch (ZYLErrorException& e) {
    e.Take()->Flush();
    return E_FAIL;
  }
  _root = loaded;
  SetGeometricContainer(loaded);
  SetDocName(ZYLUnicodeString(iPath.c_str()));
  return S_OK;
}

HRESULT ZYLNKRNInterface::InitializeAsOutput(ZYLUnicodeString iName) {
  try {
    // The dump gets the name without the extension: for "part", the report of face 12 is
    // "part_12.dgc".
    DXDumpInit(iName.ConvertToChar());
    SetDocName(ZYLUnicodeString((iName.Std() + ZYLNKRNExtension).c_str()));
    CloseContainer();
    _output = true;
    _root = KRNCreateRootContainer(ZYLPartExchangeResolution);
    SetGeometricContainer(_root);
    if (!_root) {
      if (ZYLExchangeErr* messages = GetExchangeErr())
        messages->PutMsg(kCatalog, "ZYLSolidShapingInterface.Msg.RootContainer");
      return E_FAIL;
    }
    // Runs once the new container is in place; when its creation fails, the method returns before
    // this.
    CreateEngines();
  } catch (ZYLErrorException& e) {
    e.Take()->Throw(__FILE__, __LINE__);
  }
  return S_OK;
}

ZYLListValZYLBaseUnknown_var* ZYLNKRNInterface::GetListOfElements() {
  // The caller owns the returned list. Without a container it is empty; if listing raises, the
  // partial list is freed and null is returned.
  auto list = std::make_unique<ZYLListValZYLBaseUnknown_var>();
  ZYLGeoFactory* factory = GetGeometricContainer();
  if (!factory || !factory->GetContainer()) return list.release();
  try {
    std::vector<ZYLKRNObject*> objects;
    factory->GetContainer()->ListObjects(objects);
    for (ZYLKRNObject* object : objects)
      if (object && object->GetInterface()) list->Append(ZYLBaseUnknown_var(object->GetInterface()));
  } catch (ZYLErrorException& e) {
    e.Take()->Flush();
    return nullptr;
  }
  return list.release();
}

HRESULT ZYLNKRNInterface::Close() {
  // A loaded container is never written back: Load sets _output to false.
  if (!_output) return S_OK;
  ZYLGeoFactory* factory = GetGeometricContainer();
  if (!factory) return E_FAIL;
  const std::string path = GetDocName().Std();
  ZYLPartTracePrint(2, "Writing to NKRN File Named : %s \n", path.c_str());
  try {
    // Saves only; the container stays open until CloseContainer. A failure reaches the caller as
    // an exception, not as a result code.
    ZYLNKRNWrite(factory, path);
  } catch (ZYLErrorException& e) {
    ZYLPartTracePrint(3, "*** KRNContainer->WriteFile s'est mal passe !!! ***\n");
    e.Take()->Throw(__FILE__, __LINE__);
  }
  return S_OK;
}

HRESULT ZYLNKRNInterface::Clean() {
  ZYLPartTracePrint(1, "***** CLEAN ZYLNKRNInterface *****");
  DeleteEngines();
  // Taken by reference so that the reset below empties the interface's own pointer and not a copy.
  if (std::shared_ptr<ZYLListValZYLBaseUnknown_var>& list = ElementList()) {
    ZYLPartTracePrint(4, "*** PURIFY : Nb elements a effacer = %d ***\n", list->Size());
    list->RemoveAll(1);
    list.reset();
  }
  DeleteExportedProperties();
  return S_OK;
}

void ZYLNKRNInterface::CreateDatumFeature(ZYLBaseUnknown_var& iCreated, ZYLBaseUnknown_var& iElement) {
  try {
    ZYLIExchangeProperty_var properties(iElement.Get());
    // Nothing was created for this element: the user gets a message, and the report takes the
    // element's special status in place of kShownReport.
    if (!iCreated) {
      if (ZYLExchangeErr* messages = GetExchangeErr())
        messages->PutMsg(kCatalog, "ZYLNKRNInterface.Msg.DatumFeature");
      if (properties) StaticReport()->PutReport(properties, StaticMapping().GetSpecialStatus(iElement), 1);
      return;
    }
    const bool body = dynamic_cast<ZYLBody*>(iCreated.Get()) || iCreated->IsAKindOf("ZYLBody");
    // Only a body whose element has properties with a non-zero show flag is marked; other created
    // objects are just reported.
    if (body && properties && properties->GetShow() != 0) {
      if (ZYLKRNObject* object = ZYLKRNObject::FromInterface(iCreated.Get())) {
        // A frozen body (a wire's) is explicit already and refuses changes.
        if (!object->IsExplicit()) object->SetMode(kExplicitMode);
        object->PutAttribute(new ZYLAttrForOmnimodelVisu(ZYLOmnimodelVisuValue));
      }
    }
    if (properties) StaticReport()->PutReport(properties, kShownReport, 1);
  } catch (ZYLErrorException& e) {
    e.Take()->Throw(__FILE__, __LINE__);
  }
}

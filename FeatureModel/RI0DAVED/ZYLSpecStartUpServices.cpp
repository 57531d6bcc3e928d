#include "ZYLSpecStartUpServices.h"

#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLFileServices.h"
#include "ZYLISpecObject.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"
#include "ZYLTrace.h"

#include <string>
#include <vector>

HRESULT ZYLSpecResourceName(const ZYLUnicodeString& iStorageName, ZYLUnicodeString& oName) {
  ZYLTrace& links = ZYLSpecTrace(ZYLSpecChannel::Links);
  const std::string& path = iStorageName.Std();
  // Buffers as long as the name itself: a long path cannot overflow them.
  const int size = static_cast<int>(path.size()) + 2;
  std::vector<char> folder(static_cast<size_t>(size)), file(static_cast<size_t>(size));
  if (ZYLSplitPath(path.c_str(), folder.data(), file.data(), size) != 0) return E_FAIL;
  const std::string name(file.data());
  const size_t dot = name.find('.');
  if (dot != std::string::npos && dot > 0) {
    oName = ZYLUnicodeString(name.substr(0, dot).c_str()) + ZYLUnicodeString("NLS");
    return S_OK;
  }
  links.TraPut(1, " ZYLSpecResourceFile: startup does not belong to a catalog\n");
  links.TraPut(1, "                      -> returning the document name\n");
  oName = ZYLUnicodeString(name.c_str());
  return E_FAIL;
}

HRESULT ZYLSpecResourceFile(const ZYLISpecObject* iFeature, ZYLUnicodeString& oName) {
  ZYLTrace& links = ZYLSpecTrace(ZYLSpecChannel::Links);
  ZYLSpecObject* feature = iFeature ? const_cast<ZYLISpecObject*>(iFeature)->GetSpecObject() : nullptr;
  ZYLSpecObject* startup = feature ? feature->GetStartUpPtr() : nullptr;
  if (!startup) {
    links.TraPut(1, " ZYLSpecResourceFile: startup could not be retrieved !\n");
    return E_FAIL;
  }
  ZYLFeatContainer* container = startup->GetFeatContainer();
  ZYLDocument* document = container ? container->GetDocument() : nullptr;
  if (!document) {
    links.TraPut(1, " ZYLSpecResourceFile: document could not be retrieved \n");
    return E_FAIL;
  }
  return ZYLSpecResourceName(document->StorageName(), oName);
}

ZYLBaseUnknown* InstanciateLight(ZYLISpecObject* iReference, const ZYLUnicodeString& iName,
                                 ZYLFeatContainer* iContainer, const IID& iIID) {
  ZYLSpecObject* reference = iReference ? iReference->GetSpecObject() : nullptr;
  if (!reference) {
    ZYLSpecTrace(ZYLSpecChannel::Error).TraPut(1, " InstanciateLight : wrong type \n");
    return nullptr;
  }
  ZYLSpecObject* instance = nullptr;
  ZYLSpecObject::SetLightInstantiation(1);
  try {
    instance = reference->Instanciate(iName, iContainer);
  } catch (...) {
    ZYLSpecObject::SetLightInstantiation(0);
    throw;
  }
  ZYLSpecObject::SetLightInstantiation(0);
  void* answer = nullptr;
  if (!instance || FAILED(instance->QueryInterface(iIID, &answer))) return nullptr;
  return static_cast<ZYLBaseUnknown*>(answer);
}

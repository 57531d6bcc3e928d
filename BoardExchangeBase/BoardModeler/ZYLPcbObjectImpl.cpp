#include "ZYLPcbObjectImpl.h"

#include "ZYLCkeParm.h"
#include "ZYLCkeParmManipulator.h"
#include "ZYLDocument.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLMetaClass.h"

#include <memory>

ZYLImplementClass(ZYLPcbObjectImpl, ZYLBaseUnknown, ZYLDataExtension, "ASMPRODUCT", "BoardExchangeBase");
ZYLBindInterface(ZYLIPcbObject, ZYLPcbObjectImpl);
ZYLImplementClass(ZYLPcbFactoryImpl, ZYLBaseUnknown, ZYLDataExtension, "ASMPRODUCT", "BoardExchangeBase");
ZYLBindInterface(ZYLIPcbFactory, ZYLPcbFactoryImpl);

namespace {

bool ExtendTheBoardObjects() {
  ZYLPcbObjectImpl::MetaObject()->SetExtensionOf("Pocket");
  ZYLPcbObjectImpl::MetaObject()->SetExtensionOf("Hole");
  return true;
}
[[maybe_unused]] const bool zylBoardObjectsExtended = ExtendTheBoardObjects();

// The faces a board's parameters name, the first being the default.
const std::vector<std::string> ZYLPcbBoardFaces = {"TOP", "BOTTOM"};
constexpr const char* ZYLPcbPartType = "ZYLPart";
constexpr const char* ZYLPcbPartSuffix = ".ZYLPart";

}  // namespace

ZYLIProduct_var ZYLPcbReferenceOf(const ZYLIProduct_var& iProduct) { return iProduct; }

HRESULT ZYLPcbObjectImpl::Described(ZYLISpecObject_var& oFeature) {
  oFeature = ZYLISpecObject_var();
  ZYLIElecInternalServ_var services(GetImpl(0));
  if (!services) return E_FAIL;
  const HRESULT status = services->GetComportment(oFeature);
  if (FAILED(status)) return status;
  if (!oFeature) oFeature = ZYLISpecObject_var(GetImpl(0));
  return oFeature ? S_OK : E_FAIL;
}

HRESULT ZYLPcbObjectImpl::GetClassType(ZYLUnicodeString& oType) {
  ZYLISpecObject_var feature;
  const HRESULT status = Described(feature);
  if (SUCCEEDED(status)) oType = feature->GetType();
  return status;
}

HRESULT ZYLPcbObjectImpl::GetClassNameW(ZYLUnicodeString& oName) {
  ZYLISpecObject_var feature;
  const HRESULT status = Described(feature);
  if (SUCCEEDED(status)) oName = feature->GetDisplayName();
  return status;
}

HRESULT ZYLPcbObjectImpl::GetAttribute(const ZYLUnicodeString& iName, ZYLICkeParm_var& oParameter) {
  ZYLISpecObject_var behaviour;
  ZYLIElecInternalServ_var services(GetImpl(0));
  const HRESULT status = services ? services->GetComportment(behaviour) : E_FAIL;
  if (FAILED(status)) return status;
  ZYLIElecProperty_var properties(behaviour);
  if (!properties) return S_OK;
  return properties->GetProperty(iName, oParameter);
}

HRESULT ZYLPcbObjectImpl::ListAttributes(ZYLListVal<ZYLUnicodeString>*& oNames) {
  ZYLISpecObject_var behaviour;
  ZYLIElecInternalServ_var services(GetImpl(0));
  const HRESULT status = services ? services->GetComportment(behaviour) : E_FAIL;
  if (FAILED(status)) return status;
  ZYLIElecProperty_var properties(behaviour);
  if (!properties) return S_OK;
  auto names = std::make_unique<ZYLListVal<ZYLUnicodeString>>();
  const HRESULT listed = properties->GetAllPropertyNames(*names);
  oNames = listed == E_FAIL || names->Size() == 0 ? nullptr : names.release();
  return S_OK;
}

HRESULT ZYLPcbObjectImpl::DeleteExtension() {
  ZYLIElecInternalServ_var services(GetImpl(0));
  return services ? services->DeleteComportment() : E_FAIL;
}

HRESULT ZYLPcbFactoryImpl::AddPcbObject(const char* iType, const ZYLUnicodeString& iName,
                                        ZYLIProduct_var& ioProduct) {
  const ZYLIProduct_var own(GetImpl(0));
  if (!ioProduct) {
    const std::string documentName = std::string(iName.ConvertToChar()) + ZYLPcbPartSuffix;
    ZYLDocument* document = ZYLDocument::Create(ZYLPcbPartType, documentName.c_str());
    if (!document) return E_FAIL;
    if (ZYLInit_var init(document); init) init->Init(0);
    if (ZYLIDocRoots_var roots(document); roots) {
      std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(roots->GiveDocRoots());
      for (int i = 1; list && i <= list->Size() && !ioProduct; ++i) ioProduct = ZYLIProduct_var((*list)[i]);
    }
    if (!ioProduct) return E_FAIL;
  }
  const ZYLIProduct_var reference = ZYLPcbReferenceOf(ioProduct);
  ZYLIElecInternalServ_var services(reference);
  if (!services) return E_FAIL;
  ZYLISpecObject_var behaviour;
  return services->CreateComportment(ZYLUnicodeString(iType), behaviour);
}

HRESULT ZYLPcbFactoryImpl::AddBoard(ZYLUnicodeString iName, ZYLIProduct_var& ioProduct) {
  const HRESULT status = AddPcbObject("ElecBoard", iName, ioProduct);
  ZYLIPcbObject_var board(ZYLPcbReferenceOf(ioProduct));
  if (!board) return status;
  ZYLListVal<ZYLUnicodeString>* listed = nullptr;
  board->ListAttributes(listed);
  const std::unique_ptr<ZYLListVal<ZYLUnicodeString>> names(listed);
  if (!names) return status;
  for (int i = 1; i <= names->Size(); ++i) {
    ZYLICkeParm_var parameter;
    board->GetAttribute((*names)[i], parameter);
    ZYLCkeParm* parm = parameter ? parameter->GetParm() : nullptr;
    if (!parm) continue;
    auto manipulator = std::make_shared<ZYLCkeParmManipulator>();
    manipulator->SetAuthorizedValues(ZYLPcbBoardFaces);
    parm->SetManipulator(manipulator);
    if (parm->Show().empty()) parm->Valuate(ZYLPcbBoardFaces.front());
  }
  return status;
}

HRESULT ZYLPcbFactoryImpl::AddComponent(ZYLUnicodeString iName, ZYLIProduct_var& ioProduct) {
  return AddPcbObject("ElecComponent", iName, ioProduct);
}

HRESULT ZYLPcbFactoryImpl::AddZone(ZYLUnicodeString iName, ZYLIProduct_var& ioProduct) {
  return AddPcbObject("ElecZone", iName, ioProduct);
}

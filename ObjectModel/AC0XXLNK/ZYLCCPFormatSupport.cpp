/*
 * Pairs a format with a paste target through a type name built from both, and asks the interface
 * dictionary whether anything is bound to that name. ZYLCreateCCPFormatSupport runs the match
 * first, then makes an object of that late type and queries it for the interface. The extension
 * behind the interface reads the format and the target back from that object. Each successful
 * create needs one ZYLDeleteCCPFormatSupport.
 */
#include "ZYLCCPFormatSupport.h"

#include "ZYLMetaClass.h"

#include <cstring>
#include <string>

ZYLDefineInterface(ZYLICCPFormatSupport,
                   {0x6c1a1011, 0x31d2, 0x11e9, {0x9a, 0x10, 0x00, 0x10, 0x4b, 0x22, 0x05, 0x11}});
ZYLImplementClass(ZYLECCPFormatSupport, ZYLBaseUnknown, ZYLDataExtension, "ZYLCCPFormatSupport",
                  "ObjectModelerBase");
ZYLBindInterface(ZYLICCPFormatSupport, ZYLECCPFormatSupport);

namespace {

constexpr const char* kSupportType = "ZYLCCPFormatSupport";

// A format named "Part" and a target whose implementation answers "Body" to IsA give
// "Part_To_Body"; a null format name gives "_To_Body". Matching and creation both build the name
// here, so they agree on it.
std::string SupportTypeName(ZYLFormat* iFormat, ZYLBaseUnknown* iTarget) {
  ZYLBaseUnknown* impl = iTarget->GetImpl();
  const char* name = iFormat->Name();
  return std::string(name ? name : "") + "_To_" + (impl ? impl->IsA() : iTarget->IsA());
}

}  // namespace

ZYLCCPFormatSupport::ZYLCCPFormatSupport(const char* iType, ZYLFormat* iFormat, ZYLBaseUnknown* iTarget)
    : ZYLObject(iType, kSupportType), _format(iFormat), _target(iTarget) {}
ZYLCCPFormatSupport::~ZYLCCPFormatSupport() = default;

ZYLECCPFormatSupport::ZYLECCPFormatSupport() = default;
ZYLECCPFormatSupport::~ZYLECCPFormatSupport() = default;

ZYLCCPFormatSupport* ZYLECCPFormatSupport::Supported() {
  // The cast gives null when the extension sits on an implementation of another class; GetFormat
  // and GetTarget then answer null.
  return dynamic_cast<ZYLCCPFormatSupport*>(GetImpl());
}
ZYLFormat* ZYLECCPFormatSupport::GetFormat() {
  ZYLCCPFormatSupport* s = Supported();
  return s ? s->GetFormat() : nullptr;
}
ZYLBaseUnknown* ZYLECCPFormatSupport::GetTarget() {
  ZYLCCPFormatSupport* s = Supported();
  return s ? s->GetTarget() : nullptr;
}
HRESULT ZYLECCPFormatSupport::CreateBeforePasteData(ZYLListValZYLBaseUnknown_var&, ZYLListValZYLBaseUnknown_var&,
                                                    ZYLListValZYLBaseUnknown_var&) {
  return E_NOTIMPL;
}
HRESULT ZYLECCPFormatSupport::CreateAfterPasteData(ZYLListValZYLBaseUnknown_var&, ZYLListValZYLBaseUnknown_var&,
                                                   ZYLListValZYLBaseUnknown_var&) {
  return E_NOTIMPL;
}

HRESULT ZYLMatchCCPFormat(ZYLFormat* iFormat, ZYLBaseUnknown* iTarget) {
  if (!iFormat || !iTarget) return E_UNEXPECTED;
  std::string type = SupportTypeName(iFormat, iTarget);
  for (SupportedInterface* s = GetSupportedInterfaces(type.c_str()); s && s->_Name; s = s->_Next)
    if (std::strcmp(s->_Name, ZYLICCPFormatSupport::ClassName()) == 0) return S_OK;
  return E_FAIL;
}

HRESULT ZYLCreateCCPFormatSupport(ZYLFormat* iFormat, ZYLBaseUnknown* iTarget, ZYLICCPFormatSupport*& oSupport) {
  oSupport = nullptr;
  if (!iFormat || !iTarget) return E_UNEXPECTED;
  HRESULT match = ZYLMatchCCPFormat(iFormat, iTarget);
  if (FAILED(match)) return match;
  std::string type = SupportTypeName(iFormat, iTarget);
  auto* object = new ZYLCCPFormatSupport(type.c_str(), iFormat, iTarget);
  void* out = nullptr;
  // On success the object carries two references, the one from creation and the one taken here for
  // the interface.
  HRESULT hr = object->QueryInterface(ZYLICCPFormatSupport::ClassId(), &out);
  // The creation reference is let go by ZYLDeleteCCPFormatSupport.
  if (FAILED(hr) || !out) {
    object->Release();
    return FAILED(hr) ? hr : E_FAIL;
  }
  oSupport = static_cast<ZYLICCPFormatSupport*>(out);
  return hr;
}

HRESULT ZYLDeleteCCPFormatSupport(ZYLICCPFormatSupport* iSupport) {
  if (!iSupport) return E_UNEXPECTED;
  // The implementation is read before the interface is released, because iSupport may be gone
  // afterwards.
  ZYLBaseUnknown* object = iSupport->GetImpl();
  iSupport->Release();
  if (object) object->Release();
  return S_OK;
}

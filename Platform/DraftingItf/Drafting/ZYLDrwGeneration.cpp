/*
 * Backs the drawing interfaces with plain in-memory objects. A request copies out what it was
 * built with, and the generator hands each new representation the placement and the answer code it
 * holds at that moment. Changing the code later leaves representations already made as they were.
 */
#include "ZYLDrwGeneration.h"

#include <utility>

#include "ZYLMetaClass.h"

ZYLDefineInterface(ZYLIDrwGenRequest, {0x7F7FB5A6, 0xE05E, 0x11D3, {0x94, 0x81, 0x00, 0x04, 0xAC, 0x96, 0x12, 0x9F}});
ZYLDefineInterface(ZYLIDrwRepGenerator, {0x7F7FB5A7, 0xE05E, 0x11D3, {0x94, 0x81, 0x00, 0x04, 0xAC, 0x96, 0x12, 0x9F}});
ZYLDefineInterface(ZYLIDrwThreadRep, {0x7F7FB5A4, 0xE05E, 0x11D3, {0x94, 0x81, 0x00, 0x04, 0xAC, 0x96, 0x12, 0x9F}});

ZYLImplementClass(ZYLDrwGenRequest, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "DraftingItf");
ZYLBindInterface(ZYLIDrwGenRequest, ZYLDrwGenRequest);
ZYLImplementClass(ZYLDrwThreadRepresentation, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "DraftingItf");
ZYLBindInterface(ZYLIDrwThreadRep, ZYLDrwThreadRepresentation);
ZYLImplementClass(ZYLDrwRepGenerator, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "DraftingItf");
ZYLBindInterface(ZYLIDrwRepGenerator, ZYLDrwRepGenerator);

namespace {
// The code of a representation that refuses the geometry.
constexpr int32_t Refused = -1;
}  // namespace

ZYLDrwGenRequest::ZYLDrwGenRequest(std::vector<std::wstring> iKinds, std::vector<ZYLDrwViewPlane> iPlanes)
    : _kinds(std::move(iKinds)), _planes(std::move(iPlanes)) {}

HRESULT ZYLDrwGenRequest::GetRequestedKinds(std::vector<std::wstring>& oKinds) {
  oKinds = _kinds;
  return S_OK;
}

HRESULT ZYLDrwGenRequest::GetViewData(ZYLDrwViewData& oData) {
  // The count is taken from the planes, so the two cannot disagree.
  oData.count = static_cast<int32_t>(_planes.size());
  oData.planes = _planes;
  return S_OK;
}

ZYLDrwThreadRepresentation::ZYLDrwThreadRepresentation(const ZYLDrwPlacement& iPlacement, int32_t iAnswer)
    : _placement(iPlacement), _answer(iAnswer) {}

int32_t ZYLDrwThreadRepresentation::SetThread(ZYLBody* iSkin, ZYLFace* iFace, ZYLGeoFactory* iFactory) {
  // Refusing before anything is stored keeps the skin, face and factory of an earlier call. A null
  // factory is accepted. Past this point the three are kept even when the answer is negative: with
  // -2 they are stored and -2 is returned.
  if (!iSkin || !iFace) return Refused;
  _skin = iSkin, _face = iFace, _factory = iFactory;
  return _answer;
}

HRESULT ZYLDrwRepGenerator::CreateRepresentation(const ZYLDrwPlacement& iPlacement, ZYLBaseUnknown** oRepresentation) {
  if (!oRepresentation) return E_INVALIDARG;
  *oRepresentation = new ZYLDrwThreadRepresentation(iPlacement, _answer);
  // A call refused for a null output pointer is not counted.
  ++_made;
  return S_OK;
}

#include "ZYLIVisu.h"

#include "ZYLMetaClass.h"

ZYLDefineInterface(ZYLI3DGeoVisu, {0x3b7d2e57, 0x1a64, 0x4c0e, {0x8f, 0x21, 0x6d, 0x40, 0x9a, 0x12, 0x55, 0x07}});
ZYLDefineInterface(ZYLIFaceForceColor,
                   {0x3b7d2e58, 0x1a64, 0x4c0e, {0x8f, 0x21, 0x6d, 0x40, 0x9a, 0x12, 0x55, 0x08}});

ZYLImplementClass(ZYLExtIVisu, ZYLBaseUnknown, ZYLDataExtension, "ZYLNull", "VisualReps");
ZYLBindInterface(ZYLI3DGeoVisu, ZYLExtIVisu);

ZYLExtIVisu::ZYLExtIVisu() = default;
ZYLExtIVisu::~ZYLExtIVisu() = default;

ZYLRep* ZYLExtIVisu::BuildRep() { return nullptr; }

ZYLRep* ZYLExtIVisu::GetRep() {
  if (!_rep) {
    _rep = ZYLHandler<ZYLRep>(BuildRep(), ZYLAdopt);
    ++_builds;
    if (_rep) _rep->SetOwner(GetImpl(0));
  }
  return _rep.Get();
}

HRESULT ZYLExtIVisu::ModifyRep() {
  _rep = NULL_var;
  return GetRep() ? S_OK : E_FAIL;
}

void ZYLExtIVisu::UnreferenceRep() { _rep = NULL_var; }

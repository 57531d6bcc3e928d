/*
 * Tells the property dialog which editors to offer, through a data extension declared on
 * "ASMPRODUCT" and extended to "Hole". It answers the same four names whatever the object, leaving
 * each editor to filter the selection.
 */
#include "ZYLCBDProperties.h"

#include "ZYLBoardPropertiesTrace.h"
#include "ZYLMetaClass.h"

// Interfaces are told apart by these identifiers, which differ in the last byte alone, so a new
// one needs a value not yet used.
ZYLDefineInterface(ZYLICBDRootProperties, {0x3f0a61d0, 0x52c4, 0x4e8b, {0x8d, 0x17, 0x2b, 0x64, 0x91, 0xa0, 0x30, 0x01}});
ZYLDefineInterface(ZYLIPropEditAreaFactory, {0x3f0a61d0, 0x52c4, 0x4e8b, {0x8d, 0x17, 0x2b, 0x64, 0x91, 0xa0, 0x30, 0x02}});
ZYLDefineInterface(ZYLIPropEditBoardFactory, {0x3f0a61d0, 0x52c4, 0x4e8b, {0x8d, 0x17, 0x2b, 0x64, 0x91, 0xa0, 0x30, 0x03}});
ZYLDefineInterface(ZYLIPropEditComponentFactory,
                   {0x3f0a61d0, 0x52c4, 0x4e8b, {0x8d, 0x17, 0x2b, 0x64, 0x91, 0xa0, 0x30, 0x04}});
ZYLDefineInterface(ZYLIPropEditHoleFactory, {0x3f0a61d0, 0x52c4, 0x4e8b, {0x8d, 0x17, 0x2b, 0x64, 0x91, 0xa0, 0x30, 0x05}});

// Has to stay above kAlsoHoles: statics of one source file are initialised in order, and that one
// uses the metaclass.
ZYLImplementClass(ZYLCBDProperties, ZYLExtensionAdapter, ZYLDataExtension, "ASMPRODUCT", "BoardExchangeBase");
// The metaclass is told of the holes right after it is built.
[[maybe_unused]] static const HRESULT kAlsoHoles = ZYLCBDProperties::MetaObject()->SetExtensionOf("Hole");
ZYLBindInterface(ZYLICBDRootProperties, ZYLCBDProperties);
ZYLBindInterface(ZYLIRootProperties, ZYLCBDProperties);

ZYLCBDProperties::ZYLCBDProperties() = default;
ZYLCBDProperties::~ZYLCBDProperties() = default;

ZYLListValZYLString ZYLCBDProperties::GetListOfEditors() {
  ZYLPropTrace(0, "ZYLCBDProperties::GetListOfEditors");
  ZYLListValZYLString names;
  // Each name must match the EditorName of a factory in GDPropEditors.cpp.
  for (const char* name : {"GDPropEditArea", "GDPropEditBoard", "GDPropEditComponent", "GDPropEditHole"})
    names.Append(name);
  return names;
}

void ZYLCBDProperties::EndEdition() {}

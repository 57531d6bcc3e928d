// The root properties of board objects: an extension of every product
// ("ASMPRODUCT") and of every hole ("Hole") that names the four board
// property editors, "GDPropEditArea", "GDPropEditBoard",
// "GDPropEditComponent" and "GDPropEditHole", in this order, whatever the
// object (each editor then picks out of the selection what it handles);
// EndEdition does nothing. No data.
#ifndef ZYLCBDProperties_h
#define ZYLCBDProperties_h

#include "ZYLExtensionAdapter.h"
#include "ZYLICBDRootProperties.h"

class ZYLCBDProperties : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLCBDProperties();
  ~ZYLCBDProperties() override;
  ZYLCBDProperties(const ZYLCBDProperties&) = delete;
  ZYLCBDProperties& operator=(const ZYLCBDProperties&) = delete;

  ZYLListValZYLString GetListOfEditors();
  void EndEdition();
};

#endif

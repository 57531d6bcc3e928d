// ZYLPartExportedVertex: a modeler vertex as an exchange vertex (its
// point) with its properties (the exported properties table, by rank).
#ifndef ZYLPartExportedVertex_h
#define ZYLPartExportedVertex_h

#include "ZYLExtensionAdapter.h"
#include "ZYLPartExportedProperty.h"
#include "ZYLTypes.h"

class ZYLPartExportedVertex : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLPartExportedVertex();
  // The point's coordinates; the outputs stay as they are for an object
  // that is no vertex. Always S_OK.
  HRESULT GetPoint(double oPoint[3]);
  ZYLPartDeclarePropertyAnswers;

 private:
  ZYLPartExportedProperty _property;
};

#endif

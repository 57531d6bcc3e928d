// ZYLPartExportedVolume: a modeler volume as an exchange volume: the
// shells that bound it, in domain order, and its properties.
#ifndef ZYLPartExportedVolume_h
#define ZYLPartExportedVolume_h

#include "ZYLExtensionAdapter.h"
#include "ZYLIExchangeTopology.h"
#include "ZYLPartExportedProperty.h"
#include "ZYLTypes.h"

class ZYLPartExportedVolume : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLPartExportedVolume();
  ZYLListValZYLIExchangeShell_var* EnumShells();
  ZYLPartDeclarePropertyAnswers;

 private:
  ZYLPartExportedProperty _property;
};

#endif

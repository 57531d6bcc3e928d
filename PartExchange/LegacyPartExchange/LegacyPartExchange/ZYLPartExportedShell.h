// ZYLPartExportedShell: a modeler shell as an exchange shell: its faces,
// each marked inverted when it runs reversed in the shell (the shell's
// enumeration sets each face's flag again), and its properties.
#ifndef ZYLPartExportedShell_h
#define ZYLPartExportedShell_h

#include "ZYLExtensionAdapter.h"
#include "ZYLIExchangeTopology.h"
#include "ZYLPartExportedProperty.h"
#include "ZYLTypes.h"

class ZYLPartExportedShell : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLPartExportedShell();
  ~ZYLPartExportedShell() override;
  ZYLListValZYLIExchangeFace_var* EnumFaces();
  ZYLPartDeclarePropertyAnswers;

 private:
  ZYLPartExportedProperty _property;
};

#endif

// ZYLPartExportedBody: a modeler body as an exchange surface body: its
// volumes, the shells lying directly in it, its faces that are not
// infinite (each marked inverted when only its negative side holds a
// shell), its edges, its vertices strictly inside the model box and its
// wires, each new list the caller's. Every element listed takes the body
// as its property support. The body is checked once per extension, at the
// first enumeration; a body whose check finds errors answers empty lists.
// Errors: a caught ZYLError is recorded ("PbInMethod") and raised again
// (the list made so far is freed).
#ifndef ZYLPartExportedBody_h
#define ZYLPartExportedBody_h

#include "ZYLExtensionAdapter.h"
#include "ZYLIExchangeTopology.h"
#include "ZYLTypes.h"

class ZYLBody;

class ZYLPartExportedBody : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLPartExportedBody();
  ~ZYLPartExportedBody() override;

  ZYLListValZYLIExchangeVolume_var* EnumVolumes();
  ZYLListValZYLIExchangeShell_var* EnumShells();
  ZYLListValZYLIExchangeFace_var* EnumFaces();
  ZYLListValZYLIExchangeEdge_var* EnumEdges();
  ZYLListValZYLIExchangeVertex_var* EnumVertices();
  ZYLListValZYLIExchangeCurve_var* EnumWires();

  int32_t GetCheckResult() const { return _check; }

 private:
  // The body when it can be read (checked once), else null.
  ZYLBody* Readable();
  template <class List, class Fill>
  List* Enumerate(const char* iOperation, Fill&& iFill);
  int32_t _check = -1;
};

#endif

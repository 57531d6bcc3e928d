// ZYLNKRNInterface: the exchange interface on modeler container files
// ".NKRN" (late type "NKRN"): as output, the container the previous
// generation's elements are rebuilt in; as input, the container whose
// objects are listed for export.
//
// Life: the constructor makes and installs its own part trace and
// allocates the exported-properties table; an initialisation loads the
// file (input) or creates the container, the engines and the dump prefix
// (output); Close writes the container (output only); Clean frees the
// engines, the element list and the table; the destructor cleans, closes
// the container, and deletes its trace (installing none when it is still
// the current one).
//
// Files: input reads name + ".NKRN" (or name + "." + extension); output
// writes name + ".NKRN". Close writes a file beside the target
// ("<name>.tmp<n>") and renames it over the target, so a failed write
// leaves the old file whole and raises the error (trace at level 3). An
// input's Close writes nothing and answers S_OK.
//
// Failures: a file that does not load gives E_FAIL and keeps no container;
// a container not created on output records
// "ZYLSolidShapingInterface.Msg.RootContainer" and gives E_FAIL; listing
// errors give a null list; the destructor traces and drops every error.
#ifndef ZYLNKRNInterface_h
#define ZYLNKRNInterface_h

#include "ZYLPartInterface.h"

class ZYLGeoFactoryKRN;
class ZYLTrace;

constexpr const char* ZYLNKRNExtension = ".NKRN";

class ZYLNKRNInterface : public ZYLPartInterface {
  ZYLDeclareClass;

 public:
  ZYLNKRNInterface();
  ~ZYLNKRNInterface() override;
  ZYLNKRNInterface(const ZYLNKRNInterface&) = delete;
  ZYLNKRNInterface& operator=(const ZYLNKRNInterface&) = delete;

  HRESULT InitializeAsInput(ZYLDocument* iDocument) override;
  HRESULT InitializeAsInput(ZYLUnicodeString iName, ZYLUnicodeString iSecond) override;
  HRESULT InitializeAsInput(ZYLUnicodeString iName) override;
  HRESULT InitializeAsOutput(ZYLUnicodeString iName) override;
  ZYLListValZYLBaseUnknown_var* GetListOfElements() override;
  HRESULT Close() override;
  HRESULT Clean() override;
  void CreateDatumFeature(ZYLBaseUnknown_var& iCreated, ZYLBaseUnknown_var& iElement) override;

  // 1 once initialised as output.
  int IsOutput() const { return _output ? 1 : 0; }

 private:
  HRESULT Load(const std::string& iPath);
  void CloseContainer();

  std::unique_ptr<ZYLTrace> _trace;
  ZYLGeoFactoryKRN* _root = nullptr;
  bool _output = false;
};

#endif

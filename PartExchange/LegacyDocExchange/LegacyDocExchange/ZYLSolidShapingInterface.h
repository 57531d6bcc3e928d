// ZYLSolidShapingInterface: the exchange interface on part documents
// (late type "ZYLPart"): as output, a new part document whose every
// imported object becomes a datum feature, named and coloured after the
// incoming element; as input, a part document whose geometric results are
// listed for export with a row of exported properties each.
//
// Life: the constructor makes and installs a part trace of its own and
// allocates the exported-properties table; the destructor cleans and
// deletes the trace it made, clearing the process-wide trace only when it
// is still that one (a trace installed by another interface is never
// deleted here). The document belongs to the session: never closed here.
//
// Colours: the exchange gives fractions in [0, 1]; each becomes a whole
// number 0..255 (times 255, truncated). A component outside [0, 1] (the
// no-colour answer 255.0 included) means no colour: the datum keeps its
// default colour for that form. A datum's colours and show state are kept
// with it (saved with the part). Listed, the faces and edges of a result
// show as their feature does.
//
// Input: the part's children are its bodies, then its datums and open
// bodies (ZYLIDescendants of the part feature). A body holding a shape
// feature transfers nothing; the listing reads the part and never changes
// it. Close makes the last body current, starts the frame's "Reframe"
// command under an application and saves when "SaveZYLPart" is set.
//
// Failures: "ZYLSolidShapingInterface.Msg.RootContainer" when the document
// has no part container or part; ".Msg.InterfDatumFeature" when the part
// answers no datum factory or management; ".Msg.DatumFeature" for an empty
// created object (no datum). Platform errors of the listing are reported
// ("ZYLPartExpElement.Msg.PbInMethod") and raised again.
#ifndef ZYLSolidShapingInterface_h
#define ZYLSolidShapingInterface_h

#include <memory>

#include "ZYLIDatumFactory.h"
#include "ZYLISpecObject.h"
#include "ZYLPartInterface.h"

class ZYLTrace;

constexpr const char* ZYLPartDocExtension = ".ZYLPart";

class ZYLSolidShapingInterface : public ZYLPartInterface {
  ZYLDeclareClass;

 public:
  ZYLSolidShapingInterface();
  ~ZYLSolidShapingInterface() override;
  ZYLSolidShapingInterface(const ZYLSolidShapingInterface&) = delete;
  ZYLSolidShapingInterface& operator=(const ZYLSolidShapingInterface&) = delete;

  HRESULT InitializeAsInput(ZYLDocument* iDocument) override;
  HRESULT InitializeAsInput(ZYLUnicodeString iName, ZYLUnicodeString iSecond) override;
  HRESULT InitializeAsInput(ZYLUnicodeString iName) override;
  HRESULT InitializeAsOutput(ZYLUnicodeString iName) override;
  ZYLListValZYLBaseUnknown_var* GetListOfElements() override;
  HRESULT Close() override;
  HRESULT Clean() override;
  void CreateDatumFeature(ZYLBaseUnknown_var& iCreated, ZYLBaseUnknown_var& iElement) override;
  int CreateDatumFeatureKZNGX(ZYLBaseUnknown_var& iCreated, ZYLBaseUnknown_var& iElement) override;

  // The part feature (empty before an initialisation).
  const ZYLISpecObject_var& GetPart() const { return _part; }

 private:
  HRESULT LoadByName(const std::string& iPath);
  HRESULT TakePart(ZYLDocument* iDocument, bool iOutput);
  void SearchElementProperties(ZYLBaseUnknown_var& iElement, ZYLBaseUnknown_var& iGeometry);
  void SearchSolidProperties(ZYLBaseUnknown_var& iBody, ZYLBaseUnknown_var& iSolid);

  std::unique_ptr<ZYLTrace> _trace;
  ZYLIDatumFactory_var _datumFactory;
  ZYLIPrtManagement_var _partManagement;
  ZYLISpecObject_var _part;
};

// The whole number 0..255 of an exchange colour fraction; -1 (no colour)
// for a component outside [0, 1].
int ZYLSolidShapingColorByte(double iFraction);

#endif

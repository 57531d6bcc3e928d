// The part's feature container ("ZYLPrtCont"): a feature container that
// answers ZYLIPrtContainer; its part feature answers ZYLIPrtPart and its
// tool features (bodies) ZYLIMechanicalTool.
//
// Two ways to have one. Standalone, Create makes it (one reference for the
// caller) with its mechanical startups and part features, and it owns its
// geometric container (a factory of its own) and its B-rep and scope
// containers (report histories). In a part document (ZYLPartDocument.h) it
// is the data extension of the document's root container (late type
// "ZYLPrtCont", a kind of feature container): the document makes its
// startups and part features once (InitNew); read back, it finds them by
// name. There its geometry and reports are those of the document's
// geometric container (an applicative container, ZYLPrtGeoCont), which
// writes them in its own stream.
//
// The mechanical startups (ZYLMfMakeStartUps): MfShapeFeature, with
// MfFormFeature and MfContextualFeature below it, MaResultOUT (the type of
// the shape features' result features), MfInternalFeature,
// MfPropagation, MfBrep and MfTool; then "MechanicalPart" (the part
// feature "Part1"), "PartDefaults" (its default-value holder) and
// "PartBody" (its main tool, of type MfTool). The holder and the main tool
// are the instances of the last two startups (named as their types), made
// with the part; the startups stay pure startups. The main tool's features
// are its "MfToolFeatures" list, written with the container.
// Read back (ZYLIFeatContRead), a part written when the two startups
// served as holder and main tool has their data moved to the instances:
// their own values, the features numbered in the main tool, the features
// they are father of and the entries of other features' values that held
// them; saved again, it is written as a new part is. The part's
// current feature is not written: a part read back has none. The part
// feature answers ZYLIDescendants: its children are its bodies (the tools
// whose mechanical father it is, in the container's order) followed by its
// descendants list (datums, open bodies ...).
// The container answers ZYLIMfBRepFactory: B-rep features of its cells,
// and ZYLIMfBrepContainer: the B-rep graph of its features' labelled
// cells (ZYLIMfBrepContainer.h).
// The part feature answers ZYLIParmPublisher (Parameters): the parameters
// published for its editors.
// Lifetime: counted as any feature container (Release).
#ifndef ZYLPrtCont_h
#define ZYLPrtCont_h

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "ZYLFeatContainer.h"
#include "ZYLIMfBrepContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLISpecObject.h"
#include "ZYLMfPropagation.h"

class ZYLCell;
class ZYLGeoFactoryKRN;

constexpr int ZYLPrtContRelease = 5;
constexpr int ZYLPrtContLevel = 14;

// The late type of the part's feature container in a document.
extern const char* const ZYLPrtContType;

// Makes the mechanical startups in the container when they are missing.
void ZYLMfMakeStartUps(ZYLFeatContainer* iContainer);
// A new body of the part (a tool feature of type MfTool, null without that
// startup); its features are appended through its ZYLIMechanicalTool. A
// body's implementation values are its last shape feature's, and it
// answers ZYLIShapeFeatureProperties for its polarity ("Add" unless set,
// kept in its "MfPolarity" value).
ZYLSpecObject* ZYLMfCreateTool(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iName);
// The body's result feature: its "MaResultOUT" component (declared and
// made when missing), whose "ZYLBody" values are the body's result; null
// for a feature that is no body.
ZYLSpecObject* ZYLMfToolResultOUT(ZYLSpecObject* iTool);
// The same result feature when the body already has one; null otherwise
// (nothing declared or made: the body is left as it is).
ZYLSpecObject* ZYLMfToolResultIfAny(ZYLSpecObject* iTool);
// The body's last shape feature (null for a body holding none, or for a
// feature that is no body).
ZYLSpecObject* ZYLMfToolShapeFeature(ZYLSpecObject* iTool);
// The type of the open bodies (a tool of wireframe and surface features,
// not of shape features) and a new one of the part, added to its children;
// null without a part. An open body answers ZYLIWFSTool and
// ZYLIDescendants (its features: its descendants list, written with the
// container).
extern const char* const ZYLMfWFSToolType;
ZYLSpecObject* ZYLMfCreateWFSTool(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iName);

// A part's geometric container and its B-rep and scope containers: held
// together, shared by the part and the document's geometric container.
// Written and read as the geometric container's stream (ZYLPartDocument.h):
// Read takes a whole stream in place of what it holds (an empty one leaves
// it as it is), or answers E_FAIL and leaves it as it was.
struct ZYLPrtGeometry {
  ZYLPrtGeometry();
  ~ZYLPrtGeometry();
  HRESULT Write(std::vector<uint8_t>& oBytes) const;
  HRESULT Read(const uint8_t* iData, size_t iSize);
  std::shared_ptr<ZYLGeoFactoryKRN> factory;
  std::unique_ptr<ZYLMfReportHistory> brep, scope;
  // The reports of the part's features that are out of it (removed, their
  // creation undone), taken out of the histories so that the current body
  // and a later feature of the same name no longer read them; given back
  // in their places when the feature comes back (undo, redo). Dropped when
  // the geometry is read again.
  struct Taken;
  std::vector<std::unique_ptr<Taken>> taken;
  void DropTaken();
};

class ZYLPathElement;
class ZYLPrtCont : public ZYLFeatContainer {
  ZYLDeclareClass;

 public:
  static ZYLPrtCont* Create();
  ~ZYLPrtCont() override;

  // Makes the startups and part features of a new part.
  void InitNew();

  // ZYLIPrtContainer.
  ZYLSpecObject* GetPart();
  ZYLIPrtPart_var GetPrtPart();
  ZYLGeoFactory* GetGeometricContainer();
  std::shared_ptr<ZYLGeoFactory> ShareGeometricContainer();
  ZYLMfReportHistory* GetBRepContainer() { return Geometry().brep.get(); }
  ZYLMfReportHistory* GetScopeContainer() { return Geometry().scope.get(); }
  // ZYLIMfBrepContainer: the labelled cells of the part's features.
  ZYLMfBRepGraph* GetBRepGraph() { return &_graph; }
  // ZYLIMfBRepFactory (ZYLMfBRep.h).
  ZYLISpecObject_var CreateBRepFeature(ZYLCell* iCell, int iBodyMode);
  ZYLISpecObject_var CreateBRepFeature(const ZYLUnicodeString& iPrintable, int iBodyMode);
  ZYLISpecObject_var CreateBRepFeature(ZYLCell* iCell, const ZYLISpecObject_var& iRelativeTo, int iBodyMode);
  // ZYLIDatumFactory (ZYLIDatumFactory.h).
  ZYLISpecObject_var CreateDatum(ZYLListValZYLBaseUnknown_var* iGeometry);
  ZYLISpecObject_var CreateDatum(ZYLListValZYLBaseUnknown_var* iGeometry, const ZYLUnicodeString& iName);
  ZYLISpecObject_var CreateDatumFromPaths(ZYLPathElement* iContext, ZYLPathElement* iElement);
  // The part document's release numbers (ZYLIPartDoc).
  static void GetReleaseNumbers(int& oRelease, int& oLevel) {
    oRelease = ZYLPrtContRelease, oLevel = ZYLPrtContLevel;
  }

  // The part's default-value holder and main tool feature: the first
  // instances of the "PartDefaults" and "PartBody" startups, never the
  // startups themselves (null when missing).
  ZYLSpecObject* GetDefaultValueHolder() const;
  ZYLSpecObject* GetMainToolFeature() const;
  // ZYLIFeatContRead: once the container was read back, the data that an
  // older part kept on those two startups goes to their instances (a
  // feature error met midway is displayed; the rest stays as read).
  void ContentRead();
  // A feature out of the part takes its reports with it; back, it gives
  // them back (see ZYLPrtGeometry::taken).
  void InstanceLeft(ZYLSpecObject* iFeature) override;
  void InstanceBack(ZYLSpecObject* iFeature) override;
  // The registry of the part's propagation factories (in memory).
  ZYLMfPropagFactManager& GetPropagFactManager() { return _propagations; }

 private:
  ZYLPrtCont();
  // The geometry: the document's geometric container's when there is one.
  ZYLPrtGeometry& Geometry();
  std::shared_ptr<ZYLPrtGeometry> _geometry;
  int _geometryLinked = 0;
  ZYLMfPropagFactManager _propagations;
  ZYLMfBRepGraph _graph{this};
};

#endif

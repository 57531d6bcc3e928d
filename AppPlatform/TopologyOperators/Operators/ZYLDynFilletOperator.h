// Fillets and chamfers of a solid's edges, run through Open CASCADE.
//
// Ribbons say what to round: ZYLDynEdgeFilletRibbon (edges, radii,
// propagation type, edges to keep, edge crossing), ZYLDynFaceFaceFilletRibbon
// (two face lists that meet along edges, radii, edge crossing, edges),
// ZYLDynRemoveFaceFilletRibbon (two face lists and the faces to round
// away), ZYLDynChamferRibbon (edges, reference faces, type 0 two lengths
// or 2 length and angle in degrees, the two values, propagation type).
// A radius (ZYLDynFilletRadius) is constant without cell; on a vertex it
// holds there, on an edge at the ratio given (0 its start, 1 its end);
// several radii on a chain vary along each edge, linearly when the ribbon
// says so (SetVariation 1), else along a cubic law. Segmentation,
// relimitation and max options, kept edges, crossing and the preview
// switch are recorded only; the operator records its set-up calls by name
// (GetSetUpCalls: "Append", "SetPreviewMode"). Ribbons and radii belong to the caller; the
// operator only points at them.
//
// Propagation: the chain of each edge carries on across tangent edges
// (type 1); type 0 (minimal) with a tangent edge continuing the chain
// raises ZYLTopOpIntError "NotSupported".
// Face-face ribbons whose faces share edges round those edges; two planes
// that share none get the ball rolling on both on the matter's side (the
// corner cut away when the second plane stands behind the first, filled
// when it stands in front) over the length both span. A remove-face
// ribbon of two parallel planes with the matter between them and a
// removed plane across them gets the full round: half a cylinder of half
// their distance, tangent to the three, over the length all three span.
// Other face-face and remove-face ribbons raise "NotSupported". Rounds of
// this road run after the edge rounds, one after the other; their faces
// come from the tools and are not in the journal.
// Journal: a fillet or chamfer face 21 from its edge, faces and edges cut
// 23 to their images, untouched cells 27, rounded edges 26.
// Failures: no ribbon, an edge or face not of the body, a radius or length
// not above 0 or an angle outside (0, 90) degrees: ZYLTopOpInError
// "InvalidInput"; a round Open CASCADE cannot make (a radius too large):
// ZYLTopOpIntError "Failed". Nothing is left in the factory after a
// failure; the input is only read.
#ifndef ZYLDynFilletOperator_h
#define ZYLDynFilletOperator_h

#include <vector>

#include "ZYLBody.h"
#include "ZYLLists.h"
#include "ZYLTopOperator.h"
#include "ZYLTopSetUpRecord.h"

class ZYLCell;
class ZYLEdge;
class ZYLFace;

class ZYLDynFilletRadius {
 public:
  // ratio: the place on an edge cell (0 to 1); tangent: a slope imposed
  // there (recorded). Both pointers are read at once and not kept.
  ZYLDynFilletRadius(double iValue, ZYLCell* iCell = nullptr, double* iRatio = nullptr, double* iTangent = nullptr);
  double GetValue() const { return _value; }
  ZYLCell* GetCell() const { return _cell; }
  bool HasRatio() const { return _hasRatio; }
  double GetRatio() const { return _ratio; }
  bool HasTangent() const { return _hasTangent; }
  double GetTangent() const { return _tangent; }

 private:
  double _value;
  ZYLCell* _cell;
  bool _hasRatio = false;
  double _ratio = 0;
  bool _hasTangent = false;
  double _tangent = 0;
};
ZYLDeclareListPtr(ZYLDynFilletRadius);
ZYLDeclareListPtr(ZYLEdge);
ZYLDeclareListPtr(ZYLFace);

// Options every ribbon records.
class ZYLDynFilletRibbon {
 public:
  virtual ~ZYLDynFilletRibbon();
  void SetSegmentationMode(int iMode) { _segmentation = iMode; }
  void SetRelimitationMode(int iMode) { _relimitation = iMode; }
  void SetMaxOption(int iOption) { _maxOption = iOption; }
  // 0 cubic (the default), 1 linear.
  void SetVariation(int iVariation) { _variation = iVariation; }
  int GetSegmentationMode() const { return _segmentation; }
  int GetRelimitationMode() const { return _relimitation; }
  int GetMaxOption() const { return _maxOption; }
  int GetVariation() const { return _variation; }

 private:
  int _segmentation = -1;
  int _relimitation = -1;
  int _maxOption = -1;
  int _variation = 0;
};

class ZYLDynEdgeFilletRibbon : public ZYLDynFilletRibbon {
 public:
  ZYLDynEdgeFilletRibbon(const ZYLListPtrZYLEdge& iEdges, const ZYLListPtrZYLDynFilletRadius& iRadii,
                         ZYLBody::ZYLPropagationTypePr3 iPropagation, const ZYLListPtrZYLEdge& iKeptEdges,
                         int iCrossing);
  const ZYLListPtrZYLEdge& GetEdges() const { return _edges; }
  const ZYLListPtrZYLDynFilletRadius& GetRadii() const { return _radii; }
  int GetPropagation() const { return _propagation; }
  const ZYLListPtrZYLEdge& GetKeptEdges() const { return _kept; }
  int GetCrossing() const { return _crossing; }

 private:
  ZYLListPtrZYLEdge _edges;
  ZYLListPtrZYLDynFilletRadius _radii;
  int _propagation;
  ZYLListPtrZYLEdge _kept;
  int _crossing;
};

class ZYLDynFaceFaceFilletRibbon : public ZYLDynFilletRibbon {
 public:
  ZYLDynFaceFaceFilletRibbon(const ZYLListPtrZYLFace& iFirst, const ZYLListPtrZYLFace& iSecond,
                             const ZYLListPtrZYLDynFilletRadius& iRadii, int iCrossing, const ZYLListPtrZYLEdge& iEdges);
  const ZYLListPtrZYLFace& GetFirstFaces() const { return _first; }
  const ZYLListPtrZYLFace& GetSecondFaces() const { return _second; }
  const ZYLListPtrZYLDynFilletRadius& GetRadii() const { return _radii; }
  int GetCrossing() const { return _crossing; }
  const ZYLListPtrZYLEdge& GetEdges() const { return _edges; }

 private:
  ZYLListPtrZYLFace _first;
  ZYLListPtrZYLFace _second;
  ZYLListPtrZYLDynFilletRadius _radii;
  int _crossing;
  ZYLListPtrZYLEdge _edges;
};

class ZYLDynRemoveFaceFilletRibbon : public ZYLDynFilletRibbon {
 public:
  ZYLDynRemoveFaceFilletRibbon(const ZYLListPtrZYLFace& iFirst, const ZYLListPtrZYLFace& iSecond,
                               const ZYLListPtrZYLFace& iRemoved);
  const ZYLListPtrZYLFace& GetFirstFaces() const { return _first; }
  const ZYLListPtrZYLFace& GetSecondFaces() const { return _second; }
  const ZYLListPtrZYLFace& GetRemovedFaces() const { return _removed; }

 private:
  ZYLListPtrZYLFace _first;
  ZYLListPtrZYLFace _second;
  ZYLListPtrZYLFace _removed;
};

enum ZYLDynChamferType : int { ZYLDynTypeChamfer = 0, ZYLDynTypeChamferLengthAngle = 2 };

class ZYLDynChamferRibbon : public ZYLDynFilletRibbon {
 public:
  ZYLDynChamferRibbon(const ZYLListPtrZYLEdge& iEdges, const ZYLListPtrZYLFace& iReferenceFaces, int iType,
                      double iValue1, double iValue2, ZYLBody::ZYLPropagationTypePr3 iPropagation);
  const ZYLListPtrZYLEdge& GetEdges() const { return _edges; }
  const ZYLListPtrZYLFace& GetReferenceFaces() const { return _references; }
  int GetType() const { return _type; }
  double GetValue1() const { return _value1; }
  double GetValue2() const { return _value2; }
  int GetPropagation() const { return _propagation; }

 private:
  ZYLListPtrZYLEdge _edges;
  ZYLListPtrZYLFace _references;
  int _type;
  double _value1;
  double _value2;
  int _propagation;
};
ZYLDeclareListPtr(ZYLDynChamferRibbon);

class ZYLDynFillet : public ZYLTopOperator, public ZYLTopSetUpRecord {
 public:
  ZYLDynFillet(ZYLGeoFactory* iFactory, ZYLBody* iBody, ZYLKRNJournalList* iJournal);
  void Append(ZYLDynEdgeFilletRibbon* iRibbon);
  void Append(ZYLDynFaceFaceFilletRibbon* iRibbon);
  void Append(ZYLDynRemoveFaceFilletRibbon* iRibbon);
  void SetPreviewMode() {
    Record("SetPreviewMode");
    _preview = true;
  }
  bool IsPreview() const { return _preview; }
  int Run() override;

 private:
  ZYLBody* _body;
  std::vector<ZYLDynEdgeFilletRibbon*> _edgeRibbons;
  std::vector<ZYLDynFaceFaceFilletRibbon*> _faceRibbons;
  std::vector<ZYLDynRemoveFaceFilletRibbon*> _removeRibbons;
  bool _preview = false;
};

class ZYLDynChamfer : public ZYLTopOperator, public ZYLTopSetUpRecord {
 public:
  ZYLDynChamfer(ZYLGeoFactory* iFactory, ZYLBody* iBody, ZYLKRNJournalList* iJournal);
  void Append(ZYLDynChamferRibbon* iRibbon);
  void SetPreviewMode() {
    Record("SetPreviewMode");
    _preview = true;
  }
  bool IsPreview() const { return _preview; }
  int Run() override;

 private:
  ZYLBody* _body;
  std::vector<ZYLDynChamferRibbon*> _ribbons;
  bool _preview = false;
};

ZYLDynFillet* ZYLDynCreateFillet(ZYLGeoFactory* iFactory, ZYLBody* iBody, ZYLKRNJournalList* iJournal = nullptr);
ZYLDynChamfer* ZYLDynCreateChamfer(ZYLGeoFactory* iFactory, ZYLBody* iBody, ZYLKRNJournalList* iJournal = nullptr);

#endif

// The extrusion operators' base: a profile swept into a solid tool, with
// the set-up the part features give, the tool's combination with a body,
// and the tool's extent along its axis.
//
// Set-up (each call is recorded, in order, by its name: GetSetUpCalls):
//   SetOldShapeRequested (flag)  recorded only;
//   SetLimitingBody (body)       the body the up-to limits meet and the
//                                combination's other operand;
//   SetWireProfile ()            the profile body holds wires;
//   SetMatterSide (flag)         the side of an open wire the tool takes
//                                (ZYLTopPrism.h);
//   SetBothMode (flag)           Run also combines the tool with the body;
//   SetBooleanType (type)        1 union, 2 intersection, 3 the body minus
//                                the tool;
//   SetLimit (...)               one limit (index 0 the second, 1 the first),
//                                by code: 0 a length (the offset), 1 up to a
//                                plane (the limiting geometry), 2 up to the
//                                first face of the limiting body met beyond
//                                the profile, 3 up to the last, 4 through the
//                                first piece of material; up to a plane or a
//                                face, the offset moves it along its normal
//                                (beyond it in the extrusion's sense, so
//                                offset / |cos| along the ray). Code 2
//                                meeting nothing: a removal
//                                (type 3) keeps the drawn limit, any other
//                                type raises ZYLTopOpInError.
// Results: GetResult the tool; GetBooleanResult its combination with the
// limiting body by the topology library's booleans (in both mode with a
// limiting body; an open wire's addition keeps the prism's tool within the
// body's outline or leaves out its pieces outside the body that touch no
// wire, ZYLTopPrism.h), null otherwise; outside both mode, an open wire's
// tool added to a limiting body whose plane cuts it is itself only its
// pieces inside the body and beside the wire;
// GetBooleanJournal hands the combination's journal over to the caller
// (null after). GetExtentAlongAxis answers the tool's extent along the axis
// from its origin.
//
// Journal (the operator's journal): each side face is created (21) from
// its profile edge with information number 1; the end faces from the
// profile face (none for a wire) with the reserved numbers
// ZYLTopExtrudeStartNumber (the bottom, or start of a revolution) and
// ZYLTopExtrudeEndNumber (the top, or end); edges and vertices from the
// profile cells they come from, without number.
//
// Lifetime: the tool and the combination belong to the factory (removing
// them removes all the run made); the operator belongs to its caller.
// Failures: a run that fails leaves the factory as it was and no result; a
// combination the topology library's booleans give nothing for raises
// ZYLTopOpIntError "Failed".
#ifndef ZYLTopExtrude_h
#define ZYLTopExtrude_h

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ZYLLists.h"
#include "ZYLMathVector.h"
#include "ZYLTopExtrudeNumbers.h"
#include "ZYLTopOperator.h"

class ZYLCell;
class ZYLGeometry;
class ZYLSurface;
class ZYLTopBrepBuilder;
ZYLDeclareListPtr(ZYLGeometry);

class ZYLTopExtrude : public ZYLTopOperator {
 public:
  struct Limit {
    int code = 0;
    double offset = 0;
    ZYLGeometry* geometry = nullptr;
    ZYLListPtrZYLGeometry cells;
    ZYLBody* body = nullptr;
    int propagation = 0;
    int hasOffset = 0;
    bool set = false;  // given by SetLimit
  };

  ~ZYLTopExtrude() override;

  void SetOldShapeRequested(int iFlag);
  void SetLimitingBody(ZYLBody* iBody);
  void SetWireProfile();
  void SetMatterSide(int iSide);
  void SetBothMode(int iMode);
  void SetBooleanType(int iType);

  int Run() override;
  ZYLBody* GetBooleanResult() const { return _booleanResult; }
  ZYLKRNJournalList* GetBooleanJournal();
  void GetExtentAlongAxis(double& oMin, double& oMax) const;

  const std::vector<std::string>& GetSetUpCalls() const { return _calls; }
  const Limit& GetLimit(int iIndex) const { return _limits[iIndex ? 1 : 0]; }
  int GetOldShapeRequested() const { return _oldShape; }
  int GetMatterSide() const { return _matterSide; }
  int GetBothMode() const { return _bothMode; }
  int GetBooleanType() const { return _booleanType; }
  int IsWireProfile() const { return _wireProfile; }

 protected:
  ZYLTopExtrude(ZYLGeoFactory* iFactory, ZYLBody* iProfile, ZYLKRNJournalList* iJournal, const char* iName);
  void Record(const char* iCall) { _calls.emplace_back(iCall); }
  void StoreLimit(int iIndex, const Limit& iLimit);
  // Describes the tool in the builder, noting what each face, edge and
  // vertex comes from (Note: its index, the input cell or null, the
  // information number or 0).
  virtual void Describe(ZYLTopBrepBuilder& oBuilder) = 0;
  enum class Made : int { Face, Edge, Vertex };
  void Note(Made iKind, int iIndex, ZYLCell* iFrom, int iNumber = 0) { _made.push_back({iKind, iIndex, iFrom, iNumber}); }
  // Called once the tool is built and its cells reported in ioReport: the
  // tool the run keeps, iTool itself or a body made from it in the same
  // factory (its maker removes iTool and carries ioReport over, Carry).
  virtual ZYLBody* Bound(ZYLBody* iTool, ZYLKRNJournalList& /*ioReport*/) { return iTool; }
  // Carries the report over a step that made iNew from the cells it
  // names: each creation goes to the cells of iNew the step's journal
  // sends its cell to (FindLasts); the cells of iNew no creation reaches
  // are reported created: faces from iFrom with number iNumber (0: none),
  // edges and vertices from nothing.
  static void Carry(ZYLKRNJournalList& ioReport, const ZYLKRNJournalList& iStep, ZYLBody* iNew,
                    const ZYLListPtrZYLGeometry& iFrom, int iNumber);
  // Both mode: a subclass's own combination of the tool with the limiting
  // body, which it hands over through SetCombination; false leaves the
  // combination to the booleans (Combine). Called after the tool is kept.
  virtual bool CombineOwn(ZYLBody* /*iTool*/) { return false; }
  void SetCombination(ZYLBody* iResult, std::unique_ptr<ZYLKRNJournalList> iJournal);
  // The axis GetExtentAlongAxis measures along.
  virtual ZYLMathPoint AxisOrigin() const = 0;
  virtual ZYLMathVector AxisDirection() const = 0;

  // The distance along iAlong (unit) from iFrom, a point of the profile,
  // at which the limit puts the end; iDrawn for code 0 (and for code 2
  // meeting nothing in a removal). Up to the limiting body, the ray from
  // iFrom meets its faces. oMet: the surface of the limit or of the face
  // met (null for a drawn length).
  double LimitDistance(const Limit& iLimit, const ZYLMathPoint& iFrom, const ZYLMathVector& iAlong, double iDrawn,
                       ZYLSurface** oMet = nullptr) const;

  // Points beside an open profile wire, noted by Describe: a union in both
  // mode adds, of the tool's pieces outside the limiting body, only those
  // holding one of them.
  void ClearBesideWire() { _besideWire.clear(); }
  void AddBesideWire(const ZYLMathPoint& iPoint) { _besideWire.push_back(iPoint); }

  const char* Name() const { return _name; }
  ZYLBody* Profile() const { return _profile; }
  ZYLBody* LimitingBody() const { return _limitingBody; }
  Limit _limits[2];

 private:
  void Combine(ZYLBody* iTool);
  // Combine for an open wire's tool added to the body: the tool's pieces
  // outside the body that hold no point beside the wire are left out.
  void CombineBesideWire(ZYLBody* iTool);
  // The cut of the tool by the body, less the tool's pieces outside the
  // body that hold no point beside the wire and, for the tool alone, less
  // the body's own pieces: a new body, journalled in iJournal.
  ZYLBody* CutBesideWire(ZYLBody* iTool, bool iToolOnly, ZYLKRNJournalList* iJournal);
  std::vector<ZYLMathPoint> _besideWire;
  void ReportCells(const ZYLTopBrepBuilder& iBuilder, ZYLKRNJournalList* iJournal) const;

  struct Origin {
    Made kind;
    int index;
    ZYLCell* from;
    int number;
  };
  std::vector<Origin> _made;

  const char* _name;
  ZYLBody* _profile;
  ZYLBody* _limitingBody = nullptr;
  ZYLBody* _booleanResult = nullptr;
  std::unique_ptr<ZYLKRNJournalList> _booleanJournal;
  std::vector<std::string> _calls;
  int _oldShape = 0, _matterSide = 1, _bothMode = 0, _booleanType = 1, _wireProfile = 0;
};

#endif

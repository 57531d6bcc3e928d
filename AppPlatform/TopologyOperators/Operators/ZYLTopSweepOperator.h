// The sweep operator: a planar face profile (holes kept) swept along a
// center curve (a wire body), run through Open CASCADE.
//
// Made by ZYLTopCreateSweep (factory, center curve, reference body, a
// body kept for the callers' order (unused), profile, journal). The
// profile's frame along the curve: the pulling direction as binormal when
// given (SetPullingDirection), else the reference body's faces (where the
// curve lies) give the normal, else the curve's corrected Frenet frame.
//
// Set-up (each call recorded by name, in order: GetSetUpCalls):
// SetOldShapeRequested (flag) recorded; SetPullingDirection (direction);
// SetLimitingBody (body) the combination's other operand; SetWireProfile
// () the profile holds wires (refused at the run, "NotSupported");
// CheckInput (errors) answers 0, or 1 and an array of the first input
// error found (ZYLTopOpInError "InvalidInput"; the array is the
// operator's until the next check, the error the caller's: raised or
// flushed); SetBothMode (flag) Run also combines the tool with
// the body; SetBooleanType (type) 1 union, 2 intersection, 3 the body
// minus the tool; SetLimit (index, code, flag, offset, geometry, body,
// propagation, has offset): index 0 the curve's start, 1 its end, by code
// as the prism's limits (ZYLTopExtrude.h): 0 the curve's end as drawn, 1
// up to the surface (a surface or a face's, extended) moved by the offset,
// 2 up to the first face of the limiting body (the limit's body, else the
// one set) met beyond the profile, 3 the last, 4 through the first piece
// of material. The curve is carried on past its end along its tangent to
// reach a limit, or cut where it meets it, at the place where the curve
// through the profile's centre crosses the face; the tool ends normal to
// the curve there, unless the surface there is a plane not normal to the
// curve: the tool then goes on past that plane (moved along its normal by
// the offset) and is cut by it (Open CASCADE's cut by the half-space past
// it), its end face on the plane; or unless, for a profile of one face,
// the limit is a curved surface (code 1, moved by the offset), a curved
// next or last face (codes 2, 3; with an offset, its surface moved), or a
// curved face through the first piece (code 4, no offset): the tool then
// goes on past it and, as a prism's end (ZYLTopExtrude.h), loses what lies
// beyond the surface (the solid a cylinder, cone, sphere or torus bounds,
// or the box less it; another surface's half-space) or keeps the limiting
// body's pieces by the code: up to the next face the piece before it, up
// to the last all but the pieces past the body, through the first piece
// the piece before it and the body's piece the curve leaves there; its end
// face on the surface; where Open CASCADE cannot, the end is normal to the
// curve as above. Code 2
// meeting nothing: a removal (type 3) keeps the drawn end, another type
// raises ZYLTopOpInError.
// Results: GetResult the tool; GetBooleanResult its combination with the
// limiting body by the topology library's booleans (both mode or a
// limiting body given), else null; GetBooleanJournal hands its journal
// over to the caller (null after).
// Journal: side faces 21 from their profile edge with number 1, the end
// faces from the profile face with ZYLTopExtrudeStartNumber and
// ZYLTopExtrudeEndNumber, edges 21 from the profile vertices they come
// from.
// Failures: no profile or center curve, a profile without face, a center
// curve without wire, a limit code outside 0 to 4, an up-to limit without
// limiting body or surface, a surface the curve does not meet, limits
// whose ends meet: ZYLTopOpInError "InvalidInput"; a sweep Open
// CASCADE cannot make: ZYLTopOpIntError "Failed"; nothing is left in the
// factory after a failure.
#ifndef ZYLTopSweepOperator_h
#define ZYLTopSweepOperator_h

#include <memory>
#include <string>
#include <vector>

#include "ZYLMathVector.h"
#include "ZYLTopOperator.h"
#include "ZYLTopSetUpRecord.h"

class ZYLError;
class ZYLGeometry;
class ZYLOccShapeConverter;
class TopoDS_Shape;
class TopoDS_Wire;

class ZYLTopSweep : public ZYLTopOperator, public ZYLTopSetUpRecord {
 public:
  struct Limit {
    int code = 0;
    int flag = 0;
    double offset = 0;
    ZYLGeometry* geometry = nullptr;
    ZYLBody* body = nullptr;
    int propagation = 0;
    int hasOffset = 0;
  };

  ZYLTopSweep(ZYLGeoFactory* iFactory, ZYLBody* iCenterCurve, ZYLBody* iReference, ZYLBody* iOther, ZYLBody* iProfile,
              ZYLKRNJournalList* iJournal);
  ~ZYLTopSweep() override;

  void SetOldShapeRequested(int iFlag);
  void SetPullingDirection(const ZYLMathVector& iDirection);
  void SetLimitingBody(ZYLBody* iBody);
  void SetWireProfile();
  int CheckInput(ZYLError**& oErrors);
  void SetBothMode(int iMode);
  void SetBooleanType(int iType);
  void SetLimit(int iIndex, int iCode, int iFlag, double iOffset, ZYLGeometry* iGeometry, ZYLBody* iBody,
                int iPropagation, int iHasOffset);
  int Run() override;

  ZYLBody* GetBooleanResult() const { return _booleanResult; }
  ZYLKRNJournalList* GetBooleanJournal();
  const Limit& GetLimit(int iIndex) const { return _limits[iIndex ? 1 : 0]; }

 private:
  // The center curve run over the limits' span. An end on a plane (the
  // limit's, or a planar face met) not normal to the curve there goes on
  // past it: oCuts receives the plane, which then cuts the tool. With
  // iCurved, an end up to a curved surface or face goes on past it too:
  // oCuts receives the surface's side (moved by the offset) or the
  // limiting body and the code that chooses the tool's pieces kept.
  TopoDS_Wire Relimited(ZYLOccShapeConverter& ioConverter, const TopoDS_Wire& iSpine, const TopoDS_Shape& iProfile,
                        std::vector<struct ZYLTopSweepCut>& oCuts, bool iCurved) const;
  // One run through Open CASCADE, the curved ends followed or flat.
  ZYLBody* Sweep(bool iCurved);

  ZYLBody* _centerCurve;
  ZYLBody* _reference;
  ZYLBody* _profile;
  ZYLBody* _limitingBody = nullptr;
  bool _hasDirection = false;
  ZYLMathVector _direction;
  bool _wireProfile = false;
  int _bothMode = 0;
  int _booleanType = 1;
  Limit _limits[2];
  std::vector<ZYLError*> _errors;
  ZYLBody* _booleanResult = nullptr;
  std::unique_ptr<ZYLKRNJournalList> _booleanJournal;
};

ZYLTopSweep* ZYLTopCreateSweep(ZYLGeoFactory* iFactory, ZYLBody* iCenterCurve, ZYLBody* iReference, ZYLBody* iOther,
                               ZYLBody* iProfile, ZYLKRNJournalList* iJournal = nullptr);

#endif

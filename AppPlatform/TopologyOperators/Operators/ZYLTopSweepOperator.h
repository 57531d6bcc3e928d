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
// propagation, has offset) recorded: the tool runs along the whole curve,
// and the combination with the limiting body relimits it.
// Results: GetResult the tool; GetBooleanResult its combination with the
// limiting body by the topology library's booleans (both mode or a
// limiting body given), else null; GetBooleanJournal hands its journal
// over to the caller (null after).
// Journal: side faces 21 from their profile edge with number 1, the end
// faces from the profile face with ZYLTopExtrudeStartNumber and
// ZYLTopExtrudeEndNumber, edges 21 from the profile vertices they come
// from.
// Failures: no profile or center curve, a profile without face, a center
// curve without wire: ZYLTopOpInError "InvalidInput"; a sweep Open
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

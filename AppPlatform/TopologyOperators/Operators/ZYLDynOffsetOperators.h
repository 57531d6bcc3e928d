// Offsets of solids and skins, and the mass properties of a body, run
// through Open CASCADE.
//
// ZYLDynShell (factory, solid, inner, outer, journal): the solid hollowed
// between the offsets inner <= 0 <= outer of its faces (the features pass
// the inner thickness negated), open where the faces to remove are
// (AddFacesToRemove, one list at a time); sharp corners.
// ZYLDynThickness (factory, solid, journal): each face list given with
// AddFaces (faces, thickness) moves along its outward normal by its
// thickness (negative: inwards); the solid grows or shrinks with it.
// ZYLThickenOp (factory, skin, d1, d2, journal): the solid between the
// offsets d1 < d2 of the skin's faces along their normals (planar ends
// that Open CASCADE leaves crossed by an edge run both ways, as across a
// tube from a seamed face, made again without it); with
// SetBooleanOperation (type, body, journal) GetBooleanResult answers it
// combined with that body by our boolean (null without one).
// Each operator records its set-up calls by name (GetSetUpCalls).
// ZYLDynMassProperties3D (body): volume, centre of gravity and area of a
// solid body, computed at once.
// Journal (from Open CASCADE's history): faces offset 23 from their
// source, faces made 21, removed faces 26, untouched cells 27. A shell
// with both walls (its inner and its outer wall, each made alone, joined
// and their common faces merged) and a skin thickened off its own place
// (d1 not 0) run in two steps and journal nothing.
// Failures: a null body, a list with a face not of the body, offsets
// that make no matter (inner = outer = 0, d1 >= d2): ZYLTopOpInError
// "InvalidInput"; an offset Open CASCADE cannot make: ZYLTopOpIntError
// "Failed". Nothing is left in the factory after a failure.
#ifndef ZYLDynOffsetOperators_h
#define ZYLDynOffsetOperators_h

#include <utility>
#include <vector>

#include "ZYLLists.h"
#include "ZYLMathVector.h"
#include "ZYLTopOperator.h"
#include "ZYLTopSetUpRecord.h"

class ZYLFace;
ZYLDeclareListPtr(ZYLFace);

class ZYLDynShell : public ZYLTopOperator, public ZYLTopSetUpRecord {
 public:
  ZYLDynShell(ZYLGeoFactory* iFactory, ZYLBody* iBody, double iInner, double iOuter, ZYLKRNJournalList* iJournal);
  void AddFacesToRemove(const ZYLListPtrZYLFace& iFaces);
  int Run() override;

 private:
  ZYLBody* _body;
  double _inner;
  double _outer;
  std::vector<ZYLFace*> _removed;
};

class ZYLDynThickness : public ZYLTopOperator, public ZYLTopSetUpRecord {
 public:
  ZYLDynThickness(ZYLGeoFactory* iFactory, ZYLBody* iBody, ZYLKRNJournalList* iJournal);
  void AddFaces(const ZYLListPtrZYLFace& iFaces, double iThickness);
  int Run() override;

 private:
  ZYLBody* _body;
  std::vector<std::pair<ZYLFace*, double>> _faces;
};

class ZYLThickenOp : public ZYLTopOperator, public ZYLTopSetUpRecord {
 public:
  ZYLThickenOp(ZYLGeoFactory* iFactory, ZYLBody* iBody, double iD1, double iD2, ZYLKRNJournalList* iJournal);
  void SetBooleanOperation(int iType, ZYLBody* iBody, ZYLKRNJournalList* iJournal);
  int Run() override;
  ZYLBody* GetBooleanResult() const { return _booleanResult; }

 private:
  ZYLBody* _body;
  double _d1;
  double _d2;
  int _booleanType = 0;
  ZYLBody* _booleanBody = nullptr;
  ZYLKRNJournalList* _booleanJournal = nullptr;
  ZYLBody* _booleanResult = nullptr;
};

class ZYLDynMassProperties3D {
 public:
  explicit ZYLDynMassProperties3D(ZYLBody* iBody);
  double GetVolume() const { return _volume; }
  double GetWetArea() const { return _area; }
  ZYLMathPoint GetCenterOfGravity() const { return _centre; }

 private:
  double _volume = 0;
  double _area = 0;
  ZYLMathPoint _centre;
};

ZYLDynShell* ZYLDynCreateShell(ZYLGeoFactory* iFactory, ZYLBody* iBody, double iInner, double iOuter,
                               ZYLKRNJournalList* iJournal = nullptr);
ZYLDynThickness* ZYLDynCreateThickness(ZYLGeoFactory* iFactory, ZYLBody* iBody, ZYLKRNJournalList* iJournal = nullptr);
// The caller deletes the answer.
ZYLDynMassProperties3D* ZYLDynCreateMassProperties3D(ZYLBody* iBody);

#endif

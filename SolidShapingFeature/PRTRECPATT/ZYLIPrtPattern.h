// What the patterns answer to their commands, to one another and to the
// mechanical modeler:
//   ZYLIPrtPattern: the grid of positions (a new grid the caller deletes:
//     the translation that brings the item to each cell, (0, 0, 0) for the
//     item's own cell), the rotation of a cell's instance (1 when it has
//     one), the item, the anchor point, the copy numbering (every cell but
//     the item's, from 1) and the numbering of the instances a build makes
//     (cells of site state 1 left out), the site (made on first use) and
//     the design intent (copy mode of the build; made on first read).
//   ZYLIRectPatt, ZYLICircPatt, ZYLIUserPatt: each pattern's own inputs.
//   ZYLIPrtSite: the states recorded per cell, triples (i, j, state) in
//     "Posi"; the latest triple of a cell is its state, -1 without one.
//   ZYLIPattern: the instances' transformations in instance order (the
//     caller owns the list's objects), the item, the grid's sizes.
//   ZYLIPatternAccess: the cell of instance k (0 the item) matching a
//     cell of the item's or the pattern's result (null when none).
// Lifetime: forwarders of the feature's extension, made by the dictionary.
#ifndef ZYLIPrtPattern_h
#define ZYLIPrtPattern_h

#include <memory>
#include <vector>

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"
#include "ZYLICkeParm.h"
#include "ZYLISpecObject.h"
#include "ZYLMathLine.h"
#include "ZYLMathSetOf.h"
#include "ZYLMathTransformation.h"

// Used here through pointers only, so the declaration is enough and the full header is not needed.
class ZYLGeometry;

// The base of the three pattern interfaces below. A pure virtual method added here also needs a
// forwarder in ZYLPrtPatternTie; without it the tie classes of all three, and of this interface,
// stay abstract and cannot be created.
class ZYLIPrtPattern : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtPattern);

 public:
  // Each call makes another grid, so call it once and keep the result instead of calling it for
  // each cell. The raw pointer does not show the ownership; holding it in a std::unique_ptr avoids
  // a leak on an early return.
  virtual ZYLMathGridOfVectors* GetPositions() = 0;
  // Check the returned value before using oRotation, as a cell may have no rotation.
  virtual int GetInstanceRotation(ZYLMathTransformation& oRotation, int i, int j) = 0;
  virtual ZYLISpecObject_var GetItem() = 0;
  virtual void ModifyItem(const ZYLISpecObject_var& iItem) = 0;
  virtual ZYLMathPoint GetAnchorPoint() = 0;
  // Turns a copy number into its cell. A grid of 2 by 3 has 6 cells and so 5 copies, numbered 1 to
  // 5. Nothing is returned to report a number out of range, so keep k within those bounds.
  virtual void GetGridPosition(int k, int& oI, int& oJ) = 0;
  // The reverse of GetGridPosition. The number comes back in oK; the returned int is a separate
  // answer and must not be taken for it.
  virtual int GetInstanceNumber(int i, int j, int& oK) = 0;
  // Uses the second numbering, which closes up over the cells left out. If one copy of a 2 by 3
  // grid has site state 1, the active numbers run from 1 to 4 instead of 1 to 5. A number from one
  // numbering must therefore not be passed to a method of the other.
  virtual int GetActiveInstancePosition(int k, int& oI, int& oJ) = 0;
  // The reverse of GetActiveInstancePosition. Its numbers shift when a site state changes, so ask
  // again after such a change instead of keeping them.
  virtual int GetActiveInstanceNumber(int i, int j, int& oK) = 0;
  // The first call can add the site to the feature, so this is not a pure read.
  virtual ZYLISpecObject_var GetSite() = 0;
  // Like GetSite, the first read may create what it returns.
  virtual int GetDesignIntent() = 0;
  virtual int SetDesignIntent(int iValue) = 0;
};
ZYLDeclareHandler(ZYLIPrtPattern);

// Derives from ZYLIPrtPattern, so an object reached through this interface also serves code that
// knows only the common one.
class ZYLIRectPatt : public ZYLIPrtPattern {
  ZYLDeclareInterface(ZYLIRectPatt);

 public:
  // The directions are written into the caller's vector, while ZYLICircPatt returns its directions
  // by value; code shared by the two has to allow for both forms.
  virtual void GetFirstDirection(ZYLMathVector& oDirection) = 0;
  virtual void GetSecondDirection(ZYLMathVector& oDirection) = 0;
  virtual int GetSens1() = 0;
  virtual int GetSens2() = 0;
  virtual int GetNb1() = 0;
  virtual int GetNb2() = 0;
  virtual double GetStep1() = 0;
  virtual double GetStep2() = 0;
  virtual int GetNu() = 0;
  virtual int GetNv() = 0;
  virtual double GetAngleXY() = 0;
  virtual ZYLISpecObject_var GetDir1() = 0;
  virtual ZYLISpecObject_var GetDir2() = 0;
  // The GetParm methods hand out the parameter objects behind the plain numbers above. Those
  // numbers have no setter in this interface, so a change goes through the parameter.
  virtual ZYLICkeParm_var GetParmNb1() = 0;
  virtual ZYLICkeParm_var GetParmNb2() = 0;
  virtual ZYLICkeParm_var GetParmStep1() = 0;
  virtual ZYLICkeParm_var GetParmStep2() = 0;
  virtual ZYLICkeParm_var GetParmNu() = 0;
  virtual ZYLICkeParm_var GetParmNv() = 0;
  virtual ZYLICkeParm_var GetParmAngleXY() = 0;
  // The senses have no parameter accessor, unlike the steps, so they are changed through these two
  // setters.
  virtual void SetSens1(int iSense) = 0;
  virtual void SetSens2(int iSense) = 0;
  virtual void ModifyDirection1(const ZYLISpecObject_var& iElement) = 0;
  virtual void ModifyDirection2(const ZYLISpecObject_var& iElement) = 0;
  // The modes are set and read as plain integers, one for each of the two suffixes, and have no
  // parameter object either.
  virtual void SetCombo1(int iMode) = 0;
  virtual void SetCombo2(int iMode) = 0;
  virtual int GetCombo1() = 0;
  virtual int GetCombo2() = 0;
};
ZYLDeclareHandler(ZYLIRectPatt);

// Has one sense only, where ZYLIRectPatt has two, but still two modes.
class ZYLICircPatt : public ZYLIPrtPattern {
  ZYLDeclareInterface(ZYLICircPatt);

 public:
  virtual ZYLISpecObject_var GetDir1() = 0;
  virtual ZYLISpecObject_var GetPto() = 0;
  virtual ZYLMathPoint GetCenterPoint() = 0;
  virtual ZYLMathLine GetAxis() = 0;
  virtual ZYLMathVector GetFirstDirection() = 0;
  virtual ZYLMathVector GetSecondDirection() = 0;
  virtual int GetSens1() = 0;
  virtual int GetNbr() = 0;
  virtual int GetNba() = 0;
  virtual double GetStepr() = 0;
  virtual double GetStepa() = 0;
  virtual int GetNr() = 0;
  virtual int GetNa() = 0;
  virtual double GetAngleXY() = 0;
  virtual int GetInstRot() = 0;
  // As in ZYLIRectPatt, the numbers without a setter are changed through their parameters.
  virtual ZYLICkeParm_var GetParmNbr() = 0;
  virtual ZYLICkeParm_var GetParmNba() = 0;
  virtual ZYLICkeParm_var GetParmStepr() = 0;
  virtual ZYLICkeParm_var GetParmStepa() = 0;
  virtual ZYLICkeParm_var GetParmNr() = 0;
  virtual ZYLICkeParm_var GetParmNa() = 0;
  virtual ZYLICkeParm_var GetParmAngleXY() = 0;
  virtual void ModifyPt(const ZYLISpecObject_var& iPoint) = 0;
  virtual void ModifyDirection1(const ZYLISpecObject_var& iElement) = 0;
  virtual void SetSens1(int iSense) = 0;
  // This switch and the sense are plain integers with no parameter object, so these setters are
  // the way to change them here.
  virtual void SetInstRot(int iOn) = 0;
  virtual void SetCombo1(int iMode) = 0;
  virtual void SetCombo2(int iMode) = 0;
  virtual void SetReferenceDirection(double iX, double iY, double iZ) = 0;
  // The argument is marked as both input and output, so give the vector a value before the call.
  // The setter takes three coordinates instead of a vector.
  virtual void GetReferenceDirection(ZYLMathVector& ioDirection) = 0;
  virtual int GetCombo1() = 0;
  virtual int GetCombo2() = 0;
};
ZYLDeclareHandler(ZYLICircPatt);

// Has no directions, steps or senses of its own; the positions come from the locating elements.
class ZYLIUserPatt : public ZYLIPrtPattern {
  ZYLDeclareInterface(ZYLIUserPatt);

 public:
  virtual int GetNbCopy() = 0;
  virtual ZYLICkeParm_var GetParmNbCopy() = 0;
  // The vector is returned by value: adding to it or removing from it does not change the pattern.
  // Use AddLocatingElement to add an element.
  virtual std::vector<ZYLISpecObject_var> GetListSpec() = 0;
  virtual ZYLISpecObject_var GetStepElt() = 0;
  // This method and ModifyStepElt return an int, unlike ModifyItem and the direction setters, so a
  // caller can look at the outcome.
  virtual int AddLocatingElement(const ZYLISpecObject_var& iElement) = 0;
  virtual int ModifyStepElt(const ZYLISpecObject_var& iElement) = 0;
};
ZYLDeclareHandler(ZYLIUserPatt);

// A record of states by cell. After AddPosition(1, 2, 1) and then AddPosition(1, 2, 0),
// GetState(1, 2) gives 0, because the later triple wins.
class ZYLIPrtSite : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtSite);

 public:
  virtual void AddPosition(int i, int j, int iState) = 0;
  // The value -1 means that nothing is recorded, so test for it before treating the result as a
  // state.
  virtual int GetState(int i, int j) = 0;
  // Takes the state as well, since a cell can have several triples and its indexes alone do not
  // single one out.
  virtual void RemovePosition(int i, int j, int iState) = 0;
  virtual void RemoveAllPositions() = 0;
};
ZYLDeclareHandler(ZYLIPrtSite);

// Derives from ZYLBaseUnknown and not from ZYLIPrtPattern, so code holding one of the two
// interfaces must ask the object for the other.
class ZYLIPattern : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPattern);

 public:
  // The list holds std::unique_ptr, so the transformations are freed with it; it can be moved but
  // not copied.
  virtual int GetTransformations(std::vector<std::unique_ptr<ZYLMathTransformation>>& oTransformations) = 0;
  // Gives the item as a ZYLBaseUnknown handle, where GetItem of ZYLIPrtPattern gives a
  // ZYLISpecObject one.
  virtual ZYLBaseUnknown_var GetPatternedItem() = 0;
  virtual void GetInstanceCounts(int& oFirst, int& oSecond) = 0;
};
ZYLDeclareHandler(ZYLIPattern);

class ZYLIPatternAccess : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPatternAccess);

 public:
  // Test the result for null before use, since a cell may have no match in instance k.
  virtual ZYLGeometry* GetInstanceCell(ZYLGeometry* iCell, int k) = 0;
  // Collects the matches in oCells and returns nothing, so the list is the only answer to examine.
  virtual void GetAllInstanceCells(ZYLGeometry* iCell, std::vector<ZYLGeometry*>& oCells) = 0;
};
ZYLDeclareHandler(ZYLIPatternAccess);

// The forwarders, one per level of the interface tree.
template <class Itf, class T>
class ZYLPrtPatternTie : public ZYLTie<Itf, T> {
 public:
  using ZYLTie<Itf, T>::ZYLTie;
  // The base class depends on the template parameters, so Target() must be reached through this->;
  // an unqualified call would not be looked up there. T needs no common base with the interface,
  // only methods that can be called in these ways.
  ZYLMathGridOfVectors* GetPositions() override { return this->Target()->GetPositions(); }
  int GetInstanceRotation(ZYLMathTransformation& oRotation, int i, int j) override {
    return this->Target()->GetInstanceRotation(oRotation, i, j);
  }
  ZYLISpecObject_var GetItem() override { return this->Target()->GetItem(); }
  void ModifyItem(const ZYLISpecObject_var& iItem) override { this->Target()->ModifyItem(iItem); }
  ZYLMathPoint GetAnchorPoint() override { return this->Target()->GetAnchorPoint(); }
  // The output references are handed on unchanged, so the implementation writes straight into the
  // caller's variables.
  void GetGridPosition(int k, int& oI, int& oJ) override { this->Target()->GetGridPosition(k, oI, oJ); }
  int GetInstanceNumber(int i, int j, int& oK) override { return this->Target()->GetInstanceNumber(i, j, oK); }
  int GetActiveInstancePosition(int k, int& oI, int& oJ) override {
    return this->Target()->GetActiveInstancePosition(k, oI, oJ);
  }
  int GetActiveInstanceNumber(int i, int j, int& oK) override {
    return this->Target()->GetActiveInstanceNumber(i, j, oK);
  }
  ZYLISpecObject_var GetSite() override { return this->Target()->GetSite(); }
  int GetDesignIntent() override { return this->Target()->GetDesignIntent(); }
  int SetDesignIntent(int iValue) override { return this->Target()->SetDesignIntent(iValue); }
};

// Adds only the inherited constructors, because ZYLPrtPatternTie already forwards every method of
// ZYLIPrtPattern.
template <class T>
class TIEZYLIPrtPattern : public ZYLPrtPatternTie<ZYLIPrtPattern, T> {
 public:
  using ZYLPrtPatternTie<ZYLIPrtPattern, T>::ZYLPrtPatternTie;
};

// The common methods come from ZYLPrtPatternTie with Itf set to ZYLIRectPatt; only the methods
// this interface adds are forwarded here. A method missing in T shows up as a compile error once
// the tie is instantiated for that class.
template <class T>
class TIEZYLIRectPatt : public ZYLPrtPatternTie<ZYLIRectPatt, T> {
 public:
  using ZYLPrtPatternTie<ZYLIRectPatt, T>::ZYLPrtPatternTie;
  void GetFirstDirection(ZYLMathVector& o) override { this->Target()->GetFirstDirection(o); }
  void GetSecondDirection(ZYLMathVector& o) override { this->Target()->GetSecondDirection(o); }
  int GetSens1() override { return this->Target()->GetSens1(); }
  int GetSens2() override { return this->Target()->GetSens2(); }
  int GetNb1() override { return this->Target()->GetNb1(); }
  int GetNb2() override { return this->Target()->GetNb2(); }
  double GetStep1() override { return this->Target()->GetStep1(); }
  double GetStep2() override { return this->Target()->GetStep2(); }
  int GetNu() override { return this->Target()->GetNu(); }
  int GetNv() override { return this->Target()->GetNv(); }
  double GetAngleXY() override { return this->Target()->GetAngleXY(); }
  ZYLISpecObject_var GetDir1() override { return this->Target()->GetDir1(); }
  ZYLISpecObject_var GetDir2() override { return this->Target()->GetDir2(); }
  ZYLICkeParm_var GetParmNb1() override { return this->Target()->GetParmNb1(); }
  ZYLICkeParm_var GetParmNb2() override { return this->Target()->GetParmNb2(); }
  ZYLICkeParm_var GetParmStep1() override { return this->Target()->GetParmStep1(); }
  ZYLICkeParm_var GetParmStep2() override { return this->Target()->GetParmStep2(); }
  ZYLICkeParm_var GetParmNu() override { return this->Target()->GetParmNu(); }
  ZYLICkeParm_var GetParmNv() override { return this->Target()->GetParmNv(); }
  ZYLICkeParm_var GetParmAngleXY() override { return this->Target()->GetParmAngleXY(); }
  void SetSens1(int s) override { this->Target()->SetSens1(s); }
  void SetSens2(int s) override { this->Target()->SetSens2(s); }
  // The override keyword makes the compiler reject a forwarder whose signature drifts from the
  // interface, so change both together.
  void ModifyDirection1(const ZYLISpecObject_var& e) override { this->Target()->ModifyDirection1(e); }
  void ModifyDirection2(const ZYLISpecObject_var& e) override { this->Target()->ModifyDirection2(e); }
  void SetCombo1(int m) override { this->Target()->SetCombo1(m); }
  void SetCombo2(int m) override { this->Target()->SetCombo2(m); }
  int GetCombo1() override { return this->Target()->GetCombo1(); }
  int GetCombo2() override { return this->Target()->GetCombo2(); }
};

// Built like the tie of ZYLIRectPatt: the common part is inherited, the rest forwarded one to one.
template <class T>
class TIEZYLICircPatt : public ZYLPrtPatternTie<ZYLICircPatt, T> {
 public:
  using ZYLPrtPatternTie<ZYLICircPatt, T>::ZYLPrtPatternTie;
  ZYLISpecObject_var GetDir1() override { return this->Target()->GetDir1(); }
  ZYLISpecObject_var GetPto() override { return this->Target()->GetPto(); }
  ZYLMathPoint GetCenterPoint() override { return this->Target()->GetCenterPoint(); }
  ZYLMathLine GetAxis() override { return this->Target()->GetAxis(); }
  // Returns by value as its interface does, so this forwarder cannot be shared with the tie of
  // ZYLIRectPatt.
  ZYLMathVector GetFirstDirection() override { return this->Target()->GetFirstDirection(); }
  ZYLMathVector GetSecondDirection() override { return this->Target()->GetSecondDirection(); }
  int GetSens1() override { return this->Target()->GetSens1(); }
  int GetNbr() override { return this->Target()->GetNbr(); }
  int GetNba() override { return this->Target()->GetNba(); }
  double GetStepr() override { return this->Target()->GetStepr(); }
  double GetStepa() override { return this->Target()->GetStepa(); }
  int GetNr() override { return this->Target()->GetNr(); }
  int GetNa() override { return this->Target()->GetNa(); }
  double GetAngleXY() override { return this->Target()->GetAngleXY(); }
  int GetInstRot() override { return this->Target()->GetInstRot(); }
  ZYLICkeParm_var GetParmNbr() override { return this->Target()->GetParmNbr(); }
  ZYLICkeParm_var GetParmNba() override { return this->Target()->GetParmNba(); }
  ZYLICkeParm_var GetParmStepr() override { return this->Target()->GetParmStepr(); }
  ZYLICkeParm_var GetParmStepa() override { return this->Target()->GetParmStepa(); }
  ZYLICkeParm_var GetParmNr() override { return this->Target()->GetParmNr(); }
  ZYLICkeParm_var GetParmNa() override { return this->Target()->GetParmNa(); }
  ZYLICkeParm_var GetParmAngleXY() override { return this->Target()->GetParmAngleXY(); }
  void ModifyPt(const ZYLISpecObject_var& p) override { this->Target()->ModifyPt(p); }
  void ModifyDirection1(const ZYLISpecObject_var& e) override { this->Target()->ModifyDirection1(e); }
  void SetSens1(int s) override { this->Target()->SetSens1(s); }
  void SetInstRot(int o) override { this->Target()->SetInstRot(o); }
  void SetCombo1(int m) override { this->Target()->SetCombo1(m); }
  void SetCombo2(int m) override { this->Target()->SetCombo2(m); }
  // The three coordinates are passed on in the same order; all are doubles, so the compiler would
  // not notice a swap.
  void SetReferenceDirection(double x, double y, double z) override { this->Target()->SetReferenceDirection(x, y, z); }
  void GetReferenceDirection(ZYLMathVector& d) override { this->Target()->GetReferenceDirection(d); }
  int GetCombo1() override { return this->Target()->GetCombo1(); }
  int GetCombo2() override { return this->Target()->GetCombo2(); }
};

// Needs the fewest forwarders of the three pattern ties, as its interface adds just six methods.
template <class T>
class TIEZYLIUserPatt : public ZYLPrtPatternTie<ZYLIUserPatt, T> {
 public:
  using ZYLPrtPatternTie<ZYLIUserPatt, T>::ZYLPrtPatternTie;
  int GetNbCopy() override { return this->Target()->GetNbCopy(); }
  ZYLICkeParm_var GetParmNbCopy() override { return this->Target()->GetParmNbCopy(); }
  std::vector<ZYLISpecObject_var> GetListSpec() override { return this->Target()->GetListSpec(); }
  ZYLISpecObject_var GetStepElt() override { return this->Target()->GetStepElt(); }
  int AddLocatingElement(const ZYLISpecObject_var& e) override { return this->Target()->AddLocatingElement(e); }
  int ModifyStepElt(const ZYLISpecObject_var& e) override { return this->Target()->ModifyStepElt(e); }
};

// Stands directly on ZYLTie, since ZYLIPrtSite has none of the pattern methods that
// ZYLPrtPatternTie forwards.
template <class T>
class TIEZYLIPrtSite : public ZYLTie<ZYLIPrtSite, T> {
 public:
  using ZYLTie<ZYLIPrtSite, T>::ZYLTie;
  // Three integers follow one another here and in RemovePosition, so their order, cell first and
  // state last, has to be kept by hand.
  void AddPosition(int i, int j, int s) override { this->Target()->AddPosition(i, j, s); }
  int GetState(int i, int j) override { return this->Target()->GetState(i, j); }
  void RemovePosition(int i, int j, int s) override { this->Target()->RemovePosition(i, j, s); }
  void RemoveAllPositions() override { this->Target()->RemoveAllPositions(); }
};

template <class T>
class TIEZYLIPattern : public ZYLTie<ZYLIPattern, T> {
 public:
  using ZYLTie<ZYLIPattern, T>::ZYLTie;
  // The list goes through by reference, so the implementation fills the caller's own vector and no
  // std::unique_ptr has to be copied.
  int GetTransformations(std::vector<std::unique_ptr<ZYLMathTransformation>>& o) override {
    return this->Target()->GetTransformations(o);
  }
  ZYLBaseUnknown_var GetPatternedItem() override { return this->Target()->GetPatternedItem(); }
  void GetInstanceCounts(int& a, int& b) override { this->Target()->GetInstanceCounts(a, b); }
};

template <class T>
class TIEZYLIPatternAccess : public ZYLTie<ZYLIPatternAccess, T> {
 public:
  using ZYLTie<ZYLIPatternAccess, T>::ZYLTie;
  // The pointer found is handed back as it is, null included, so the test for null remains with
  // the caller.
  ZYLGeometry* GetInstanceCell(ZYLGeometry* c, int k) override { return this->Target()->GetInstanceCell(c, k); }
  void GetAllInstanceCells(ZYLGeometry* c, std::vector<ZYLGeometry*>& o) override {
    this->Target()->GetAllInstanceCells(c, o);
  }
};

#endif

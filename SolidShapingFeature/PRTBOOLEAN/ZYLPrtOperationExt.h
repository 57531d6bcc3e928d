// What the boolean operations between bodies share (late type
// "BooleanOperation": "Add", "Remove", "Intersect", "Assemble", "Trim"):
// their operands, the booleans and the trim they run, and the operand
// check of the assembly. It answers ZYLIPrtBooleanOperation.
//
// Operands, read again on every call (nothing is cached):
//   first: the feature bringing the input solid (the shape in/out access's
//     input feature) and its first "ZYLBody" value;
//   second: the value of "SecondOperand", which references the result
//     attribute (MaResultOUT) of the second body, and its first body; the
//     tool is the owner of that attribute, the body itself.
// An operand whose "ZYLBody" values are missing or empty raises
// ZYLPrtInputError 0x20001 "PrtInp6"; an unset operand gives a null
// body, no error.
// The booleans take the journal of the feature's procedural report (the
// build opens it first): the union answers its result even when null, the
// subtraction and intersection raise "PrtInp5" on a null one. The trim
// reads the six face lists, hands their faces to the topology library's
// trim (lump removal with one body) and raises "PrtInp5" on a null result.
// Reroot raises "PrtInt3" (0x20003) when the assembled body holds a hole
// and CheckToolPolarity finds both bodies removing.
// Lifetime: a data extension without data, made on the first query.
#ifndef ZYLPrtOperationExt_h
#define ZYLPrtOperationExt_h

#include <functional>

#include "ZYLCell.h"
#include "ZYLIPrtBooleanFeatures.h"
#include "ZYLPrtFormFeature.h"

class ZYLBody;
class ZYLGeoFactory;
class ZYLMfProcReport;
class ZYLSpecObject;

class ZYLPrtOperationExt : public ZYLPrtFormFeature {
  ZYLDeclareClass;

 public:
  // ZYLIPrtBooleanOperation
  ZYLISpecObject_var GetTool();
  ZYLBody* GetFirstOperand();
  ZYLBody* GetSecondOperand();
  ZYLISpecObject_var GetSpecFirstOperand();
  ZYLISpecObject_var GetSpecSecondOperand();

  ZYLBody* CreateUnion(ZYLGeoFactory* iFactory, ZYLBody* iFirst, ZYLBody* iSecond);
  ZYLBody* CreateSubtraction(ZYLGeoFactory* iFactory, ZYLBody* iFirst, ZYLBody* iSecond);
  ZYLBody* CreateIntersection(ZYLGeoFactory* iFactory, ZYLBody* iFirst, ZYLBody* iSecond);
  ZYLBody* CreateTrim(ZYLGeoFactory* iFactory, ZYLBody* iFirst, ZYLBody* iSecond);
  ZYLBody* CreateTrimWithoutCst(ZYLGeoFactory* iFactory, ZYLBody* iFirst, ZYLBody* iSecond);
  // The faces of a trim list (by its name), in list order; only the first
  // face of each element of the four adjacency lists.
  ZYLListPtrZYLCell GetFacesToTrim(const ZYLUnicodeString& iList);
  // The pairs of a paired list ("RemoveByAdjacentFacesList" or
  // "KeepByAdjacentFacesList") and its partner, position by position:
  // every face of the first element with every face of the second; a
  // position past the partner's end gives nothing.
  ZYLListPtrZYLCell GetAdjFacesToTrim(const ZYLUnicodeString& iList, ZYLListPtrZYLCell& oAdjacent);
  ZYLISpecObject_var GetFeatureIN();
  virtual void Reroot(const ZYLISpecObject_var& iTool);
  virtual int CheckToolPolarity(const ZYLISpecObject_var& iTool);

 protected:
  const char* ImplName() const override { return "ZYLPrtOperationExt"; }
  ZYLSpecObject* Feature() const;
  // The feature's procedural report in its part's history (null when none).
  ZYLMfProcReport* Report() const;

  // The build of the four plain kinds and of the trim: clears the update
  // error, reads the operands, runs iTwo on both bodies (iOne: the copy or
  // the lump removal of a single body, null: the identity copy), stores
  // the result and converts a caught error (input errors pass through).
  // iKind names the kind in the trace ("ADD" ...), iClass the class,
  // iSource the class's source name.
  using ZYLPrtTwoBodies = std::function<ZYLBody*(ZYLGeoFactory*, ZYLBody*, ZYLBody*)>;
  struct ZYLPrtBuildSteps {
    const char* kind;
    const char* className;
    const char* source;
    ZYLPrtTwoBodies two;
    ZYLPrtTwoBodies one;         // null: the identity copy of the one body
    bool storeNullResult = true; // Assemble stores only a result
    bool reroot = false;         // Assemble checks its tool first
    bool deleteScopeAlways = false;
  };
  int BuildBoolean(const ZYLPrtBuildSteps& iSteps);

 private:
  ZYLBody* RunBoolean(ZYLGeoFactory* iFactory, int iType, ZYLBody* iFirst, ZYLBody* iSecond);
  ZYLBody* FirstBodyOf(const ZYLISpecObject_var& iOperand, int iLine);
  ZYLBody* RunTrim(ZYLGeoFactory* iFactory, ZYLBody* iFirst, ZYLBody* iSecond, bool iWithFaces);
};

// The source name of the boolean operations' errors.
extern const char* const ZYLPrtOperationSource;

#endif

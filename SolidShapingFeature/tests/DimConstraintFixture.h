// Dimension constraints of a test type ("TestDimCst", ZYLIDimCst): each
// answers the data kept for its name: its type (or an error when it is
// unreadable), a geometry whose first point is (0, 0, 5) and first
// direction y, one element and the parameter it shows.
#ifndef DimConstraintFixture_h
#define DimConstraintFixture_h

#include <map>
#include <string>

#include "ZYLBaseUnknown.h"
#include "ZYLError.h"
#include "ZYLICkeParm.h"
#include "ZYLISpecObject.h"
#include "ZYLMetaClass.h"
#include "ZYLMfDimensions.h"
#include "ZYLPrtErrors.h"

struct TestConstraintData {
  int type = 0;
  bool unreadable = false;  // reading the type raises
  ZYLBaseUnknown_var element;
};
inline std::map<std::string, TestConstraintData> testConstraints;
// The parameter a constraint of that name shows (none when missing).
inline std::map<std::string, ZYLICkeParm_var> testConstraintParameters;

class TestDimConstraint : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  int GetCstType() {
    if (Data().unreadable) ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), __FILE__, __LINE__);
    return Data().type;
  }
  void GetDimMath(ZYLDimMath& oGeometry) {
    oGeometry.SetType(Data().type);
    oGeometry.SetPoint(1, ZYLMathPoint(0, 0, 5));
    oGeometry.SetDirection(1, ZYLMathVector(0, 1, 0));
  }
  void GetElements(ZYLBaseUnknown_var& oFirst, ZYLBaseUnknown_var& oSecond, ZYLBaseUnknown_var& oThird) {
    oFirst = Data().element;
    oSecond = oThird = ZYLBaseUnknown_var();
  }
  ZYLICkeParm_var GetParameter() {
    const auto shown = testConstraintParameters.find(ZYLISpecObject_var(GetImpl())->GetName().ConvertToChar());
    return shown == testConstraintParameters.end() ? ZYLICkeParm_var() : shown->second;
  }

 private:
  TestConstraintData& Data() { return testConstraints[ZYLISpecObject_var(GetImpl())->GetName().ConvertToChar()]; }
};

#endif

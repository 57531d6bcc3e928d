// The result features (late type MaResultOUT): the component of a shape
// feature that carries its result. Their implementation values are those
// of the shape feature that holds them (its bodies), so that asking a
// result feature for its "ZYLBody" values answers the result body.
// A data extension made on the first query, dying with its feature; a
// result feature held by no feature has no value (null list).
#include "ZYLIPrtContainer.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecObjectExt.h"

class ZYLMfResultOut : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  ZYLListValZYLBaseUnknown_var* GetImplementationValue(const char* iClassName) override {
    ZYLSpecObject* feature = GetSpecObject();
    ZYLSpecObject* holder = feature ? feature->GetFatherObject() : nullptr;
    ZYLISpecObject_var shape(holder);
    return shape && holder != feature ? shape->GetImplementationValue(iClassName) : nullptr;
  }
};

ZYLImplementClass(ZYLMfResultOut, ZYLSpecObjectExt, ZYLDataExtension, MaResultOUT, "MechModeler");

/*
 * Supplies the build step of the four boolean features. Each Build fills a set of steps with its
 * names and a function that combines two bodies, and passes it to BuildBoolean, which does the
 * common work and calls the function when it has the operands. Three of the features have a fixed
 * operation; the assembly chooses between union and subtraction from the polarity of the two
 * sides. BuildShape makes no shape in any of them.
 */
#include "ZYLPrtBooleanBuilds.h"

#include <string>

#include "PrtBooleanNames.h"
#include "ZYLIShape.h"
#include "ZYLMetaClass.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"

// Each class is declared as a data extension with its own name string and then bound to ZYLIShape;
// a new boolean class needs both lines.
ZYLImplementClass(ZYLPrtAddExt, ZYLBaseUnknown, ZYLDataExtension, "Add", "SolidShapingFeature");
ZYLBindInterface(ZYLIShape, ZYLPrtAddExt);
ZYLImplementClass(ZYLPrtRemovalExt, ZYLBaseUnknown, ZYLDataExtension, "Remove", "SolidShapingFeature");
ZYLBindInterface(ZYLIShape, ZYLPrtRemovalExt);
ZYLImplementClass(ZYLPrtIntersectionExt, ZYLBaseUnknown, ZYLDataExtension, "Intersect", "SolidShapingFeature");
ZYLBindInterface(ZYLIShape, ZYLPrtIntersectionExt);
ZYLImplementClass(ZYLPrtAssembleExt, ZYLBaseUnknown, ZYLDataExtension, "Assemble", "SolidShapingFeature");
ZYLBindInterface(ZYLIShape, ZYLPrtAssembleExt);

namespace {

constexpr const char* AddSource = "SolidShapingFeature\\PRTBOOLEAN.m\\src\\ZYLPrtAddExt";
constexpr const char* RemovalSource = "SolidShapingFeature\\PRTBOOLEAN.m\\src\\ZYLPrtRemovalExt";
constexpr const char* IntersectionSource = "SolidShapingFeature\\PRTBOOLEAN.m\\src\\ZYLPrtIntersectionExt";
constexpr const char* AssembleSource = "SolidShapingFeature\\PRTBOOLEAN.m\\src\\ZYLPrtAssembleExt";

ZYLUnicodeString PolarityOf(ZYLBaseUnknown* iObject) {
  ZYLIShapeFeatureProperties_var properties(iObject);
  // An object that does not offer the properties gives a default string instead of an error, so
  // callers need no check of their own.
  return properties ? properties->GetPolarity() : ZYLUnicodeString();
}

// Leaves a trace under the class name and reports 0; the shape work is done in Build.
int NoShape(const char* iClass) {
  ZYLPrtTrace().TraPutLN((std::string(iClass) + "::BuildShape").c_str());
  return 0;
}

}  // namespace

int ZYLPrtAddExt::Build() {
  ZYLPrtTrace().TraPutLN("ZYLPrtAddExt::Build");
  // The operation is a member function, so the lambda captures this and may be called only while
  // the extension lives.
  return BuildBoolean({"ADD", "ZYLPrtAddExt", AddSource,
                       [this](ZYLGeoFactory* f, ZYLBody* a, ZYLBody* b) { return CreateUnion(f, a, b); }, nullptr});
}
int ZYLPrtAddExt::BuildShape() { return NoShape("ZYLPrtAddExt"); }

int ZYLPrtRemovalExt::Build() {
  ZYLPrtTrace().TraPutLN("ZYLPrtRemovalExt::Build");
  // The order of the bodies matters here, unlike in a union: a is the body cut and b the one taken
  // away, so they must be passed on unswapped.
  return BuildBoolean({"REMOVE", "ZYLPrtRemovalExt", RemovalSource,
                       [this](ZYLGeoFactory* f, ZYLBody* a, ZYLBody* b) { return CreateSubtraction(f, a, b); },
                       nullptr});
}
int ZYLPrtRemovalExt::BuildShape() { return NoShape("ZYLPrtRemovalExt"); }

int ZYLPrtIntersectionExt::Build() {
  ZYLPrtTrace().TraPutLN("ZYLPrtIntersectionExt::Build");
  return BuildBoolean({"INTERSECT", "ZYLPrtIntersectionExt", IntersectionSource,
                       [this](ZYLGeoFactory* f, ZYLBody* a, ZYLBody* b) { return CreateIntersection(f, a, b); },
                       nullptr});
}
int ZYLPrtIntersectionExt::BuildShape() { return NoShape("ZYLPrtIntersectionExt"); }

int ZYLPrtAssembleExt::Build() {
  ZYLPrtTrace().TraPutLN("ZYLPrtAssembleExt::Build");
  ZYLPrtBuildSteps steps{"ASSEMBLE", "ZYLPrtAssembleExt", AssembleSource,
                         [this](ZYLGeoFactory* f, ZYLBody* a, ZYLBody* b) -> ZYLBody* {
                           ZYLPrtTrace().TraPutLN(" -- Polarite --");
                           // The polarities are read when the operation runs, not when the steps
                           // are filled in, so they are those of the current tool and receiving
                           // body.
                           const ZYLUnicodeString assembled = PolarityOf(GetTool().Get());
                           ZYLISpecObject_var in = GetFeatureIN();
                           // The body receiving the assembly: the one holding the feature in.
                           ZYLSpecObject* father = in ? ZYLMfMechanicalFather(in->GetSpecObject()) : nullptr;
                           const ZYLUnicodeString receiving = PolarityOf(static_cast<ZYLBaseUnknown*>(father));
                           // Equal polarities give a union, different ones a subtraction. For
                           // example, PrtRemove assembled into PrtRemove is a union, because both
                           // sides describe material to take away and the result is the sum of it.
                           if (assembled == PrtAdd && receiving == PrtAdd) {
                             ZYLPrtTrace().TraPutLN(" -- Union1 --");
                             return CreateUnion(f, a, b);
                           }
                           if (assembled == PrtRemove && receiving == PrtAdd) {
                             ZYLPrtTrace().TraPutLN(" -- Remove2 --");
                             return CreateSubtraction(f, a, b);
                           }
                           if (assembled == PrtRemove && receiving == PrtRemove) {
                             ZYLPrtTrace().TraPutLN(" -- Union 3 --");
                             return CreateUnion(f, a, b);
                           }
                           if (assembled == PrtAdd && receiving == PrtRemove) {
                             ZYLPrtTrace().TraPutLN(" -- Remove 4 --");
                             return CreateSubtraction(f, a, b);
                           }
                           // A pair outside the four above, such as one with an intersecting body,
                           // has no operation and gives no body.
                           return nullptr;
                         },
                         nullptr};
  // The function above can return null, so a null result is not to be stored. Both settings belong
  // to the assembly alone and must be made before the call to BuildBoolean.
  steps.storeNullResult = false;
  steps.reroot = true;
  return BuildBoolean(steps);
}
int ZYLPrtAssembleExt::BuildShape() { return NoShape("ZYLPrtAssembleExt"); }

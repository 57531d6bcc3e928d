/*
 * Defines the rectangular and circular pattern types and the site type, and creates their
 * instances. A pattern is made in a fixed course: its startup is found or defined, PattBegin
 * instantiates it with its inputs, PattMakeParameter turns a table of recipes into valued
 * parameters, and PattEnd adds the site and the internal shape. One ZYLPrtFCreation object runs
 * through all these steps and undoes the pattern unless Keep is reached. The recipes hold what
 * differs between parameters, so a new one needs an attribute in the startup and a matching table
 * row.
 */
#include "ZYLPrtFPattern.h"

#include <string>

#include "ZYLCkeParm.h"
#include "ZYLFeatContainer.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMathConstants.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtFSteps.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"

namespace {

using PattKeyOf = ZYLISpecAttrKey* (*)(ZYLISpecAttrAccess*);

// How a pattern's parameter is made: its attribute and name, magnitude,
// initial value, manipulator range (lower, lower bounded, upper, upper
// bounded) and step, and whether the part's default value may replace the
// caller's.
struct PattParmRecipe {
  // Only the address is held, so the string must outlive the recipe; the rows here point to shared
  // name constants, and a temporary would dangle.
  const ZYLUnicodeString* name;
  // A function and not a key, because a key is asked from the access of a pattern that does not
  // exist yet when the recipe is described.
  PattKeyOf key;
  ZYLPrtFMagnitude magnitude;
  // What the parameter is created with; the caller's value or the part's default then replaces it.
  double initial;
  // With 0 no manipulator is requested, and the range and step below are not read.
  int manipulated;
  double low;
  // When false, the number in low is still handed to SetRange but does not bound the value;
  // hasHigh does the same for high.
  bool hasLow;
  double high;
  bool hasHigh;
  double step;
  // With 1 the default is looked up under the pattern type's name, an underscore and the
  // parameter's name.
  int defaulted;
};

// Angles are bounded in radians here: 360 degrees give about 6.283.
constexpr double PattFullTurn = 360.0 * ZYLDegreeToRadian;
// Only the lower bound is active: PattCount passes hasHigh false, so a count of 5 is in range
// although the upper number is 2.
constexpr double PattCountLow = 1.0, PattCountHigh = 2.0, PattCountStep = 1.0;
// Neither number limits a spacing, as PattSpacing passes both bounds as inactive.
constexpr double PattSpacingLow = 0.0, PattSpacingHigh = 0.02, PattSpacingStep = 1.0;
constexpr double PattAngleLow = 0.0, PattAngleStep = 5.0;
// Only the creation value of the angular step; iAngularSpacing or the part's default overwrites
// it.
constexpr double PattAngularStepInitial = 45.0;
constexpr double PattCircAngleHigh = 0.0;
constexpr double PattIndexValue = 1.0;

// iDefaulted separates the two uses: numbers of instances pass 1 and can follow the part's
// default, positions within the pattern pass 0 and keep the caller's value.
PattParmRecipe PattCount(const ZYLUnicodeString& iName, PattKeyOf iKey, int iDefaulted) {
  return {&iName,        iKey,      ZYLPrtFMagnitude::Integer, 1.0, 1, PattCountLow, true, PattCountHigh, false,
          PattCountStep, iDefaulted};
}
// Spacings always let the part's default replace the caller's value.
PattParmRecipe PattSpacing(const ZYLUnicodeString& iName, PattKeyOf iKey) {
  return {&iName,          iKey,  ZYLPrtFMagnitude::Length, 1.0, 1, PattSpacingLow, false,
          PattSpacingHigh, false, PattSpacingStep,          1};
}
// iHigh is passed on as an inactive bound, so it does not restrict the angle whichever value is
// given.
PattParmRecipe PattAngle(const ZYLUnicodeString& iName, PattKeyOf iKey, double iInitial, int iDefaulted,
                         double iHigh = PattFullTurn) {
  return {&iName, iKey, ZYLPrtFMagnitude::Angle, iInitial, 1, PattAngleLow, false, iHigh, false, PattAngleStep,
          iDefaulted};
}
// The zeros for range and step are fillers, since manipulated is 0.
PattParmRecipe PattIndex(const ZYLUnicodeString& iName, PattKeyOf iKey) {
  return {&iName, iKey, ZYLPrtFMagnitude::Integer, PattIndexValue, 0, 0.0, false, 0.0, false, 0.0, 0};
}

// One parameter of the pattern, valued with iValue or the part's default.
void PattMakeParameter(ZYLCkeParmFactory* iFactory, ZYLSpecObject* iPattern, const ZYLUnicodeString& iType,
                       const PattParmRecipe& iRecipe, double iValue, ZYLPrtFCreation& ioCreation) {
  // The magnitude decides three things below: which variable is used, which kind of default is
  // looked up and how the parameter is valued.
  const int integer = iRecipe.magnitude == ZYLPrtFMagnitude::Integer;
  // Counts arrive as doubles that were ints, so the cast gives them back exactly: 4 travels as 4.0
  // and is 4 again. For a length or angle this copy is not used.
  int count = static_cast<int>(iValue);
  double real = iValue;
  if (iRecipe.defaulted) {
    // The type name in front keeps the defaults of the two patterns apart where they share a
    // parameter name.
    const ZYLUnicodeString name((iType.Std() + "_" + iRecipe.name->Std()).c_str());
    if (integer)
      ZYLPrtFDefaultValue(iPattern, name, count);
    else
      ZYLPrtFDefaultValue(iPattern, name, real);
  }
  ZYLISpecAttrAccess_var access(ZYLPrtFHandler(iPattern).Get());
  ZYLCkeParm* parm = ZYLPrtFParameter(iFactory, iPattern, iRecipe.key(access.Get()), iRecipe.magnitude, *iRecipe.name,
                                      iRecipe.initial, ioCreation);
  // Integers go through Valuate and reals through SetValueStored; in both cases the value may by
  // now be the part's default and no longer iValue.
  if (integer)
    parm->Valuate(count);
  else
    parm->SetValueStored(real);
  // The i and j parameters stop here, valued but without a range or step.
  if (!iRecipe.manipulated) return;
  ZYLIParmManipulator* manipulator = ZYLPrtFManipulator(iFactory, parm);
  manipulator->SetRange(iRecipe.low, iRecipe.hasLow, iRecipe.high, iRecipe.hasHigh);
  manipulator->SetStep(iRecipe.step);
}

// Any value other than 0 is stored as 1, so a sense given as -1 counts as true.
void PattSetSense(ZYLSpecObject* iPattern, PattKeyOf iKey, int iValue) {
  ZYLISpecAttrAccess_var access(ZYLPrtFHandler(iPattern).Get());
  access->SetBoolean(iKey(access.Get()), iValue ? 1 : 0);
}

// The pattern begun with its inputs, in the order given.
ZYLSpecObject* PattBegin(ZYLFeatContainer* iContainer, const ZYLISpecObject_var& iStartUp,
                         std::initializer_list<std::pair<PattKeyOf, const ZYLISpecObject_var*>> iInputs,
                         ZYLPrtFCreation& ioCreation) {
  // Registers the new pattern with ioCreation, so an error while an input is being set already
  // removes it.
  ZYLSpecObject* pattern = ZYLPrtFBegin(ZYLPrtFFeature(iStartUp), iContainer, ioCreation);
  ZYLISpecAttrAccess_var access(ZYLPrtFHandler(pattern).Get());
  // Each pair points to a handler among the caller's arguments, which is valid because the list is
  // used up within this call.
  for (const auto& [key, element] : iInputs) ZYLPrtFSetInput(pattern, key(access.Get()), *element);
  return pattern;
}

// The site and the internal shape that end every pattern's creation.
void PattEnd(ZYLFeatContainer* iContainer, ZYLSpecObject* iPattern, PattKeyOf iSite, PattKeyOf iShape,
             ZYLPrtFCreation& ioCreation) {
  // The access is asked again from the pattern because the site and shape keys differ between the
  // two pattern types and are resolved on the instance.
  ZYLISpecAttrAccess_var access(ZYLPrtFHandler(iPattern).Get());
  ZYLPrtFPatternSite(iContainer, iPattern, iSite(access.Get()), ioCreation);
  ZYLPrtFInternalPattern(iContainer, iPattern, iShape(access.Get()), ioCreation);
}

// The pattern startup of that type with its attributes, made when missing.
ZYLISpecObject_var PattStartUp(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iType, const char* iTrace,
                               std::initializer_list<ZYLPrtFAttribute> iAttributes) {
  // Asked for even when the pattern type already exists; its absence matters only when the type
  // still has to be defined.
  ZYLSpecObject* form = ZYLPrtFBaseStartUp(iContainer, MfFormFeature);
  if (ZYLSpecObject* found = ZYLPrtFFindStartUp(iContainer, iType)) return ZYLPrtFHandler(found);
  if (!form) return ZYLISpecObject_var();
  GetPrtFactoryTrace().TraPutLN(iTrace);
  return ZYLPrtFHandler(ZYLPrtFDefine(iContainer, iType, form, iAttributes));
}

}  // namespace

// The attributes named here are those the keys in CreateRectPatt reach, so the two must be changed
// together.
ZYLISpecObject_var ZYLPrtFRectPatt::CreateRectPattStartUp(ZYLFeatContainer* iContainer) {
  GetPrtFactoryTrace().TraPutLN("ZYLPrtFRectPatt::CreateRectPattStartUp");
  const int in = ZYLPrtFInput, neutral = ZYLPrtFNeutral;
  return PattStartUp(iContainer, StrRectPatt, "creation du startup de RectPatt",
                     {{&StrItem, tk_specobject, in},
                      {&StrLn1, tk_specobject, in},
                      {&StrLn2, tk_specobject, in},
                      {&StrNb1, tk_specobject, in},
                      {&StrNb2, tk_specobject, in},
                      {&Stri, tk_specobject, neutral},
                      {&Strj, tk_specobject, neutral},
                      {&Strs1, tk_boolean, in},
                      {&Strs2, tk_boolean, in},
                      {&StrStep1, tk_specobject, in},
                      {&StrStep2, tk_specobject, in},
                      {&StrNu, tk_specobject, in},
                      {&StrNv, tk_specobject, in},
                      {&StrAngleXY, tk_specobject, in},
                      {&strSite, tk_specobject, in},
                      {&strShape, tk_component, neutral}});
}

// Gives an empty handler, with nothing instantiated, when the startup cannot be had. The counts
// and spacings passed in are proposals that the part's defaults may replace; the positions, the
// angle and the senses are stored as given.
ZYLISpecObject_var ZYLPrtFRectPatt::CreateRectPatt(ZYLFeatContainer* iContainer, const ZYLISpecObject_var& iItem,
                                                   const ZYLISpecObject_var& iFirstLine,
                                                   const ZYLISpecObject_var& iSecondLine, int iFirstSense,
                                                   int iSecondSense, int iFirstCount, int iSecondCount,
                                                   double iFirstSpacing, double iSecondSpacing, int iNu, int iNv,
                                                   double iAngle) {
  GetPrtFactoryTrace().TraPutLN("ZYLPrtFRectPatt::CreateRectPatt");
  ZYLISpecObject_var startup = CreateRectPattStartUp(iContainer);
  if (!startup) return ZYLISpecObject_var();
  using Keys = ZYLKeySetSolidShaping;
  ZYLPrtFCreation creation;
  ZYLSpecObject* pattern = PattBegin(iContainer, startup,
                                     {{&Keys::GetKeyRectPatternItem, &iItem},
                                      {&Keys::GetKeyRectPatternLine1, &iFirstLine},
                                      {&Keys::GetKeyRectPatternLine2, &iSecondLine}},
                                     creation);
  // Fetched once, after the pattern is begun, and shared by its nine parameters.
  ZYLCkeParmFactory* parms = ZYLPrtFNeededParmFactory(iContainer);
  PattSetSense(pattern, &Keys::GetKeyRectPatternSens1, iFirstSense);
  PattSetSense(pattern, &Keys::GetKeyRectPatternSens2, iSecondSense);
  // The rows run in order, so this table is also the order in which the parameters are created
  // under the pattern.
  const struct {
    // Null on the second row of a pair, so that one trace line covers both.
    const char* trace;
    PattParmRecipe recipe;
    // A double for every row so that counts, lengths and angles fit one table; the recipe's
    // magnitude tells how to read it back.
    double value;
  } steps[] = {
      {"ZYLPrtFRectPatt::CreateRectPatt1", PattCount(StrNb1, &Keys::GetKeyRectPatternNb1, 1), double(iFirstCount)},
      {nullptr, PattCount(StrNb2, &Keys::GetKeyRectPatternNb2, 1), double(iSecondCount)},
      {"ZYLPrtFRectPatt::CreateRectPatt2", PattSpacing(StrStep1, &Keys::GetKeyRectPatternStep1), iFirstSpacing},
      {nullptr, PattSpacing(StrStep2, &Keys::GetKeyRectPatternStep2), iSecondSpacing},
      {"ZYLPrtFRectPatt::CreateRectPatt3", PattCount(StrNu, &Keys::GetKeyRectPatternNu, 0), double(iNu)},
      {nullptr, PattCount(StrNv, &Keys::GetKeyRectPatternNv, 0), double(iNv)},
      {"Lecture/Stockage Attribut i/j", PattIndex(Stri, &Keys::GetKeyRectPatterni), PattIndexValue},
      {nullptr, PattIndex(Strj, &Keys::GetKeyRectPatternj), PattIndexValue},
      {"ZYLPrtFRectPatt::CreateRectPatt3", PattAngle(StrAngleXY, &Keys::GetKeyRectPatternAngleXY, 1.0, 0), iAngle},
  };
  for (const auto& step : steps) {
    if (step.trace) GetPrtFactoryTrace().TraPutLN(step.trace);
    PattMakeParameter(parms, pattern, StrRectPatt, step.recipe, step.value, creation);
  }
  // Comes after the parameters, so the site and internal shape are added to a pattern whose values
  // are already set.
  PattEnd(iContainer, pattern, &Keys::GetKeyRectPatternSite, &Keys::GetKeyRectPatternShape, creation);
  GetPrtFactoryTrace().TraPutLN("ZYLPrtFRectPatt::CreateRectPatt4");
  // Every step that can still fail has to stay above this call, otherwise a half-made pattern
  // would remain.
  creation.Keep();
  return ZYLPrtFHandler(pattern);
}

// Declares more booleans than the rectangular type: one sense, the instance rotation and the
// complete crown, each written through PattSetSense.
ZYLISpecObject_var ZYLPrtFCircPatt::CreateCircPattStartUp(ZYLFeatContainer* iContainer) {
  GetPrtFactoryTrace().TraPutLN("ZYLPrtFCircPatt::CreateCircPattStartUp");
  const int in = ZYLPrtFInput, neutral = ZYLPrtFNeutral;
  return PattStartUp(iContainer, StrCircPatt, "creation du startup de CircPatt",
                     {{&StrItem, tk_specobject, in},
                      {&StrDir, tk_specobject, in},
                      {&StrPto, tk_specobject, in},
                      {&StrNbr, tk_specobject, in},
                      {&StrNba, tk_specobject, in},
                      {&Stri, tk_specobject, neutral},
                      {&Strj, tk_specobject, neutral},
                      {&Strsa, tk_boolean, in},
                      {&StrStepr, tk_specobject, in},
                      {&StrStepa, tk_specobject, in},
                      {&StrNr, tk_specobject, in},
                      {&StrNa, tk_specobject, in},
                      {&StrAngleXY, tk_specobject, in},
                      {&StrInstRot, tk_boolean, in},
                      {&StrCompleteCrown, tk_boolean, in},
                      {&strSite, tk_specobject, in},
                      {&strShape, tk_component, neutral}});
}

// Follows the course of CreateRectPatt with an axis and an origin point as inputs in place of two
// lines. An empty handler means that the startup could not be had and nothing was made.
ZYLISpecObject_var ZYLPrtFCircPatt::CreateCircPatt(ZYLFeatContainer* iContainer, const ZYLISpecObject_var& iItem,
                                                   const ZYLISpecObject_var& iAxis, const ZYLISpecObject_var& iOrigin,
                                                   int iAxialSense, int iRadialCount, int iAngularCount,
                                                   double iRadialSpacing, double iAngularSpacing, int iRadialPosition,
                                                   int iAngularPosition, double iAngle, int iInstanceRotation,
                                                   int iCompleteCrown) {
  GetPrtFactoryTrace().TraPutLN("ZYLPrtFCircPatt::CreateCircPatt");
  ZYLISpecObject_var startup = CreateCircPattStartUp(iContainer);
  if (!startup) return ZYLISpecObject_var();
  using Keys = ZYLKeySetSolidShaping;
  ZYLPrtFCreation creation;
  GetPrtFactoryTrace().TraPutLN("Lecture Attribut Item/Direction/PointOrigine");
  ZYLSpecObject* pattern = PattBegin(iContainer, startup,
                                     {{&Keys::GetKeyCircPatternItem, &iItem},
                                      {&Keys::GetKeyCircPatternDirection, &iAxis},
                                      {&Keys::GetKeyCircPatternOriginPoint, &iOrigin}},
                                     creation);
  ZYLCkeParmFactory* parms = ZYLPrtFNeededParmFactory(iContainer);
  // Holds eight parameters; the ninth, the angle, is made after the loop because the axial sense
  // is stored in between. The two steps and the two instance numbers may take the part's defaults.
  const struct {
    const char* trace;
    PattParmRecipe recipe;
    double value;
  } steps[] = {
      {"Lecture/Stockage Attribut Nbr/Nba", PattCount(StrNbr, &Keys::GetKeyCircPatternRadialNumber, 1),
       double(iRadialCount)},
      {nullptr, PattCount(StrNba, &Keys::GetKeyCircPatternAngularNumber, 1), double(iAngularCount)},
      {"Lecture/Stockage Attribut Stepr/Stepa", PattSpacing(StrStepr, &Keys::GetKeyCircPatternRadialStep),
       iRadialSpacing},
      {nullptr, PattAngle(StrStepa, &Keys::GetKeyCircPatternAngularStep, PattAngularStepInitial, 1), iAngularSpacing},
      {"Lecture/Stockage Attribut Nr/Na", PattCount(StrNr, &Keys::GetKeyCircPatternRadialPosition, 0),
       double(iRadialPosition)},
      {nullptr, PattCount(StrNa, &Keys::GetKeyCircPatternAngularPosition, 0), double(iAngularPosition)},
      {"Lecture/Stockage Attribut i/j", PattIndex(Stri, &Keys::GetKeyCircPatterni), PattIndexValue},
      {nullptr, PattIndex(Strj, &Keys::GetKeyCircPatternj), PattIndexValue},
  };
  for (const auto& step : steps) {
    if (step.trace) GetPrtFactoryTrace().TraPutLN(step.trace);
    PattMakeParameter(parms, pattern, StrCircPatt, step.recipe, step.value, creation);
  }
  GetPrtFactoryTrace().TraPutLN("Stockage Sens Axial");
  // Stored after the table's parameters, whereas the rectangular pattern stores its senses before
  // them.
  PattSetSense(pattern, &Keys::GetKeyCircPatternAxialSens, iAxialSense);
  GetPrtFactoryTrace().TraPutLN("Lecture/Stockage AngleXY");
  // Unlike the rectangular pattern's, its upper bound is 0.0 (both bounds
  // inactive).
  PattMakeParameter(parms, pattern, StrCircPatt,
                    PattAngle(StrAngleXY, &Keys::GetKeyCircPatternAngleXY, 1.0, 0, PattCircAngleHigh), iAngle,
                    creation);
  // This flag and the next go through the same helper as a sense, so any nonzero argument is
  // stored as 1.
  PattSetSense(pattern, &Keys::GetKeyCircPatternInstanceRotation, iInstanceRotation);
  PattSetSense(pattern, &Keys::GetKeyCircPatternCompleteCrown, iCompleteCrown);
  GetPrtFactoryTrace().TraPutLN("Stockage Feature Dans la Part");
  PattEnd(iContainer, pattern, &Keys::GetKeyCircPatternSite, &Keys::GetKeyCircPatternShape, creation);
  creation.Keep();
  return ZYLPrtFHandler(pattern);
}

// Can be called repeatedly: a site type already in the container, or a null container, ends it
// without a change.
void ZYLPrtFSite::CreateSiteStartUp(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFSite::CreateSiteStartUp");
  if (!iContainer || ZYLPrtFFindStartUp(iContainer, strSite)) return;
  // Without MfInternalFeature the site has no supertype, as the other
  // sub-feature types.
  ZYLSpecObject* internal = ZYLPrtFFindStartUp(iContainer, ZYLUnicodeString(MfInternalFeature));
  // Both attributes are lists of integers, the fifth field giving the type of their elements; the
  // null field names no feature type.
  ZYLPrtFDefine(
      iContainer, strSite, internal,
      {{&strPosi, tk_list, ZYLPrtFInput, nullptr, tk_integer}, {&strPosj, tk_list, ZYLPrtFInput, nullptr, tk_integer}});
}

// The startup is looked up again because CreateSiteStartUp returns nothing; if it is still not
// found, the handler is empty. The caller receives a new site whose two lists have not been filled
// here.
ZYLISpecObject_var ZYLPrtFSite::CreateSite(ZYLFeatContainer* iContainer) {
  CreateSiteStartUp(iContainer);
  ZYLSpecObject* startup = ZYLPrtFFindStartUp(iContainer, strSite);
  return startup ? ZYLPrtFHandler(ZYLPrtFInstanciate(startup, iContainer)) : ZYLISpecObject_var();
}

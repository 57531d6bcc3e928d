/*
 * Keeps process-wide defaults for three bind options and hands them out in new reference-counted
 * objects. Default fills them from the settings on demand, guarded by two read flags, and copies
 * them into each object, so a later change reaches only objects created afterwards.
 * ZYLSeekModeFromParameters reduces the three options to one mode.
 */
#include "ZYLBindParameters.h"

#include "ZYLSettingRepository.h"

#include <cstring>

ZYLImplementClassNoCreate(ZYLBindParameters, ZYLImplementationAdapter, ZYLImplementation, "ZYLNull",
                          "ObjectModelerBase");
ZYLBindInterface(ZYLIBindParameters, ZYLBindParameters);

namespace {
// Indexed by kind minus 1, like _values, so the kinds must run from 1 to 3.
int32_t gDefaults[3] = {0, 0, 0};
int gActivityRead = 0;
int gLoadStatusRead = 0;

bool Valid(ZYLParameterKind iKind) { return iKind >= SearchOrderOnly && iKind <= SearchOrderActivity; }

// The new object as its interface (the creation reference given up).
ZYLIBindParameters* Interface(ZYLBindParameters* iObject) {
  // QueryInterface takes the caller's reference and the adopted one is released on return; if the
  // interface is refused, the object goes away and null is returned.
  const ZYLHandler<ZYLBindParameters> object(iObject, ZYLAdopt);
  ZYLIBindParameters* out = nullptr;
  object->QueryInterface(IID_ZYLIBindParameters, reinterpret_cast<void**>(&out));
  return out;
}
}  // namespace

ZYLBindParameters::ZYLBindParameters() = default;
ZYLBindParameters::~ZYLBindParameters() = default;

int32_t ZYLBindParameters::Get(ZYLParameterKind iKind) { return Valid(iKind) ? _values[iKind - 1] : 0; }

void ZYLBindParameters::Set(ZYLParameterKind iKind, int32_t iValue) {
  if (Valid(iKind)) _values[iKind - 1] = iValue;
}

ZYLIBindParameters* ZYLBindParameters::Default() {
  ZYLSettingRepository* settings = ZYLSettingRepository::GetRepository("SymbolicLinks");
  if (!gActivityRead) {
    // Set before reading, so a missing or unknown setting is not looked up again.
    gActivityRead = 1;
    ZYLString activity;
    if (settings && settings->ReadSetting("SOActivity", &activity) > 0 && activity.CastToCharPtr()) {
      const char* text = activity.CastToCharPtr();
      if (std::strcmp(text, "SOFirst") == 0) {
        gDefaults[SearchOrderActivity - 1] = -1;
        gDefaults[NoLoad - 1] = 0;
      } else if (std::strcmp(text, "SODeActivated") == 0) {
        gDefaults[SearchOrderActivity - 1] = 1;
      } else if (std::strcmp(text, "SOOnly") == 0) {
        gDefaults[SearchOrderOnly - 1] = 1;
      }
    }
  }
  if (!gLoadStatusRead) {
    gLoadStatusRead = 1;
    int status = -1;
    if (!settings || settings->ReadSetting("LoadLinkStatus", &status) <= 0) status = -1;
    // Only a stored 0 forbids loading; a missing setting counts as -1 and allows it.
    gDefaults[NoLoad - 1] = status == 0 ? 1 : 0;
  }
  auto* parameters = new ZYLBindParameters;
  for (int kind = SearchOrderOnly; kind <= SearchOrderActivity; ++kind)
    if (gDefaults[kind - 1] != 0) parameters->Set(static_cast<ZYLParameterKind>(kind), gDefaults[kind - 1]);
  return Interface(parameters);
}

void ZYLBindParameters::ProhibitLoad() {
  // Marking the status as read keeps Default from replacing this value with the setting.
  gLoadStatusRead = 1;
  gDefaults[NoLoad - 1] = 1;
}

// The activity flag is left alone, so "SOActivity" is not read again.
void ZYLBindParameters::ResetDefault() { gLoadStatusRead = 0; }

void ZYLBindParameters::ForgetDefaults() {
  gDefaults[0] = gDefaults[1] = gDefaults[2] = 0;
  gActivityRead = gLoadStatusRead = 0;
}

ZYLIBindParameters* ZYLBindParams() { return Interface(new ZYLBindParameters); }

ZYLIBindParameters_var ZYLParametersOrDefaults(ZYLIBindParameters* iParameters) {
  if (iParameters) return ZYLIBindParameters_var(iParameters);
  return ZYLIBindParameters_var(ZYLBindParameters::Default(), ZYLAdopt);
}

int32_t ZYLSeekModeFromParameters(ZYLIBindParameters* iParameters, bool iHonourNoLoad) {
  const ZYLIBindParameters_var parameters = ZYLParametersOrDefaults(iParameters);
  if (!parameters) return 0;
  const int32_t only = parameters->Get(SearchOrderOnly);
  const int32_t activity = parameters->Get(SearchOrderActivity);
  const int32_t noLoad = parameters->Get(NoLoad);
  if (iHonourNoLoad && noLoad == 1) return 0;
  // Must precede the activity tests: with "SOOnly", only is 1 and activity 0, and the last
  // comparison would give 1 instead of 3.
  if (only == 1) return 3;
  if (activity == 1) return 2;
  // With "SOFirst", activity is -1 and only is 0, which gives 1; with both 0 the result is 0.
  if (activity < only) return 1;
  return 0;
}

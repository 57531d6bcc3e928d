/*
 * Exposes a hole feature to scripts: its type, position, dimensions, bottom and thread. Each call
 * asks the feature for an interface, mostly ZYLINewHole, or ZYLIPrtHole for the sketch and some
 * thread data, and fails if it is not there. Dimensions are handed out as parameter objects
 * through HandOut, while codes are range-checked before they cross. Head dimensions are searched
 * over the kind interfaces by HeadParm and FromKind. GiveTrace calls the class's own getters to
 * find which property a given object belongs to, so a change in a getter's result also changes
 * what is journalled.
 */
#include "ZYLMmHoleExt.h"

#include "ZYLEnv.h"
#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLIPrtLimit.h"
#include "ZYLMOMechanical.h"
#include "ZYLMetaClass.h"
#include "ZYLPartAutomation.h"
#include "ZYLPartScriptAttributes.h"
#include "ZYLPrtNames.h"

#include <any>

ZYLImplementClass(ZYLMmHoleExt, ZYLMmShapeFeatExt, ZYLDataExtension, "Hole", "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMOHole, ZYLMmHoleExt);
ZYLBindScriptBaseAs(ZYLMOHole, ZYLMmHoleExt);
ZYLBindInterface(ZYLIGenTrac, ZYLMmHoleExt);

namespace {
constexpr const char* kHole = "ZYLMmHoleExt";
// Upper bound shared by get_Type and put_Type; a new hole type has to raise it or both will refuse
// the code.
constexpr int kLastType = 4;
constexpr int kThreaded = 1;  // the feature's thread flag
constexpr int kVBottom = 1;

// Only the lookup's return code counts. The text of the variable is not examined, so HOLE_THREAD
// set to "0" gives 1 as well.
int ReadThreadSwitch() {
  const char* value = nullptr;
  return ZYLGetEnvValue("HOLE_THREAD", &value) == 0 ? 1 : 0;
}
// Nothing reads this constant. Its initialisation calls ThreadSwitch while the library loads,
// which fixes the moment the environment is read.
[[maybe_unused]] const int kThreadSwitchAtLoad = ZYLMmHoleExt::ThreadSwitch();

// A parameter asked for the scripting interface I, into the output.
template <class I>
HRESULT HandOut(const ZYLICkeParm_var& iParm, I** oOutput) {
  // A getter of the feature may leave the parameter null; that becomes E_FAIL here instead of a
  // query on nothing.
  if (!iParm) return E_FAIL;
  return ZYLScriptQueryNotNull(iParm.Get(), oOutput);
}

// The first head parameter that a kind interface of the list gives.
template <class I, class... Kinds>
HRESULT HeadParm(ZYLBaseUnknown* iFeature, I** oOutput, Kinds... iKinds) {
  // The output is checked and nulled before the search, so a hole without the dimension gives
  // E_FAIL and a null output.
  if (!oOutput) return E_INVALIDARG;
  *oOutput = nullptr;
  ZYLICkeParm_var parm;
  // The fold runs from left to right and stops at the first kind that answers. For the head depth
  // of a countersunk hole, the counterbored and counterdrilled tries give false and the
  // countersunk one fills the parameter.
  const bool found = (... || iKinds(iFeature, parm));
  return found ? HandOut(parm, oOutput) : E_FAIL;
}
// The kind interfaces answer only while the hole is of their kind.
template <class K, void (K::*Get)(ZYLICkeParm_var&)>
bool FromKind(ZYLBaseUnknown* iFeature, ZYLICkeParm_var& oParm) {
  // True means that the interface was found, not that a parameter was. If the getter leaves oParm
  // null, the search still stops and HandOut then fails.
  ZYLHandler<K> kind(iFeature);
  if (!kind) return false;
  ((*kind).*Get)(oParm);
  return true;
}

// A code of 0 or 1 read from the feature.
HRESULT BinaryCode(int iCode, int32_t* oCode) {
  // The output pointer is tested before the code, so a null output gives E_INVALIDARG even when
  // the code is out of range. On either failure nothing is written.
  if (!oCode) return E_INVALIDARG;
  if (iCode != 0 && iCode != 1) return E_FAIL;
  *oCode = iCode;
  return S_OK;
}
}  // namespace

// The local static is set on the first call, whichever code makes it. Because a reference is
// returned, assigning to it changes the switch for later put_ThreadingMode calls.
int& ZYLMmHoleExt::ThreadSwitch() {
  static int on = ReadThreadSwitch();
  return on;
}

ZYLMmHoleExt::ZYLMmHoleExt() { ZYLPartAutomationWrite("ZYLMmHoleExt::Constructor"); }
ZYLMmHoleExt::~ZYLMmHoleExt() { ZYLPartAutomationWrite("ZYLMmHoleExt::Destructor"); }

// Fetches the sketch from the feature at each call; the result is null when the hole does not
// answer ZYLIPrtHole.
ZYLISpecObject_var ZYLMmHoleExt::SketchOf() {
  ZYLIPrtHole_var hole(GetImpl(0));
  ZYLISpecObject_var sketch;
  if (hole) hole->GetSketch(sketch);
  return sketch;
}

// The type goes through a local so that a refused value, such as 5, leaves the caller's variable
// untouched.
HRESULT ZYLMmHoleExt::get_Type(int32_t* oType) {
  ZYLPartAutomationWrite(kHole, "get_Type");
  if (!oType) return E_INVALIDARG;
  ZYLINewHole_var hole(GetImpl(0));
  if (!hole) return E_FAIL;
  const int type = hole->GetType();
  if (type < 0 || type > kLastType) return E_FAIL;
  *oType = type;
  return S_OK;
}

// The code is checked before SetType: 0 to 4 pass, while -1 or 5 answer E_FAIL and leave the hole
// alone.
HRESULT ZYLMmHoleExt::put_Type(int32_t iType) {
  ZYLPartAutomationWrite(kHole, "put_Type");
  ZYLINewHole_var hole(GetImpl(0));
  if (!hole || iType < 0 || iType > kLastType) return E_FAIL;
  hole->SetType(iType);
  return S_OK;
}

// Serves both GetOrigin and GetDirection: the feature gives point and vector in one call, and
// iPoint picks which three coordinates go to indices 0, 1 and 2 of the array.
HRESULT ZYLMmHoleExt::StorePosition(SAFEARRAY* ioArray, bool iPoint) {
  ZYLINewHole_var hole(GetImpl(0));
  if (!hole) return E_FAIL;
  ZYLMathPoint origin;
  ZYLMathVector direction;
  hole->GetOrigin(origin, direction);
  const double xyz[3] = {iPoint ? origin.GetX() : direction.GetX(), iPoint ? origin.GetY() : direction.GetY(),
                         iPoint ? origin.GetZ() : direction.GetZ()};
  HRESULT status = S_OK;
  // Stops at the first failure, so the array may be partly filled: if index 1 fails, index 0
  // already holds its new value and index 2 is not attempted.
  for (int32_t i = 0; i < 3 && status >= 0; ++i) {
    VARIANT value;
    // The variant must be initialised before the conversion, because it is cleared at the end of
    // the round even when the conversion failed.
    VariantInit(&value);
    status = ConvertAnyToVariant(std::any(xyz[i]), value);
    if (status >= 0) status = InsertInVariantArray(ioArray, i, value);
    VariantClear(&value);
  }
  return status;
}

HRESULT ZYLMmHoleExt::GetOrigin(SAFEARRAY* ioOrigin) {
  ZYLPartAutomationWrite(kHole, "GetOrigin");
  return StorePosition(ioOrigin, true);
}

HRESULT ZYLMmHoleExt::GetDirection(SAFEARRAY* ioDirection) {
  ZYLPartAutomationWrite(kHole, "GetDirection");
  return StorePosition(ioDirection, false);
}

HRESULT ZYLMmHoleExt::SetOrigin(double iX, double iY, double iZ) {
  ZYLPartAutomationWrite(kHole, "SetOrigin");
  ZYLINewHole_var hole(GetImpl(0));
  if (!hole) return E_FAIL;
  hole->SetOrigin(ZYLMathPoint(iX, iY, iZ));
  return S_OK;
}

// The direction is taken from a referenced element, not from numbers as in SetOrigin. If the
// reference cannot be converted, the hole keeps its direction and the caller gets the conversion's
// status.
HRESULT ZYLMmHoleExt::SetDirection(ZYLMOReference* iElement) {
  ZYLPartAutomationWrite(kHole, "SetDirection");
  ZYLINewHole_var hole(GetImpl(0));
  if (!hole) return E_FAIL;
  ZYLISpecObject_var element;
  const HRESULT status = GetSpecFromReference(iElement, element);
  if (status >= 0) hole->SetDirection(element);
  return status;
}

// Nulling the output before the interface lookup means each later failure leaves null, not an old
// pointer.
HRESULT ZYLMmHoleExt::get_Diameter(ZYLMOLength** oDiameter) {
  ZYLPartAutomationWrite(kHole, "get_Diameter");
  if (!oDiameter) return E_INVALIDARG;
  *oDiameter = nullptr;
  ZYLINewHole_var hole(GetImpl(0));
  if (!hole) return E_FAIL;
  ZYLICkeParm_var diameter;
  hole->GetDiameter(diameter);
  return HandOut(diameter, oDiameter);
}

// Only counterbored and counterdrilled holes are asked. A countersunk or tapered hole has no entry
// here and so fails.
HRESULT ZYLMmHoleExt::get_HeadDiameter(ZYLMOLength** oDiameter) {
  ZYLPartAutomationWrite(kHole, "get_HeadDiameter");
  return HeadParm(GetImpl(0), oDiameter, FromKind<ZYLICounterBoredHole, &ZYLICounterBoredHole::GetCBDiameter>,
                  FromKind<ZYLICounterDrilledHole, &ZYLICounterDrilledHole::GetCDDiameter>);
}

HRESULT ZYLMmHoleExt::get_HeadDepth(ZYLMOLength** oDepth) {
  ZYLPartAutomationWrite(kHole, "get_HeadDepth");
  return HeadParm(GetImpl(0), oDepth, FromKind<ZYLICounterBoredHole, &ZYLICounterBoredHole::GetCBDepth>,
                  FromKind<ZYLICounterDrilledHole, &ZYLICounterDrilledHole::GetCDDepth>,
                  FromKind<ZYLICounterSunkHole, &ZYLICounterSunkHole::GetCSDepth>);
}

// A counterbored hole is not in this list, while a tapered one is, although it has neither head
// diameter nor head depth here.
HRESULT ZYLMmHoleExt::get_HeadAngle(ZYLMOAngle** oAngle) {
  ZYLPartAutomationWrite(kHole, "get_HeadAngle");
  return HeadParm(GetImpl(0), oAngle, FromKind<ZYLITaperedHole, &ZYLITaperedHole::GetAngle>,
                  FromKind<ZYLICounterDrilledHole, &ZYLICounterDrilledHole::GetCDAngle>,
                  FromKind<ZYLICounterSunkHole, &ZYLICounterSunkHole::GetCSAngle>);
}

// A null output answers E_INVALIDARG with or without the hole interface: this line of tests covers
// the missing interface, BinaryCode the other case.
HRESULT ZYLMmHoleExt::get_AnchorMode(int32_t* oMode) {
  ZYLPartAutomationWrite(kHole, "get_AnchorMode");
  ZYLINewHole_var hole(GetImpl(0));
  if (!hole) return oMode ? E_FAIL : E_INVALIDARG;
  return BinaryCode(hole->GetAnchorType(), oMode);
}

HRESULT ZYLMmHoleExt::put_AnchorMode(int32_t iMode) {
  ZYLPartAutomationWrite(kHole, "put_AnchorMode");
  ZYLINewHole_var hole(GetImpl(0));
  if (!hole || (iMode != 0 && iMode != 1)) return E_FAIL;
  hole->SetAnchorType(iMode);
  return S_OK;
}

HRESULT ZYLMmHoleExt::get_BottomType(int32_t* oType) {
  ZYLPartAutomationWrite(kHole, "get_BottomType");
  ZYLINewHole_var hole(GetImpl(0));
  if (!hole) return oType ? E_FAIL : E_INVALIDARG;
  return BinaryCode(hole->GetBottomType(), oType);
}

// Accepts just the two codes that get_BottomType can return, and tests them before the feature is
// changed.
HRESULT ZYLMmHoleExt::put_BottomType(int32_t iType) {
  ZYLPartAutomationWrite(kHole, "put_BottomType");
  ZYLINewHole_var hole(GetImpl(0));
  if (!hole || (iType != 0 && iType != 1)) return E_FAIL;
  hole->SetBottomType(iType);
  return S_OK;
}

HRESULT ZYLMmHoleExt::get_BottomAngle(ZYLMOAngle** oAngle) {
  ZYLPartAutomationWrite(kHole, "get_BottomAngle");
  if (!oAngle) return E_INVALIDARG;
  *oAngle = nullptr;
  ZYLINewHole_var hole(GetImpl(0));
  // The angle exists for scripts only on a V-shaped bottom; a flat one fails here, before the
  // limit is looked up.
  if (!hole || hole->GetBottomType() != kVBottom) return E_FAIL;
  ZYLISpecObject_var limit;
  // The bottom is the hole's start limit, the same object that get_BottomLimit hands out. The
  // angle needs its ZYLIHoleLimit interface.
  hole->GetStartLimit(limit);
  ZYLIHoleLimit_var bottom(limit.Get());
  if (!bottom) return E_FAIL;
  ZYLICkeParm_var angle;
  bottom->GetBottomAngleParm(angle);
  return HandOut(angle, oAngle);
}

HRESULT ZYLMmHoleExt::get_BottomLimit(ZYLMOLimit** oLimit) {
  ZYLPartAutomationWrite(kHole, "get_BottomLimit");
  if (!oLimit) return E_INVALIDARG;
  *oLimit = nullptr;
  ZYLINewHole_var hole(GetImpl(0));
  if (!hole) return E_FAIL;
  ZYLISpecObject_var limit;
  hole->GetStartLimit(limit);
  return limit ? ZYLScriptQueryNotNull(limit.Get(), oLimit) : E_FAIL;
}

HRESULT ZYLMmHoleExt::get_ThreadingMode(int32_t* oMode) {
  ZYLPartAutomationWrite(kHole, "get_ThreadingMode");
  if (!oMode) return E_INVALIDARG;
  ZYLINewHole_var hole(GetImpl(0));
  if (!hole) return E_FAIL;
  const int flag = hole->GetThreadType();
  // Other flags must be refused before the inversion below. Without this test a flag of 2 would
  // come out as mode 1, not threaded.
  if (flag != 0 && flag != 1) return E_FAIL;
  *oMode = flag == kThreaded ? 0 : 1;
  return S_OK;
}

HRESULT ZYLMmHoleExt::put_ThreadingMode(int32_t iMode) {
  ZYLPartAutomationWrite(kHole, "put_ThreadingMode");
  ZYLINewHole_var hole(GetImpl(0));
  if (!hole || (iMode != 0 && iMode != 1)) return E_FAIL;
  // With the switch on, the thread's attributes need the hole's own
  // interface: checked before the flag changes.
  ZYLIPrtHole_var threads;
  if (ThreadSwitch()) {
    threads = ZYLIPrtHole_var(GetImpl(0));
    if (!threads) return E_FAIL;
  }
  // Inverts in the same way as get_ThreadingMode: mode 0 stores flag 1, and mode 1 stores flag 0.
  hole->SetThreadType(iMode == 0 ? kThreaded : 0);
  // Set only when the switch is on. The call follows the flag change and is made for both modes.
  if (threads) threads->AddThreadAttribute();
  return S_OK;
}

// The sense is passed on as the feature gives it, without the inversion used for the threading
// mode.
HRESULT ZYLMmHoleExt::get_ThreadSide(int32_t* oSide) {
  ZYLPartAutomationWrite(kHole, "get_ThreadSide");
  if (!oSide) return E_INVALIDARG;
  ZYLIPrtHole_var hole(GetImpl(0));
  if (!hole) return E_FAIL;
  *oSide = hole->GetThreadSense();
  return S_OK;
}

HRESULT ZYLMmHoleExt::get_ThreadDepth(ZYLMOLength** oDepth) {
  ZYLPartAutomationWrite(kHole, "get_ThreadDepth");
  if (!oDepth) return E_INVALIDARG;
  *oDepth = nullptr;
  ZYLINewHole_var hole(GetImpl(0));
  // An unthreaded hole fails here, so its depth attribute is not looked up.
  if (!hole || hole->GetThreadType() == 0) return E_FAIL;
  ZYLISpecObject_var depth = ZYLScriptAttributeFeature(GetImpl(0), strTHDepth);
  return depth ? ZYLScriptQueryNotNull(depth.Get(), oDepth) : E_FAIL;
}

// Unlike get_ThreadDepth, this does not test the thread flag; it fails when the feature gives no
// parameter. The same holds for get_Pitch.
HRESULT ZYLMmHoleExt::get_ThreadDiameter(ZYLMOLength** oDiameter) {
  ZYLPartAutomationWrite(kHole, "get_ThreadDiameter");
  if (!oDiameter) return E_INVALIDARG;
  *oDiameter = nullptr;
  ZYLIPrtHole_var hole(GetImpl(0));
  if (!hole) return E_FAIL;
  ZYLICkeParm_var diameter;
  hole->GetThreadDiameter(diameter);
  return HandOut(diameter, oDiameter);
}

HRESULT ZYLMmHoleExt::get_Pitch(ZYLMOLength** oPitch) {
  ZYLPartAutomationWrite(kHole, "get_Pitch");
  if (!oPitch) return E_INVALIDARG;
  *oPitch = nullptr;
  ZYLIPrtHole_var hole(GetImpl(0));
  if (!hole) return E_FAIL;
  ZYLICkeParm_var pitch;
  hole->GetPitch(pitch);
  return HandOut(pitch, oPitch);
}

HRESULT ZYLMmHoleExt::Reverse() {
  ZYLPartAutomationWrite(kHole, "Reverse");
  ZYLINewHole_var hole(GetImpl(0));
  if (!hole) return E_FAIL;
  hole->ReverseDirection();
  return S_OK;
}

// Finds the property whose object has the same name as iObject and returns a trace record naming
// its getter. Null means no record, no hole, no readable name or no match.
ZYLICallTrac2* ZYLMmHoleExt::GiveTrace(ZYLBaseUnknown* iObject) {
  ZYLPartAutomationWrite(kHole, "GiveTrace");
  if (iObject) ZYLPartAutomationWrite(iObject->IsA());
  ZYLICallTrac2_var record(GenTrac(), ZYLAdopt);
  if (!record) return nullptr;
  ZYLINewHole_var hole(GetImpl(0));
  ZYLUnicodeString name;
  if (!hole || !ZYLScriptNameOf(iObject, name)) return nullptr;
  ZYLPartAutomationWrite(name.ConvertToChar());
  // Each candidate from this object's own operation (no exits); one whose
  // operation fails or whose name cannot be read is skipped.
  using Getter = HRESULT (*)(ZYLMmHoleExt&, ZYLBaseUnknown_var&);
  // Pairs a way to fetch a property with its trace label and the method name to record. The
  // lambdas capture nothing, which is what lets them convert to the plain function pointer.
  struct Candidate {
    Getter _get;
    const char* _label;
    const char* _method;
  };
  // Looks at the stored _Sketch without going through SketchOf, so the sketch takes part only if
  // it is already held.
  auto sketch = [](ZYLMmHoleExt& self, ZYLBaseUnknown_var& o) -> HRESULT {
    if (!self._Sketch) return E_FAIL;
    o = ZYLBaseUnknown_var(self._Sketch.Get());
    return S_OK;
  };
// The pointer starts null and is wrapped even when the operation fails, so each candidate leaves a
// defined value in o.
#define ZYL_HOLE_CANDIDATE(Itf, Op)                                      \
  [](ZYLMmHoleExt& self, ZYLBaseUnknown_var& o) -> HRESULT {            \
    Itf* out = nullptr;                                                 \
    const HRESULT hr = self.Op(&out);                                   \
    o = ZYLBaseUnknown_var(out, ZYLAdopt);                              \
    return hr;                                                          \
  }
  // The order decides ties: if two properties had the same name, the earlier entry would be
  // journalled. A new getter is unknown to the journal until it is listed here.
  const Candidate candidates[] = {
      {sketch, "Sketch", "get_Sketch"},
      {ZYL_HOLE_CANDIDATE(ZYLMOLimit, get_BottomLimit), "Bottom Limit", "get_BottomLimit"},
      {ZYL_HOLE_CANDIDATE(ZYLMOLength, get_Diameter), "Diameter", "get_Diameter"},
      {ZYL_HOLE_CANDIDATE(ZYLMOLength, get_ThreadDiameter), "ThreadDiameter", "get_ThreadDiameter"},
      {ZYL_HOLE_CANDIDATE(ZYLMOLength, get_Pitch), "ThreadPitch", "get_Pitch"},
      {ZYL_HOLE_CANDIDATE(ZYLMOLength, get_ThreadDepth), "Thread Angle", "get_ThreadDepth"},
      {ZYL_HOLE_CANDIDATE(ZYLMOAngle, get_BottomAngle), "Bottom Angle", "get_BottomAngle"},
      {ZYL_HOLE_CANDIDATE(ZYLMOLength, get_HeadDiameter), "Head Diameter", "get_HeadDiameter"},
      {ZYL_HOLE_CANDIDATE(ZYLMOLength, get_HeadDepth), "Head Depth", "get_HeadDepth"},
      {ZYL_HOLE_CANDIDATE(ZYLMOAngle, get_HeadAngle), "Head Angle", "get_HeadAngle"}};
#undef ZYL_HOLE_CANDIDATE
  for (const Candidate& c : candidates) {
    ZYLBaseUnknown_var candidate;
    ZYLUnicodeString candidateName;
    // Failure is normal here. On a flat-bottomed hole, for example, get_BottomAngle answers E_FAIL
    // and the loop goes on to the head dimensions.
    if (c._get(*this, candidate) < 0 || !ZYLScriptNameOf(candidate.Get(), candidateName)) continue;
    if (!(candidateName == name)) continue;
    ZYLPartAutomationWrite(c._label);
    return ZYLScriptHandOutTrace(*record, "ZYLMOHole", c._method, 1, this, iObject);
  }
  return nullptr;
}

#include "ZYLPropEditArea.h"

#include "ZYLBoardPropertiesTrace.h"
#include "ZYLBoardServices.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIPcbRepresentation.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLISpecObject.h"
#include "ZYLMetaClass.h"
#include "ZYLPropAccess.h"

#include <cstdio>
#include <memory>

ZYLImplementClassNoCreate(ZYLPropEditArea, ZYLDlgFrame, ZYLImplementation, "ZYLNull", "BoardExchangeBase");

namespace {

constexpr ZYLDlgStyle kAreaFrameStyle = ZYLCkeNoRename | ZYLCkeWithSpinner | ZYLCkeLabel;
constexpr int kAreaTextWidth = 15;
constexpr double kZeroSumSquare = 0.00001;
constexpr double kLift = 0.001;
constexpr const char* kKeepout = "PLACE_KEEPOUT";
constexpr const char* kOutline = "OTHER_OUTLINE";

// A parameter's value text read as a number (0 when it is none).
double Number(const ZYLICkeParm_var& iParm) {
  double value = 0;
  if (!iParm || std::sscanf(iParm->Show().c_str(), "%le", &value) != 1) return 0;
  return value;
}

// The first relation reading the parameter, switched on or off.
void SwitchFirstRelation(const ZYLICkeParm_var& iParm, bool iActive) {
  ZYLCkeParm* parm = iParm ? iParm->GetParm() : nullptr;
  if (!parm || parm->GetReaders().empty()) return;
  ZYLCkeRelation* first = parm->GetReaders().front();
  if (iActive) first->Activate();
  else first->Deactivate();
}

// The zero case's lifted maximum: the relations reading the heights are
// made inactive on every exit and a lifted maximum is put back, unless
// something else was written into it meanwhile; Finish does it on the
// normal path (its errors pass), the destructor on an error's way out (its
// own errors are traced: one is already passing).
class ZYLLiftedMaximum {
 public:
  ZYLLiftedMaximum(const ZYLICkeParm_var& iMaximum, const ZYLICkeParm_var& iMinimum)
      : _maximum(iMaximum), _minimum(iMinimum) {}
  ~ZYLLiftedMaximum() {
    if (_done) return;
    try {
      Restore();
    } catch (...) {
      ZYLPropTrace(2, "ZYLPropEditArea::DoApply: the maximum height could not be put back");
    }
  }
  ZYLLiftedMaximum(const ZYLLiftedMaximum&) = delete;
  ZYLLiftedMaximum& operator=(const ZYLLiftedMaximum&) = delete;

  // Lifts the maximum to iLifted; it is put back to iRestored.
  void Lift(double iLifted, double iRestored) {
    _lifted = true;
    _liftedValue = iLifted;
    _restored = iRestored;
    if (ZYLCkeParm* parm = _maximum ? _maximum->GetParm() : nullptr) parm->Valuate(iLifted);
  }
  void Finish() {
    _done = true;
    Restore();
  }

 private:
  void Restore() {
    SwitchFirstRelation(_maximum, false);
    SwitchFirstRelation(_minimum, false);
    if (ZYLCkeParm* parm = _lifted && _maximum ? _maximum->GetParm() : nullptr;
        parm && parm->Value() == _liftedValue && _liftedValue != _restored)
      parm->Valuate(_restored);
  }
  ZYLICkeParm_var _maximum;
  ZYLICkeParm_var _minimum;
  double _restored = 0;
  double _liftedValue = 0;
  bool _lifted = false;
  bool _done = false;
};

}  // namespace

ZYLPropEditArea::ZYLPropEditArea(ZYLDialog* iParent, const ZYLString& iName, const ZYLBaseUnknown_var& iObject)
    : ZYLDlgFrame(iParent, iName, ZYLPropPageStyle), _parent(iParent), _area(iObject) {
  const ZYLICkeParm_var subType = ZYLPropAttribute(_area, "ElecSubType");
  _subType = ZYLPropShown(subType);
  ZYLListVal<ZYLUnicodeString>* listed = nullptr;
  if (_area) _area->ListAttributes(listed);
  const std::unique_ptr<ZYLListVal<ZYLUnicodeString>> names(listed);
  if (!names) {
    ZYLPropTrace(1, "ZYLPropEditArea: no attribute for the area");
    SetVisibility(ZYLDlgShow);
    return;
  }
  const bool heights = _subType == kKeepout || _subType == kOutline;
  bool endLimited = false, startLimited = false;
  if (heights) {
    ZYLMOPart_var part;
    ZYLMOPad_var pad;
    if (ZYLIPcbRepresentation_var shape(_area); shape) shape->GetPad(part, pad);
    if (ZYLIPrism_var prism(static_cast<ZYLBaseUnknown*>(pad.Get())); prism) {
      endLimited = prism->GetEndType() != 0;
      startLimited = prism->GetStartType() != 0;
    }
    _applyCount = names->Size();
  } else {
    _applyCount = 1;
  }
  _frames.Make(names->Size());
  for (int i = 1; i <= names->Size(); ++i) {
    const std::string name = (*names)[i].ConvertToChar();
    ZYLICkeParm_var parm;
    _area->GetAttribute((*names)[i], parm);
    if (name.find("ElecSubType") != std::string::npos) {
      ZYLPropSetAccess(parm, ZYLCkeDriven);
    } else if (name.find("ElecHeightMin") != std::string::npos && _subType == kKeepout) {
      ZYLPropSetAccess(parm, startLimited ? ZYLCkeDriven : ZYLCkeEditable);
    } else if (name.find("ElecHeightMax") != std::string::npos && heights) {
      ZYLPropSetAccess(parm, endLimited ? ZYLCkeDriven : ZYLCkeEditable);
    } else {
      continue;
    }
    ZYLICkeParamFrame_var editing(parm);
    if (!editing) continue;
    ZYLCkeParamFrame* frame = editing->GetInPanelEdition(nullptr, this, kAreaFrameStyle, ZYLString(name.c_str()));
    frame->SetLabelName(BuildLabelName((*names)[i], "PCBDictionaryNLS").ConvertToChar());
    frame->SetVisibleTextWidth(kAreaTextWidth);
    _frames.Put(i, frame);
  }
  SetVisibility(ZYLDlgShow);
}

ZYLPropEditArea::~ZYLPropEditArea() {
  _frames.Clear();
  _area = NULL_var;
}

void ZYLPropEditArea::UpdatePadSketches() {
  ZYLIProduct_var product(_area);
  ZYLIProduct_var reference(product ? product->GetReferenceProduct() : nullptr, ZYLAdopt);
  if (!reference) return;
  _SEQUENCE_ZYLBaseUnknown_ptr* members = ListMembersPCB(reference, "ZYLIPrism");
  if (!members) return;
  // Releases the members and deletes the sequence on every exit.
  struct Release {
    _SEQUENCE_ZYLBaseUnknown_ptr* members;
    ~Release() { ZYLReleaseMembers(members); }
  } release{members};
  for (uint32_t i = 0; i < members->length(); ++i) {
    ZYLIPrism_var prism((*members)[i]);
    ZYLISpecObject_var profile = prism ? prism->GetProfile() : ZYLISpecObject_var();
    if (profile && !profile->IsUpToDate(nullptr)) profile->Update(nullptr);
  }
}

void ZYLPropEditArea::DoApply() {
  const ZYLICkeParm_var maximum = ZYLPropAttribute(_area, "ElecHeightMax");
  const ZYLICkeParm_var minimum = ZYLPropAttribute(_area, "ElecHeightMin");
  const auto significant = [&] {
    const double sum = Number(maximum) + Number(minimum);
    return sum * sum > kZeroSumSquare;
  };
  // The case follows the stored heights; an edit that makes them add up to
  // zero is rebuilt as the zero case, not as a pad without length.
  const bool stored = significant();
  if (stored) {
    SwitchFirstRelation(maximum, true);
    SwitchFirstRelation(minimum, true);
    _frames.Apply(_applyCount);
    if (significant()) {
      UpdatePadSketches();
      return;
    }
  }
  // The heights add up to zero: lift the maximum for the rebuild. The value
  // text shows the stored unit, in which the parameter is also valued.
  double factor = 1.0;
  if (const ZYLICkeMagnitude* magnitude = maximum ? maximum->GetMagnitude() : nullptr;
      magnitude && ZYLParmDictionary::FindMagnitude(magnitude->Name())) {
    factor = 1.0;
    ZYLPropTrace(0, "ZYLPropEditArea::DoApply factor " + std::to_string(static_cast<long>(factor)));
  }
  // The frames write first: lifting the maximum refreshes its frame, which
  // would drop the user's edit of it; the maximum is lifted from what they
  // wrote.
  ZYLLiftedMaximum lifted(maximum, minimum);
  if (!stored) _frames.Apply(_applyCount);
  const double written = Number(maximum);
  lifted.Lift(factor * written + kLift, factor * written);
  UpdatePadSketches();
  lifted.Finish();
}

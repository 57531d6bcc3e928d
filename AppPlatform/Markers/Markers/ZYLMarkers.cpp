/*
 * Creates 3D text markers for a document and records what is done to them. Each setter of a marker
 * adds its name to a call list, so the order of the calls can be read back. The two event
 * functions write to one log shared by the whole process, and creation is also dispatched to the
 * marker's own model events.
 */
#include "ZYLMarkers.h"

#include "ZYLExtIModelEvents.h"
#include "ZYLIModelEvents.h"
#include "ZYLMetaClass.h"
#include "ZYLModelNotifications.h"
#include "ZYLProperties.h"

// The late type of 3D text markers, which their property list extends.
static constexpr const char* ZYLMarkersTextMarkerType = "ZYL3DTextMarker";
static constexpr int ZYLMarkersPointSize = 3;

// The property list of a 3D text marker.
class ZYL3DTextMarkerProperties : public ZYLProperties {
  ZYLDeclareClass;
};

// The model events of a 3D text marker.
class ZYL3DTextMarkerEvents : public ZYLExtIModelEvents {
  ZYLDeclareClass;
};

ZYLImplementClass(ZYL3DTextMarker, ZYLBaseUnknown, ZYLImplementation, ZYLMarkersTextMarkerType, "Markers");
// Tied to the marker by its late type name alone, so the string must equal the one ZYL3DTextMarker
// is implemented under. ZYLMarkerCreateModelEvent relies on this to get ZYLIModelEvents from a
// marker.
ZYLImplementClass(ZYL3DTextMarkerEvents, ZYLExtIModelEvents, ZYLDataExtension, ZYLMarkersTextMarkerType, "Markers");
ZYLBindInterface(ZYLIModelEvents, ZYL3DTextMarkerEvents);
ZYLImplementClass(ZYL3DTextMarkerProperties, ZYLProperties, ZYLDataExtension, ZYLMarkersTextMarkerType, "Markers");
ZYLBindInterface(ZYLIProperty, ZYL3DTextMarkerProperties);
ZYLDefineInterface(ZYLIPersistent3DMarker,
                   {0x7a41c2e1, 0x3b90, 0x4d2a, {0x8e, 0x17, 0x52, 0xa4, 0x0c, 0x6b, 0x91, 0x01}});
ZYLImplementClass(ZYLPersistent3DMarkerExt, ZYLBaseUnknown, ZYLDataExtension, "ZYLDocument", "Markers");
ZYLBindInterface(ZYLIPersistent3DMarker, ZYLPersistent3DMarkerExt);
ZYLImplementClass(ZYLMarker3DTextRep, ZYL3DRep, ZYLImplementation, "ZYLNull", "Markers");

ZYL3DTextMarker::ZYL3DTextMarker() = default;
ZYL3DTextMarker::~ZYL3DTextMarker() = default;

void ZYL3DTextMarker::SetText(const ZYLUnicodeString& iText) {
  _text = iText;
  _calls.emplace_back("Text");
}

void ZYL3DTextMarker::SetValue(int iValue) {
  _value = iValue;
  _calls.emplace_back("Value");
}

// The call is recorded even when the size is not 3, but the old coordinates then stay. The
// collection counts from 1, so iPoint[1] goes to _point[0].
void ZYL3DTextMarker::SetPoint(const ZYLRawColldouble& iPoint) {
  _calls.emplace_back("Point");
  if (iPoint.Size() != ZYLMarkersPointSize) return;
  for (int i = 0; i < ZYLMarkersPointSize; ++i) _point[i] = iPoint[i + 1];
}

void ZYL3DTextMarker::SetSize(double iSize) {
  _size = iSize;
  _calls.emplace_back("Size");
}

void ZYL3DTextMarker::SetLinkedObject(ZYLBaseUnknown* iObject) {
  _linked = iObject;
  _calls.emplace_back("LinkedObject");
}

ZYLPersistent3DMarkerExt::ZYLPersistent3DMarkerExt() = default;
ZYLPersistent3DMarkerExt::~ZYLPersistent3DMarkerExt() = default;

ZYL3DTextMarker* ZYLPersistent3DMarkerExt::Create3DTextMarker() {
  auto marker = ZYLMake<ZYL3DTextMarker>();
  _markers.push_back(marker);
  // This reference is for the caller, who must release it; the local handler gives up its own on
  // return.
  marker->AddRef();
  return marker.Get();
}

ZYLMarker3DTextRep::ZYLMarker3DTextRep(const ZYLUnicodeString& iText, const ZYLMathPointf& iPoint, int iValue)
    : _text(iText), _point(iPoint), _value(iValue) {}
ZYLMarker3DTextRep::~ZYLMarker3DTextRep() = default;

std::vector<ZYLMarkerEvent>& ZYLMarkerEventLog() {
  // Made on the first call, so it can be used whatever the order in which other statics are set
  // up.
  static std::vector<ZYLMarkerEvent> log;
  return log;
}

void ZYLMarkerCreateModelEvent(ZYLBaseUnknown* iMarker, ZYLBaseUnknown* iFather) {
  if (!iMarker) return;
  // Logged before the interface is asked for, so a marker without model events still leaves an
  // entry, though nothing is dispatched.
  ZYLMarkerEventLog().push_back({"Create", ZYLBaseUnknown_var(iMarker), ZYLBaseUnknown_var(iFather)});
  ZYLIModelEvents_var events(iMarker);
  if (!events) return;
  ZYLCreate creation(iMarker, iFather);
  events->Dispatch(creation);
}

void ZYLMarkerModifSpecEvent(ZYLBaseUnknown* iMarker) {
  if (!iMarker) return;
  // Only logged, with a null father; unlike creation, no event is dispatched here.
  ZYLMarkerEventLog().push_back({"ModifSpec", ZYLBaseUnknown_var(iMarker), ZYLBaseUnknown_var()});
}

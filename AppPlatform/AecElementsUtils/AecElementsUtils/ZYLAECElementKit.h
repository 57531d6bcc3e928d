// Makes plant elements for tests and samples: features of a feature
// container (the container holds them; they go with it and are saved with
// its document), answering the element interfaces of ZYLIAECElement.h
// through the extensions of ZYLAECElementExt.h. Lengths in millimetres.
// A null container or element makes nothing and answers null.
#ifndef ZYLAECElementKit_h
#define ZYLAECElementKit_h

#include "CORBAAny.h"
#include "ZYLUnicodeString.h"

class ZYLFeatContainer;
class ZYLSpecObject;

class ZYLAECElementKit {
 public:
  // The late types of elements: parts (conduits, elbows, equipment, and
  // segments once they have nodes) and strings of segments.
  static constexpr const char* PartType = "ZYL_*AEC_MDLR_APRT";
  static constexpr const char* StringType = "ZYL_*AEC_MDLR_ASTG";
  // Their common supertype, and the type of connectors and segment nodes.
  static constexpr const char* ElementType = "ZYLAECElementFeat";
  static constexpr const char* LocationType = "ZYLAECLocationFeat";

  // A new element of late type iLateType (PartType or StringType; any
  // other answers null) with its label and class name.
  static ZYLSpecObject* CreateElement(ZYLFeatContainer* iContainer, const char* iLateType,
                                      const ZYLUnicodeString& iLabel, const ZYLUnicodeString& iClassName);
  // Adds a property (a text, integer or double value; S_OK) to the
  // element's list; E_INVALIDARG for another kind or no element.
  static HRESULT AddProperty(ZYLSpecObject* iElement, const ZYLUnicodeString& iName, const CORBAAny& iValue);
  // Appends a connector, or a node of the element's segment (on a string:
  // a node of a string of the previous generation), at iOrigin with the
  // vectors iFirst (its direction) and iSecond.
  static ZYLSpecObject* AddConnector(ZYLSpecObject* iElement, const double iOrigin[3], const double iFirst[3],
                                     const double iSecond[3]);
  static ZYLSpecObject* AddSegmentNode(ZYLSpecObject* iElement, const double iOrigin[3], const double iFirst[3],
                                       const double iSecond[3]);
  // Appends a segment element to a string element.
  static void AddSegment(ZYLSpecObject* iString, ZYLSpecObject* iSegment);
};

#endif

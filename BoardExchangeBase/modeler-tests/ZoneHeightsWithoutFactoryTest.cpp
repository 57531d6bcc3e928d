// A zone whose heights are reached without its electrical container (no
// parameter factory): the heights still take the pad's offsets, nothing is
// tied, and the missing relations are traced.
#include "BoardShapeFixture.h"
#include "BoardTraceCapture.h"
#include "ZYLCkeParm.h"
#include "ZYLICkeParm.h"
#include "ZYLIPcbObject.h"
#include "ZYLPcbHeightRelations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Answers the board object's attributes of another object, and nothing of
// its electrical services.
class HeightsOnlyZone : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // The class and name queries, like the attribute calls below, go straight to the wrapped zone,
  // so code reading the heights through this object reaches the zone's own parameters.
  HRESULT GetClassType(ZYLUnicodeString& oType) { return _zone->GetClassType(oType); }
  HRESULT GetClassNameW(ZYLUnicodeString& oName) { return _zone->GetClassNameW(oName); }
  HRESULT GetAttribute(const ZYLUnicodeString& iName, ZYLICkeParm_var& oParameter) {
    return _zone->GetAttribute(iName, oParameter);
  }
  HRESULT ListAttributes(ZYLListVal<ZYLUnicodeString>*& oNames) { return _zone->ListAttributes(oNames); }
  // This one is not forwarded, so a delete asked of the wrapper fails and leaves the wrapped
  // zone's extension in place.
  HRESULT DeleteExtension() { return E_FAIL; }
  // Must be set before the first call, since the forwarding methods dereference it without a
  // check.
  ZYLIPcbObject_var _zone;
};
ZYLImplementClass(HeightsOnlyZone, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "BoardModelerTests");
ZYLBindInterface(ZYLIPcbObject, HeightsOnlyZone);

namespace {

using ZoneHeightsWithoutFactory = BoardShapeTest;

TEST_F(ZoneHeightsWithoutFactory, TheHeightsTakeTheOffsetsAndNothingIsTied) {
  ZYLIProduct_var board = AddObject("Board", "ElecBoard");
  ZYLRawColldouble outline = BoardOutline({{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}, {0, 0, 0}});
  double thickness = 1.6;
  ASSERT_EQ(ZYLIPcbRepresentation_var(board)->AddRepresentation(&outline, ZYLMathPlane(), ZYLMathVector(0, 0, 1),
                                                                &thickness),
            S_OK);
  ZYLIProduct_var zone = AddObject("Keepout", "ElecZone");
  ZYLRawColldouble loop = BoardOutline({{10, 10, 0}, {20, 10, 0}, {20, 20, 0}, {10, 20, 0}, {10, 10, 0}});
  ASSERT_EQ(ZYLIPcbRepresentation_var(zone)->AddZoneRepresentation("TOP", _root, &loop, -1.0, 5.0), S_OK);
  const ZYLMOPad_var pad = PadOf(zone);
  const auto [end, start] = PadOffsets(pad);
  ASSERT_TRUE(pad && end && start);
  ZYLICkeParm_var high, low;
  ZYLIPcbObject_var(zone)->GetAttribute(ZYLUnicodeString("ElecHeightMax"), high);
  ZYLIPcbObject_var(zone)->GetAttribute(ZYLUnicodeString("ElecHeightMin"), low);
  ASSERT_TRUE(high && low);
  // Both heights are moved 3.0 away from their offsets first, so the equalities checked at the end
  // can come only from the call and not from the starting values.
  high->GetParm()->Valuate(end->Value() + 3.0);
  low->GetParm()->Valuate(start->Value() + 3.0);
  // The driver counts are taken before the call, because a tie would add a driver to an offset;
  // equal counts afterwards show that none was made.
  const size_t endDrivers = end->GetDrivers().size(), startDrivers = start->GetDrivers().size();

  // Created with a plain new and given back by Release below, once the call has returned; the
  // checks after that read the zone's own parameters and not this object.
  HeightsOnlyZone* heightsOnly = new HeightsOnlyZone();
  heightsOnly->_zone = ZYLIPcbObject_var(zone);
  ZYLPcbHeightRelations relations;
  // Starts as S_OK so that the E_FAIL expected below has to come from the call itself.
  HRESULT tied = S_OK;
  const Lines traced = TraceOf(
      [&] { tied = ZYLPcbTieZoneHeights(heightsOnly, static_cast<ZYLBaseUnknown*>(pad.Get()), relations); });
  EXPECT_EQ(tied, E_FAIL);
  heightsOnly->Release();
  EXPECT_EQ(relations.end, nullptr);
  EXPECT_EQ(relations.start, nullptr);
  EXPECT_EQ(high->GetParm()->Value(), end->Value());
  EXPECT_EQ(low->GetParm()->Value(), start->Value());
  EXPECT_EQ(end->GetDrivers().size(), endDrivers);
  EXPECT_EQ(start->GetDrivers().size(), startDrivers);
  EXPECT_TRUE(Holds(traced, "rel1 KO"));
  EXPECT_TRUE(Holds(traced, "rel2 KO"));
}

}  // namespace

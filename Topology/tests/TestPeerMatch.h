// The comparison of a boolean's result with Open CASCADE's beside it, for
// the peer tables: distinct cell counts (ours where a row gives them, the
// peer's otherwise), closed shells, a converted shape that
// BRepCheck_Analyzer finds valid and encloses the peer's volume within
// 1e-6 relative.
// Failures: reported through GoogleTest; a result that does not convert
// ends the comparison.
#ifndef TestPeerMatch_h
#define TestPeerMatch_h

#include <gtest/gtest.h>

#include <cstdint>
#include <ios>

#include "TestPeerSolids.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXShell.h"
#include "ZYLGeoFactory.h"
#include "ZYLTopologicalOperator.h"

// Our boolean of fresh bodies of first and second, made in factory: the
// result, or null with a failure when it raises or answers nothing.
inline ZYLBody* PeerRunFresh(ZYLGeoFactory& factory, PeerOperation operation, const PeerSolid& first,
                             const PeerSolid& second) {
  ZYLBody* a = BuildPeerBody(factory, first);
  ZYLBody* b = BuildPeerBody(factory, second);
  ZYLTopologicalOperator op(&factory, nullptr, nullptr);
  ZYLBody* result = nullptr;
  const uint32_t raised = RaisedId([&] { result = PeerRunOurs(op, operation, a, b); });
  if (raised) {
    ADD_FAILURE() << "raises 0x" << std::hex << raised;
    return nullptr;
  }
  if (!result) ADD_FAILURE() << "no result";
  return result;
}

// The solid alone: closed shells, valid once converted, the volume within
// 1e-6 relative (measured adaptively with adaptive set; with peer, the
// peer's shape's volume read beside ours, PeerVolumesBeside).
inline void ExpectPeerSolid(ZYLBody* result, double volume, bool adaptive = false, const TopoDS_Shape* peer = nullptr) {
  for (ZYLCXShell* shell : PeerShells(result)) EXPECT_TRUE(shell->IsClosed());
  const PeerConversion converted = PeerShapeOfBody(result);
  ASSERT_TRUE(converted.failure.empty()) << converted.failure;
  EXPECT_TRUE(PeerValid(converted.shape));
  double measured = 0;
  if (peer)
    PeerVolumesBeside(converted.shape, *peer, measured, volume);
  else
    measured = adaptive ? PeerVolumeFine(converted.shape) : PeerVolume(converted.shape);
  EXPECT_NEAR(measured, volume, 1e-6 * volume);
}

inline void ExpectPeerMatch(ZYLBody* result, const TopoDS_Shape& expected, const PeerCounts& ours = PeerCounts{}) {
  EXPECT_EQ(PeerCountBody(result), ours == PeerCounts{} ? PeerCountShapeAsOurs(expected) : ours);
  ExpectPeerSolid(result, 0, false, &expected);
}

#endif

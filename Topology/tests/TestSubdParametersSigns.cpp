/*
 * Checks the values, ownership rules and refusals of the small pieces that the rest of the library
 * builds on: first the parameter and debug objects, then the sign, position and confusion-limit
 * tables, and last a few record types. Refusals go through RaisedId, which runs a lambda and gives
 * the id of the error it raised, or 0 when nothing was raised. The current parameters, the debug
 * object and the check modes are process-wide state, so a test that changes them must leave usable
 * values for the tests that run after it. The table tests spell out expected results row by row,
 * so a changed entry in the library has to be changed here too.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestTopologyHelpers.h"
#include "ZYLGeoOperator.h"
#include "ZYLKRNDebug.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdRecords.h"
#include "ZYLSubdSigns.h"
#include "ZYLTopologyErrors.h"
#include "ZYLTrace.h"

namespace {

// --- parameters

TEST(SubdParameters, DefaultsOfAFreshObject) {
  // A local object, not the one from GetParameters(), so settings left by another test cannot
  // change the values read here.
  ZYLSubdParameters p;
  // The getters run while the array is being filled, so each row holds a value already read; the
  // name tells which row failed.
  struct Case {
    const char* name;
    int value;
    int expected;
  } cases[] = {
      {"confusion management", p.GetConfusionManagement(), ZYLSubdTrue},
      {"subd session", p.GetSubdSession(), ZYLSubdFalse},
      {"vertex journalling", p.GetVertexJournalling(), ZYLSubdFalse},
      {"edge journalling", p.GetEdgeJournalling(), ZYLSubdFalse},
      {"face journalling", p.GetFaceJournalling(), ZYLSubdTrue},
      {"conditional edge intersection", p.GetConditionalEdgeIntersection(), ZYLSubdFalse},
      {"disconnect only modelisable", p.GetDisconnectOnlyModelisableOccs(), ZYLSubdTrue},
      {"report on adjacent", p.GetReportOnAdjacent(), ZYLSubdFalse},
      {"manifold report", p.GetManifoldReport(), ZYLSubdTrue},
      {"no simplification", p.GetNoSimplif(), ZYLSubdFalse},
      {"optimized union 1", p.GetOptimizedUnion(1), ZYLSubdFalse},
      {"optimized union 2", p.GetOptimizedUnion(2), ZYLSubdFalse},
      {"multi-thread", p.GetMultiThread(), 0},
      {"attribute keys", p.GetAttributeKeyForFacesToIntersect() + p.GetAttributeKeyForFaceVsVolPosition(), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
  EXPECT_EQ(p.GetActiveBody(), nullptr);
  EXPECT_EQ(p.GetCheckValidity(), nullptr);
  EXPECT_EQ(p.GetCouplingFunction(), nullptr);
  EXPECT_EQ(p.GetMultiThreadIntersector(), nullptr);
  // Must be an ASSERT: the next two lines dereference the pointer, and an EXPECT would carry on
  // into a null.
  ASSERT_NE(p.GetUnsetCLV(), nullptr);
  EXPECT_EQ(p.GetUnsetCLV()->GetGeometricType(), ZYLSubdConfusionLimitUnset);
  EXPECT_EQ(p.GetUnsetCLV()->GetLimit(), nullptr);
}

// Operand 0 writes both flags, 1 or 2 writes one. After (0, True) and then (2, False), operand 1
// still reads True and operand 2 reads False.
TEST(SubdParameters, OptimizedUnionWhichSelectsTheOperand) {
  ZYLSubdParameters p;
  p.SetOptimizedUnion(0, ZYLSubdTrue);  // both
  EXPECT_EQ(p.GetOptimizedUnion(1), ZYLSubdTrue);
  EXPECT_EQ(p.GetOptimizedUnion(2), ZYLSubdTrue);
  // Reading an operand other than 1 or 2 does not raise; it answers Undetermined, so callers must
  // compare with a named value.
  EXPECT_EQ(p.GetOptimizedUnion(3), ZYLSubdUndetermined);
  p.SetOptimizedUnion(2, ZYLSubdFalse);
  EXPECT_EQ(p.GetOptimizedUnion(1), ZYLSubdTrue);
  EXPECT_EQ(p.GetOptimizedUnion(2), ZYLSubdFalse);
}

// Copying compiles but raises when it runs, so an accidental pass by value is found only by
// executing it. Both construction and assignment are covered for the parameters, construction
// alone for the debug object.
TEST(SubdParameters, CopyIsRefused) {
  ZYLSubdParameters p;
  EXPECT_EQ(RaisedId([&] { ZYLSubdParameters copy(p); }), ZYLSubdErrCopyOrEqualOpIllegal);
  ZYLSubdParameters other;
  EXPECT_EQ(RaisedId([&] { other = p; }), ZYLSubdErrCopyOrEqualOpIllegal);
  ZYLSubdDebug d;
  EXPECT_EQ(RaisedId([&] { ZYLSubdDebug copy(d); }), ZYLSubdErrCopyOrEqualOpIllegal);
}

// Ownership moves with each swap: SetParameters takes over the new object and gives the old one up
// to the caller, who must delete it. The exit function deletes the installed object, and a second
// call finds nothing left and still returns 0.
TEST(SubdParameters, SetParametersHandsThePreviousBackAndExitDeletesOnce) {
  // Same object as previous below, so this pointer dangles once previous is deleted; the
  // comparison has to come before that.
  ZYLSubdParameters* first = GetParameters();
  auto* mine = new ZYLSubdParameters();
  ZYLSubdParameters* previous = SetParameters(mine);
  EXPECT_EQ(previous, first);  // the caller owns it now
  EXPECT_EQ(GetParameters(), mine);
  delete previous;
  EXPECT_EQ(ZYLGGABooleanAtExit(), 0);  // deletes mine (ASan sees a second delete)
  EXPECT_EQ(ZYLGGABooleanAtExit(), 0);
  // After the exit function a new object must be available on demand, because later tests in the
  // same process call GetParameters() too.
  ZYLSubdParameters* fresh = GetParameters();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->GetFaceJournalling(), ZYLSubdTrue);
}

// Replacing the built-in switches returns null rather than their address, so a caller may delete
// whatever comes back without freeing something it does not own.
TEST(SubdParameters, SetSubdDebugHandsThePreviousBack) {
  auto* mine = new ZYLSubdDebug();
  EXPECT_EQ(SetSubdDebug(mine), nullptr);  // the built-in switches stay the process's
  EXPECT_EQ(GetSubdDebug(), mine);
  auto* other = new ZYLSubdDebug();
  ZYLSubdDebug* back = SetSubdDebug(other);
  EXPECT_EQ(back, mine);
  delete back;
  // Installing null takes other out and hands it back for deletion; GetSubdDebug() then still
  // gives an object, not null.
  delete SetSubdDebug(nullptr);
  EXPECT_NE(GetSubdDebug(), nullptr);
}

// Only its address matters: the scope test installs it as the validity callback and compares
// pointers.
void SomeCheck(ZYLSubdOccurence*, ZYLSubdOccurence*, ZYLSubdArrayOccurenceP*, ZYLSubdArrayOccurenceP*,
               ZYLSubdArrayOccurenceP*) {}

// A scope makes its own parameters current until the block ends, then puts the outer ones back.
// The validity callback and the multi-thread value are carried in; edge journalling and the
// attribute key start from their defaults, so the outer True and 7 read as False and 0 inside.
TEST(SubdParameters, ScopeCarriesCallbacksAndMultiThreadOnly) {
  ZYLSubdParameters* outer = GetParameters();
  outer->SetCheckValidity(&SomeCheck);
  // Values unlike the defaults, so that a carried setting can be told from a reset one.
  outer->SetMultiThread(-1);
  outer->SetEdgeJournalling(ZYLSubdTrue);
  outer->SetAttributeKeyForFacesToIntersect(7);
  {
    ZYLSubdParametersScope scope;
    EXPECT_EQ(GetParameters(), &scope.Get());
    EXPECT_EQ(GetParameters()->GetCheckValidity(), &SomeCheck);
    EXPECT_EQ(GetParameters()->GetMultiThread(), -1);
    EXPECT_EQ(GetParameters()->GetEdgeJournalling(), ZYLSubdFalse);
    EXPECT_EQ(GetParameters()->GetAttributeKeyForFacesToIntersect(), 0);
  }
  EXPECT_EQ(GetParameters(), outer);
  // outer is the process's own object and outlives this test, so the defaults are put back by
  // hand.
  outer->SetCheckValidity(nullptr);
  outer->SetMultiThread(0);
  outer->SetEdgeJournalling(ZYLSubdFalse);
  outer->SetAttributeKeyForFacesToIntersect(0);
}

// A switch is turned on by a plain write through a pointer, which can notify nobody; the modes
// follow when the switch is read through its getter. That is why each getter is called before the
// modes are checked.
TEST(SubdDebug, CheckSwitchDrivesTheOperatorsCheckMode) {
  ZYLSubdDebug debug;
  // Both modes are static and may have been left on, so the test starts from a known 0.
  ZYLGeoOperator::SetCheckGeometry(0);
  ZYLKRNActivateDebug::SetDebugMode(0);
  EXPECT_EQ(debug.GetCheck(), 0);
  EXPECT_EQ(ZYLGeoOperator::GetCheckGeometry(), 0);
  EXPECT_EQ(ZYLKRNActivateDebug::GetDebugMode(), 0);

  *debug.GetTrace(ZYLSubdDebug::SwitchCheck)->GetOnOffPointer() = 1;
  EXPECT_EQ(debug.GetCheck(), 1);
  EXPECT_EQ(ZYLGeoOperator::GetCheckGeometry(), 1);
  EXPECT_EQ(ZYLKRNActivateDebug::GetDebugMode(), 1);

  // Cleared so that a 1 seen afterwards can come only from the switches read next. Check is still
  // on, yet the mode stays 0 because GetCheck() is not called again.
  ZYLKRNActivateDebug::SetDebugMode(0);
  *debug.GetTrace(ZYLSubdDebug::SwitchInter)->GetOnOffPointer() = 1;
  EXPECT_EQ(debug.GetInter(), 1);
  EXPECT_EQ(ZYLKRNActivateDebug::GetDebugMode(), 0);  // Inter does not debug the kernel
  *debug.GetTrace(ZYLSubdDebug::SwitchVisuHT)->GetOnOffPointer() = 1;
  EXPECT_EQ(debug.GetVisuHT(), 1);
  EXPECT_EQ(ZYLKRNActivateDebug::GetDebugMode(), 1);
  // The channels are shared by name: they go off again for the other tests.
  for (auto which : {ZYLSubdDebug::SwitchCheck, ZYLSubdDebug::SwitchInter, ZYLSubdDebug::SwitchVisuHT})
    *debug.GetTrace(which)->GetOnOffPointer() = 0;
  // The modes outlive the local debug object, so they are cleared separately from the channels.
  ZYLGeoOperator::SetCheckGeometry(0);
  ZYLKRNActivateDebug::SetDebugMode(0);
  EXPECT_EQ(GetActivateDebug()->GetName(), "Scar");
}

// --- signs and tables

constexpr ZYLSubdSign P = ZYLSubdSignPlus, M = ZYLSubdSignMinus, X = ZYLSubdSignCross, T = ZYLSubdSignTouch,
                      Q = ZYLSubdSignUnknown;

// Rows are the first sign and columns the second, by numeric value. The last two checks pin that
// numbering: Before(T, M) reads row 3, column 1, which is Out, and After(P, T) reads row 3, column
// 0, which is In, and inverts it to Out.
TEST(SubdSigns, PositionTableHasItsTwentyFiveEntries) {
  const ZYLSubdPosition I = ZYLSubdPosIn, O = ZYLSubdPosOut, U = ZYLSubdPosUnknown;
  const ZYLSubdPosition expected[5][5] = {
      {I, U, I, U, U}, {U, O, O, U, U}, {U, U, U, U, U}, {I, O, U, U, U}, {U, U, U, U, U}};
  const ZYLSubdPositionTable* table = ZYLSubdGetPositionTable();
  ASSERT_EQ(table, ZYLSubdGetPositionTable());
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) {
      const auto a = static_cast<ZYLSubdSign>(i), b = static_cast<ZYLSubdSign>(j);
      EXPECT_EQ(table->EvaluateBeforePosition(a, b), expected[i][j]) << i << "," << j;
      // The after position is the before position with the two signs exchanged and the result
      // inverted, so the two lookups must be changed together.
      EXPECT_EQ(table->EvaluateAfterPosition(a, b), ZYLSubdInvertPosition(expected[j][i])) << i << "," << j;
    }
  EXPECT_EQ(table->EvaluateAfterPosition(P, T), ZYLSubdPosOut);
  EXPECT_EQ(table->EvaluateBeforePosition(T, M), ZYLSubdPosOut);
}

TEST(SubdSigns, SignsBeyondTheTableAreRefused) {
  const ZYLSubdPositionTable* table = ZYLSubdGetPositionTable();
  // 5 is the first value past the last row and -1 the first below row 0; unchecked, they would
  // index outside the table.
  for (int bad : {5, 7, -1, 1000})
    EXPECT_EQ(RaisedId([&] { table->EvaluateBeforePosition(static_cast<ZYLSubdSign>(bad), P); }), ZYLSubdErrAbort)
        << bad;
  EXPECT_EQ(RaisedId([&] { table->EvaluateAfterPosition(P, static_cast<ZYLSubdSign>(7)); }), ZYLSubdErrAbort);
}

// The inversions look alike but are not interchangeable: ZYLSubdInvertSign turns X into T, while
// ZYLSubdInvertValuatedSign leaves X alone.
TEST(SubdSigns, NamesAndInversions) {
  EXPECT_STREQ(ZYLSubdSignName(7), "!");
  EXPECT_STREQ(ZYLSubdSignName(5), "0");
  EXPECT_STREQ(ZYLSubdSignName(2), ">>");
  EXPECT_STREQ(ZYLSubdBooleanName(0), "???");
  EXPECT_EQ(ZYLSubdInvertSign(X), T);
  EXPECT_EQ(ZYLSubdInvertValuatedSign(X), X);
  EXPECT_EQ(ZYLSubdInvertPosition(ZYLSubdPosBoundary), ZYLSubdPosBoundary);
  EXPECT_EQ(ZYLSubdInvertEdgeGeometricSign(5), 5);
  // 2 becomes 5 but 5 stays 5, so inverting twice does not give the first value back.
  EXPECT_EQ(ZYLSubdInvertEdgeGeometricSign(2), 5);
  EXPECT_EQ(ZYLSubdInvertEdgeGeometricSign(3), 4);
  EXPECT_EQ(RaisedId([] { ZYLSubdInvertEdgeGeometricSign(0); }), ZYLSubdErrAbort);
  EXPECT_EQ(ZYLSubdInvertVertexGeometricSign(1), 2);
  EXPECT_EQ(RaisedId([] { ZYLSubdInvertVertexGeometricSign(6); }), ZYLSubdErrAbort);
  EXPECT_EQ(ZYLSubdOppositeOrientation(2), 2);
  EXPECT_EQ(RaisedId([] { ZYLSubdOppositeOrientation(0); }), ZYLSubdErrAbort);
  EXPECT_EQ(ZYLSubdConfusionLimitTypeSwapForVertex(ZYLSubdConfusionLimitPlusMinus), ZYLSubdConfusionLimitMinusPlus);
}

// Merges the second sign into the first, in place, and returns True on a conflict. P with M
// conflicts and leaves Unknown; Unknown gives way to a known sign from either side; equal signs
// stay. None is refused as either argument.
TEST(SubdSigns, Absorption) {
  struct Case {
    ZYLSubdSign sign, other, result;
    ZYLSubdBoolean conflict;
  } cases[] = {{P, M, Q, ZYLSubdTrue}, {Q, M, M, ZYLSubdFalse}, {M, Q, M, ZYLSubdFalse},
               {X, X, X, ZYLSubdFalse}, {Q, Q, Q, ZYLSubdFalse}};
  for (const Case& c : cases) {
    // A copy, because the call overwrites its first argument.
    ZYLSubdSign s = c.sign;
    EXPECT_EQ(ZYLSubdAbsorbSign(s, c.other), c.conflict) << c.sign << " " << c.other;
    EXPECT_EQ(s, c.result);
  }
  ZYLSubdSign none = ZYLSubdSignNone;
  EXPECT_EQ(RaisedId([&] { ZYLSubdAbsorbSign(none, P); }), ZYLSubdErrAbort);
  ZYLSubdSign plus = P;
  EXPECT_EQ(RaisedId([&] { ZYLSubdAbsorbSign(plus, ZYLSubdSignNone); }), ZYLSubdErrAbort);
}

// Integer signatures become signs or Booleans. Codes outside each mapping raise
// ZYLSubdErrInvalidSign, not the ZYLSubdErrAbort used by the tables.
TEST(SubdSigns, Conversions) {
  const int edge[][2] = {{1, P}, {-1, M}, {3, X}, {4, T}, {5, Q}, {0, ZYLSubdSignNone}};
  for (const auto& c : edge) EXPECT_EQ(ZYLSubdConvertEdgeSignature(c[0]), c[1]) << c[0];
  // Vertex codes are the sign's value plus one: 1 gives P (0) and 4 gives T (3). Hence 0 and 7,
  // just outside the range, are refused below.
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(ZYLSubdConvertVertexSignature(k), k - 1);
  // Kept as int because 3, 4 and 5 convert to a plain 0, which ZYLSubdBooleanName prints as
  // question marks.
  const int geometric[][2] = {{0, ZYLSubdUnset}, {1, ZYLSubdTrue}, {-1, ZYLSubdFalse}, {3, 0}, {4, 0}, {5, 0}};
  for (const auto& c : geometric) EXPECT_EQ(ZYLSubdConvertGeometricSign(c[0]), c[1]) << c[0];
  EXPECT_EQ(RaisedId([] { ZYLSubdConvertVertexSignature(7); }), ZYLSubdErrInvalidSign);
  EXPECT_EQ(RaisedId([] { ZYLSubdConvertVertexSignature(0); }), ZYLSubdErrInvalidSign);
  EXPECT_EQ(RaisedId([] { ZYLSubdConvertEdgeSignature(2); }), ZYLSubdErrInvalidSign);
  EXPECT_EQ(RaisedId([] { ZYLSubdConvertGeometricSign(2); }), ZYLSubdErrInvalidSign);
}

// One sign and two Booleans give four signs. P, M and Q are copied to all four. X and T are copied
// too unless the first Boolean is False and the second is True or False; then they split into two
// opposite pairs: X with False, True gives M, M, P, P, and T with the same gives P, P, M, M.
TEST(SubdSigns, NonRedressedTableWithItsErrorRows) {
  const ZYLSubdBoolean Tr = ZYLSubdTrue, F = ZYLSubdFalse, Un = ZYLSubdUndetermined, Us = ZYLSubdUnset;
  struct Case {
    ZYLSubdSign s;
    ZYLSubdBoolean a, b;
    ZYLSubdSign out[4];
  } cases[] = {
      {P, Tr, Us, {P, P, P, P}}, {M, Tr, F, {M, M, M, M}},  {X, Tr, F, {X, X, X, X}},
      {X, Un, Tr, {X, X, X, X}}, {X, F, Un, {X, X, X, X}},  {X, F, Tr, {M, M, P, P}},
      {X, F, F, {P, P, M, M}},   {T, Un, F, {T, T, T, T}},  {T, F, Un, {T, T, T, T}},
      {T, F, Tr, {P, P, M, M}},  {T, F, F, {M, M, P, P}},   {Q, Us, Us, {Q, Q, Q, Q}},
  };
  for (const Case& c : cases) {
    ZYLSubdSign o[4];
    ZYLSubdRetrieveNonRedressedTopoSigns(c.s, c.a, c.b, o[0], o[1], o[2], o[3]);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(o[i], c.out[i]) << c.s << " " << c.a << " " << c.b << " #" << i;
  }
  // Combinations with no row: P needs a True first Boolean, and T with False needs a second one
  // that is set, though P with True accepts Unset there.
  struct Bad {
    ZYLSubdSign s;
    ZYLSubdBoolean a, b;
  } refused[] = {{P, F, Tr}, {M, Un, Tr}, {X, Us, Tr}, {T, F, Us}, {ZYLSubdSignNone, Tr, Tr}};
  for (const Bad& c : refused) {
    ZYLSubdSign o[4];
    EXPECT_EQ(RaisedId([&] { ZYLSubdRetrieveNonRedressedTopoSigns(c.s, c.a, c.b, o[0], o[1], o[2], o[3]); }),
              ZYLSubdErrAbort)
        << c.s << " " << c.a << " " << c.b;
  }
}

// The redressed table returns the sign unchanged and only checks the Boolean against it: P and M
// go with True, X and T with Undetermined, and Q with either.
TEST(SubdSigns, RedressedAndToBeValuatedTables) {
  const ZYLSubdBoolean Tr = ZYLSubdTrue, F = ZYLSubdFalse, Un = ZYLSubdUndetermined;
  struct Case {
    ZYLSubdSign s;
    ZYLSubdBoolean a;
    bool accepted;
  } cases[] = {{P, Tr, true}, {M, Tr, true},  {X, Un, true},  {T, Un, true}, {Q, Tr, true},
               {Q, Un, true}, {P, Un, false}, {X, Tr, false}, {Q, F, false}, {ZYLSubdSignNone, Tr, false}};
  for (const Case& c : cases) {
    ZYLSubdSign out = ZYLSubdSignNone;
    const uint32_t id = RaisedId([&] { ZYLSubdRetrieveRedressedTopoSigns(c.s, c.a, out); });
    EXPECT_EQ(id, c.accepted ? 0u : ZYLSubdErrAbort) << c.s << " " << c.a;
    // The output is compared only for accepted rows; after a refusal its content is not relied on.
    if (c.accepted) {
      EXPECT_EQ(out, c.s);
    }
  }
  // The first order picks the pair and the second the place within each pair, 3 meaning both. So 1
  // then 3 gives TTFF, 3 then 1 gives TFTF, and -1 then -1 leaves only the last flag, FFFT.
  const int orders[3] = {3, 1, -1};
  const char* expected[3][3] = {{"TTTT", "TFTF", "FTFT"}, {"TTFF", "TFFF", "FTFF"}, {"FFTT", "FFTF", "FFFT"}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      ZYLSubdBoolean f[4];
      ZYLSubdSignsToBeValuated(orders[i], orders[j], f[0], f[1], f[2], f[3]);
      std::string text;
      for (ZYLSubdBoolean b : f) text += b == ZYLSubdTrue ? 'T' : 'F';
      EXPECT_EQ(text, expected[i][j]) << orders[i] << " " << orders[j];
    }
  ZYLSubdBoolean f[4];
  EXPECT_EQ(RaisedId([&] { ZYLSubdSignsToBeValuated(0, 3, f[0], f[1], f[2], f[3]); }), ZYLSubdErrAbort);
}

// A type packs two orientations, Plus for True and Minus for False. Invert flips both and leaves
// Unset as it is; Swap exchanges them, so PlusPlus does not change.
TEST(SubdConfusionLimit, TypesAndTheirConversions) {
  // Start as Unset so that the checks below prove both outputs were written.
  ZYLSubdBoolean a = ZYLSubdUnset, b = ZYLSubdUnset;
  ZYLSubdConfusionLimitOrientationsFromType(ZYLSubdConfusionLimitMinusPlus, a, b);
  EXPECT_EQ(a, ZYLSubdFalse);
  EXPECT_EQ(b, ZYLSubdTrue);
  EXPECT_EQ(ZYLSubdConfusionLimitTypeFromOrientations(ZYLSubdTrue, ZYLSubdFalse), ZYLSubdConfusionLimitPlusMinus);
  EXPECT_EQ(ZYLSubdConfusionLimitTypeInvert(ZYLSubdConfusionLimitPlusPlus), ZYLSubdConfusionLimitMinusMinus);
  EXPECT_EQ(ZYLSubdConfusionLimitTypeInvert(ZYLSubdConfusionLimitUnset), ZYLSubdConfusionLimitUnset);
  EXPECT_EQ(ZYLSubdConfusionLimitTypeSwap(ZYLSubdConfusionLimitPlusPlus), ZYLSubdConfusionLimitPlusPlus);
  // A False flips the orientation in its place and a True keeps it: PlusMinus with False, True
  // becomes MinusMinus. Undetermined is refused below.
  EXPECT_EQ(ZYLSubdConfusionLimitTopoRetrieve(ZYLSubdConfusionLimitPlusMinus, ZYLSubdFalse, ZYLSubdTrue),
            ZYLSubdConfusionLimitMinusMinus);
  EXPECT_EQ(RaisedId([] { ZYLSubdConfusionLimitTypeFromOrientations(ZYLSubdUnset, ZYLSubdTrue); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { ZYLSubdConfusionLimitOrientationsFromType(ZYLSubdConfusionLimitUnset, a, b); }),
            ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([] {
              ZYLSubdConfusionLimitTopoRetrieve(ZYLSubdConfusionLimitPlusPlus, ZYLSubdUndetermined, ZYLSubdTrue);
            }),
            ZYLSubdErrAbort);
}

// Two records compare only when they hold the same non-null face: the lower number is In against
// the higher, and Out the other way round. Equal numbers, different faces or null faces give
// Unknown.
TEST(SubdRecords, FaceVersusVolumePosition) {
  // Two distinct addresses serve as faces; they are compared and must never be dereferenced, since
  // no face lies behind them.
  int f1 = 0, f2 = 0;
  auto* face1 = reinterpret_cast<ZYLFace*>(&f1);
  auto* face2 = reinterpret_cast<ZYLFace*>(&f2);
  EXPECT_EQ(ZYLSubdPosFaceVsVolAtt(face1, 1).GetPositionVs(ZYLSubdPosFaceVsVolAtt(face1, 2)), ZYLSubdPosIn);
  EXPECT_EQ(ZYLSubdPosFaceVsVolAtt(face1, 2).GetPositionVs(ZYLSubdPosFaceVsVolAtt(face1, 1)), ZYLSubdPosOut);
  EXPECT_EQ(ZYLSubdPosFaceVsVolAtt(face1, 1).GetPositionVs(ZYLSubdPosFaceVsVolAtt(face1, 1)), ZYLSubdPosUnknown);
  EXPECT_EQ(ZYLSubdPosFaceVsVolAtt(face1, 1).GetPositionVs(ZYLSubdPosFaceVsVolAtt(face2, 2)), ZYLSubdPosUnknown);
  EXPECT_EQ(ZYLSubdPosFaceVsVolAtt(nullptr, 1).GetPositionVs(ZYLSubdPosFaceVsVolAtt(nullptr, 2)),
            ZYLSubdPosUnknown);
}

TEST(SubdRecords, SkinAndGapDataDestructorsNeverRaise) {
  // In a run without any factory: nothing can be removed, nothing raises.
  ZYLSubdParametersScope scope;
  // Set on the scope's own parameters, so the session flag disappears with the scope and the
  // process's object is untouched.
  scope.Get().SetSubdSession(ZYLSubdTrue);
  // Creating and deleting inside the lambda runs the destructor under RaisedId, so an error raised
  // there would show as a non-zero id.
  EXPECT_EQ(RaisedId([] { delete new ZYLSubdSkin(); }), 0u);
  EXPECT_EQ(RaisedId([] { delete new ZYLSubdGapData(); }), 0u);
  ZYLSubdSkin skin;
  EXPECT_EQ(skin.GetDimension(), 2);
  EXPECT_EQ(skin.GetClass(), nullptr);
  EXPECT_EQ(skin.IsImmersed(), ZYLSubdUnset);
  EXPECT_EQ(RaisedId([&] { ZYLSubdSkin copy(skin); }), ZYLSubdErrCopyOrEqualOpIllegal);
}

}  // namespace

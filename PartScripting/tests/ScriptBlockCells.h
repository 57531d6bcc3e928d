// The cells of the part's current solid as a script picks them: a
// reference to the B-rep feature of the first cell of a dimension whose
// vertices all pass a test (a face's vertices are those of its edges).
#ifndef ScriptBlockCells_h
#define ScriptBlockCells_h

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLFeatContainer.h"
#include "ZYLMOMechanical.h"
#include "ZYLMfBRep.h"
#include "ZYLMfProcReport.h"
#include "ZYLPoint.h"
#include "ZYLPrtCont.h"

using ScriptWhere = std::function<bool(const ZYLMathPoint&)>;

// On the plane of that coordinate (0 x, 1 y, 2 z).
inline ScriptWhere ScriptAt(int iAxis, double iValue) {
  return [iAxis, iValue](const ZYLMathPoint& p) {
    const double c = iAxis == 0 ? p.GetX() : iAxis == 1 ? p.GetY() : p.GetZ();
    return std::abs(c - iValue) < 1e-9;
  };
}
inline ScriptWhere ScriptBoth(const ScriptWhere& iFirst, const ScriptWhere& iSecond) {
  return [iFirst, iSecond](const ZYLMathPoint& p) { return iFirst(p) && iSecond(p); };
}

// The cell of the part's current body (null: none, a failure added).
inline ZYLCell* ScriptCellOf(ZYLPrtCont* iPart, short iDimension, const ScriptWhere& iTest) {
  ZYLBody* body = iPart->GetBRepContainer()->GetCurrentBody();
  EXPECT_NE(body, nullptr);
  if (!body) return nullptr;
  ZYLListPtrZYLCell cells;
  body->GetAllCells(cells, iDimension);
  for (ZYLCell* cell : cells) {
    ZYLListPtrZYLCell vertices;
    cell->GetBoundingCells(vertices, 0);
    if (iDimension == 2) {
      ZYLListPtrZYLCell edges;
      cell->GetBoundingCells(edges, 1);
      for (ZYLCell* edge : edges) edge->GetBoundingCells(vertices, 0);
    }
    bool all = vertices.Size() > 0;
    for (int i = 1; all && i <= vertices.Size(); ++i)
      all = iTest(static_cast<ZYLVertex*>(vertices[i])->GetPoint()->GetMathPoint());
    if (all) return cell;
  }
  ADD_FAILURE() << "no such cell";
  return nullptr;
}

// A reference to a new B-rep feature of that cell.
inline ZYLMOReference_var ScriptCellReference(ZYLPrtCont* iPart, short iDimension, const ScriptWhere& iTest) {
  ZYLCell* cell = ScriptCellOf(iPart, iDimension, iTest);
  if (!cell) return ZYLMOReference_var();
  ZYLIMfBRepFactory_var breps(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(iPart)));
  ZYLMOReference_var reference;
  EXPECT_EQ(GetReferenceFromSpec(breps->CreateBRepFeature(cell, MfPermanentBody), reference.Out()), S_OK);
  return reference;
}

#endif

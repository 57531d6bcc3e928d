#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLCurve.h"
#include "ZYLDocument.h"
#include "ZYLGeoFactory.h"
#include "ZYLIDatumFactory.h"
#include "ZYLLine.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIMfGeom.h"
#include "ZYLIMovable.h"
#include "ZYLIProduct.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLMathLine.h"
#include "ZYLMathPlane.h"
#include "ZYLPartDocument.h"
#include "ZYLPathElement.h"
#include "ZYLPlane.h"
#include "ZYLProductServices.h"
#include "ZYLPrtCont.h"
#include "ZYLSession.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

namespace {

constexpr const char* DatumSession = "datum from paths session";

// An assembly holding an instance of a board part and of a zone part, both
// placed; the board part holds a plane at z = 2 (normal +z).
class DatumFromPathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(DatumSession, session), S_OK);
    ZYLDocument* assembly = ZYLDocument::Create(ZYLProductDocumentType, "Assembly.ZYLProduct");
    ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    assembly->AddContainerToDocument(root);
    ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
    _root = ZYLIProduct_var(ZYLPrdCreateRootProduct(assembly, "Assembly"), ZYLAdopt);
    _boardDoc = NewPart("Board.ZYLPart");
    _zoneDoc = NewPart("Zone.ZYLPart");
    _board = ZYLIProduct_var(ZYLPrdAddComponent(_root, _boardDoc), ZYLAdopt);
    _zone = ZYLIProduct_var(ZYLPrdAddComponent(_root, _zoneDoc), ZYLAdopt);
    ASSERT_TRUE(_root && _board && _zone);
    const double pi = std::acos(-1.0);
    // The board turned a quarter about z and raised by 5; the zone moved 1 along x.
    _boardAt = ZYLMathTransformation(ZYLMathVector(0, 0, 5)) *
               ZYLMathTransformation(ZYLMathLine(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1)), pi / 2);
    _zoneAt = ZYLMathTransformation(ZYLMathVector(1, 0, 0));
    ASSERT_EQ(ZYLIMovable_var(_board)->SetPosition(_boardAt, ZYLIMovable_var()), S_OK);
    ASSERT_EQ(ZYLIMovable_var(_zone)->SetPosition(_zoneAt, ZYLIMovable_var()), S_OK);
    _plane = ZYLPartDocGetPart(_boardDoc)->GetGeometricContainer()->CreatePlane(
        ZYLMathPoint(3, 0, 2), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  }
  void TearDown() override {
    _board = _zone = _root = NULL_var;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(DatumSession, 0, 0);
  }
  static ZYLDocument* NewPart(const char* iName) {
    ZYLDocument* part = ZYLDocument::Create("ZYLPart", iName);
    if (ZYLInit_var init(part); init) init->Init(0);
    return part;
  }
  // The path from the assembly's root through an instance and its part to iLeaf.
  ZYLPathElement PathTo(const ZYLIProduct_var& iInstance, ZYLDocument* iDocument, ZYLBaseUnknown* iLeaf) {
    ZYLPathElement path(_root.Get());
    path.AddChildElement(iInstance.Get());
    path.AddChildElement(ZYLPartDocGetPart(iDocument)->GetPart());
    if (iLeaf) path.AddChildElement(iLeaf);
    return path;
  }
  static ZYLMathPlane PlaneOfDatum(const ZYLISpecObject_var& iDatum) {
    std::vector<ZYLGeometry*> geometry;
    EXPECT_EQ(ZYLIMfGeom_var(iDatum)->GetGeometry(geometry), S_OK);
    EXPECT_EQ(geometry.size(), 1u);
    auto* plane = dynamic_cast<ZYLPlane*>(geometry.front());
    EXPECT_NE(plane, nullptr);
    return plane ? ZYLMathPlane(plane->GetOrigin(), plane->GetFirstDirection(), plane->GetSecondDirection())
                 : ZYLMathPlane();
  }

  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* _boardDoc = nullptr;
  ZYLDocument* _zoneDoc = nullptr;
  ZYLIProduct_var _root, _board, _zone;
  ZYLMathTransformation _boardAt, _zoneAt;
  ZYLPlane* _plane = nullptr;
};

// The board's plane seen from the zone's part: moved by the board's
// placement and back by the zone's, whether the leaf is the plane, a
// datum holding it or a face on it (turned when the face is reversed on
// its surface).
TEST_F(DatumFromPathsTest, ThePlaneIsSeenFromTheContextsPart) {
  ZYLPrtCont* zonePart = ZYLPartDocGetPart(_zoneDoc);
  ZYLPrtCont* boardPart = ZYLPartDocGetPart(_boardDoc);
  ZYLIDatumFactory_var factory(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(zonePart)));
  ASSERT_TRUE(factory);
  ZYLListValZYLBaseUnknown_var held;
  held.Append(ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(_plane)));
  ZYLISpecObject_var boardDatum = boardPart->CreateDatum(&held, ZYLUnicodeString("Plane.1"));
  ASSERT_TRUE(boardDatum);
  ZYLBody* body = boardPart->GetGeometricContainer()->CreateBody();
  ZYLFace* reversed = body->CreateFace();
  reversed->SetSurface(_plane, -1);
  ZYLFace* same = body->CreateFace();
  same->SetSurface(_plane, 1);

  const ZYLMathTransformation seen = _zoneAt.Inverse() * _boardAt;
  // The plane in the board's frame: origin (3, 0, 2), normal +z; in the
  // zone's frame the origin goes to (0, 3, 7) - (1, 0, 0).
  const ZYLMathPoint origin = seen * ZYLMathPoint(3, 0, 2);
  EXPECT_NEAR((origin - ZYLMathPoint(-1, 3, 7)).Norm(), 0.0, 1e-12);
  const struct {
    const char* name;
    ZYLBaseUnknown* leaf;
    double normalZ;
  } rows[] = {{"a plane", _plane, 1.0},
              {"a datum holding it", boardDatum.Get(), 1.0},
              {"a face on it", same, 1.0},
              {"a face reversed on it", reversed, -1.0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLPathElement context = PathTo(_zone, _zoneDoc, nullptr);
    ZYLPathElement element = PathTo(_board, _boardDoc, row.leaf);
    ZYLISpecObject_var datum = factory->CreateDatumFromPaths(&context, &element);
    ASSERT_TRUE(datum);
    EXPECT_EQ(datum->GetFeatContainer(), static_cast<ZYLFeatContainer*>(zonePart));
    const ZYLMathPlane plane = PlaneOfDatum(datum);
    EXPECT_NEAR((plane.GetOrigin() - origin).Norm(), 0.0, 1e-12);
    const ZYLMathVector normal = plane.GetFirstDirection() ^ plane.GetSecondDirection();
    EXPECT_NEAR((normal - ZYLMathVector(0, 0, row.normalZ)).Norm(), 0.0, 1e-12);
    // The board's x turned to the assembly's y.
    EXPECT_NEAR((ZYLMathVector(plane.GetFirstDirection()) - ZYLMathVector(0, 1, 0)).Norm(), 0.0, 1e-12);
  }
}

// Nothing is made without a path or for a leaf that stands for no plane.
TEST_F(DatumFromPathsTest, WithoutAPlaneNothingIsMade) {
  ZYLPrtCont* zonePart = ZYLPartDocGetPart(_zoneDoc);
  ZYLIDatumFactory_var factory(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(zonePart)));
  ZYLPathElement context = PathTo(_zone, _zoneDoc, nullptr);
  ZYLPathElement partOnly = PathTo(_board, _boardDoc, nullptr);
  ZYLPathElement line = PathTo(_board, _boardDoc, ZYLPartDocGetPart(_boardDoc)->GetGeometricContainer()->CreateLine(
                                                       ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 0, 0)));
  EXPECT_FALSE(factory->CreateDatumFromPaths(nullptr, &partOnly));
  EXPECT_FALSE(factory->CreateDatumFromPaths(&context, nullptr));
  EXPECT_FALSE(factory->CreateDatumFromPaths(&context, &partOnly));
  EXPECT_FALSE(factory->CreateDatumFromPaths(&context, &line));
}

}  // namespace

// Migration of a surface's C2 pieces: a 2 x 1 grid of planar pieces becomes
// one open shell whose two faces share one edge.
#include <gtest/gtest.h>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCell.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNContainer.h"
#include "ZYLKZNGXEngine.h"
#include "ZYLPlane.h"

namespace {

class GridSurface : public ZYLKZNGXSurface {
 public:
  GridSurface(ZYLKZNGXEngine* engine, ZYLGeoFactory& factory) : ZYLKZNGXSurface(engine), _factory(factory) {}

 protected:
  void MakeC2(std::vector<ZYLSurface*>& pieces, int& nU, int& nV, int) override {
    for (int i = 0; i < 2; ++i)
      pieces.push_back(_factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0),
                                            ZYLSurLimits(i, 0, i + 1, 1)));
    nU = 2, nV = 1;
  }

 private:
  ZYLGeoFactory& _factory;
};

}  // namespace

TEST(MigrateTest, TwoByOneGridIsOneShellWithOneSharedEdge) {
  ZYLGeoFactoryKRN factory;
  ZYLKZNGXEngine engine(&factory, 0.1, nullptr);
  GridSurface surface(&engine, factory);
  const size_t before = factory.GetContainer()->GetObjectCount();
  ZYLBody* body = nullptr;
  const int done = surface.Migrate(body);
  std::vector<ZYLMMMObject*> objects, geometries;
  std::vector<std::string> errors;
  engine.GetUnsuccessfullObjects(objects, errors, geometries);
  for (const std::string& e : errors) ADD_FAILURE() << e;
  ASSERT_EQ(done, 1);
  ASSERT_NE(body, nullptr);
  auto* cx = dynamic_cast<ZYLCXBody*>(body->GetImpl());
  ASSERT_NE(cx, nullptr);
  EXPECT_EQ(body->GetNbDomains(), 1);
  ZYLListPtrZYLCell faces, edges;
  body->GetAllCells(faces, 2);
  body->GetAllCells(edges, 1);
  int shared = 0;
  for (int i = 1; i <= edges.Size(); ++i) shared += edges[i]->GetNbBoundedCells(body) == 2 ? 1 : 0;
  EXPECT_EQ(faces.Size(), 2);
  EXPECT_EQ(edges.Size(), 7);
  EXPECT_EQ(shared, 1);
  factory.Remove(body);
  EXPECT_EQ(factory.GetContainer()->GetObjectCount(), before);
}

// Migration of a surface's C2 pieces into one sewn shell: a 2 x 1 grid of
// planar pieces shares one edge between its two faces; a cylinder of one
// piece over a whole turn closes on its seam. Nothing is left in the
// factory once the body is removed.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLCylinder.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNContainer.h"
#include "ZYLKZNGXEngine.h"
#include "ZYLPlane.h"

namespace {

using PieceMaker = std::function<void(ZYLGeoFactory&, std::vector<ZYLSurface*>&, int&, int&)>;

class GivenSurface : public ZYLKZNGXSurface {
 public:
  GivenSurface(ZYLKZNGXEngine* engine, ZYLGeoFactory& factory, PieceMaker make)
      : ZYLKZNGXSurface(engine), _factory(factory), _make(std::move(make)) {}

 protected:
  void MakeC2(std::vector<ZYLSurface*>& pieces, int& nU, int& nV, int) override { _make(_factory, pieces, nU, nV); }

 private:
  ZYLGeoFactory& _factory;
  PieceMaker _make;
};

}  // namespace

TEST(MigrateTest, PiecesAreSewnIntoOneShell) {
  struct Row {
    const char* name;
    PieceMaker make;
    int faces, edges, shared;  // shared: edges between two faces
  };
  const Row rows[] = {
      {"2 x 1 grid",
       [](ZYLGeoFactory& f, std::vector<ZYLSurface*>& pieces, int& nU, int& nV) {
         for (int i = 0; i < 2; ++i)
           pieces.push_back(f.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0),
                                          ZYLSurLimits(i, 0, i + 1, 1)));
         nU = 2, nV = 1;
       },
       2, 7, 1},
      {"cylinder of one turn",
       [](ZYLGeoFactory& f, std::vector<ZYLSurface*>& pieces, int& nU, int& nV) {
         pieces.push_back(f.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                           ZYLMathVector(0, 1, 0), 2.0, ZYLSurLimits(0, 0, 2 * M_PI, 3)));
         nU = nV = 1;
       },
       // The two borders along the axis are one seam edge: 3 edges, none
       // between two faces.
       1, 3, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ZYLGeoFactoryKRN factory;
    ZYLKZNGXEngine engine(&factory, 0.1, nullptr);
    GivenSurface surface(&engine, factory, r.make);
    const size_t before = factory.GetContainer()->GetObjectCount();
    ZYLBody* body = nullptr;
    const int done = surface.Migrate(body);
    std::vector<ZYLMMMObject*> objects, geometries;
    std::vector<std::string> errors;
    EXPECT_EQ(engine.GetUnsuccessfullObjects(objects, errors, geometries), 0);
    for (const std::string& e : errors) ADD_FAILURE() << e;
    ASSERT_EQ(done, 1);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetNbDomains(), 1);
    ZYLListPtrZYLCell faces, edges;
    body->GetAllCells(faces, 2);
    body->GetAllCells(edges, 1);
    int shared = 0;
    for (int i = 1; i <= edges.Size(); ++i) shared += edges[i]->GetNbBoundedCells(body) == 2 ? 1 : 0;
    EXPECT_EQ(faces.Size(), r.faces);
    EXPECT_EQ(edges.Size(), r.edges);
    EXPECT_EQ(shared, r.shared);
    factory.Remove(body);
    EXPECT_EQ(factory.GetContainer()->GetObjectCount(), before);
  }
}

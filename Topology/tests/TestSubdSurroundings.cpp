// The faces around a cube edge, as subdivision faces and as interface
// faces, and the shell a face stands in.
#include <gtest/gtest.h>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

namespace {

// A wanted shell, given as second argument, is answered only if the face holds it. With null the
// face's single shell is answered, and null when it has none or two, since neither can be
// preferred.
TEST_F(CubeTest, ShellOfAFace) {
  ZYLCXShell* other = CubeOf<ZYLCXShell>(cube->bodyItf->CreateShell(1));
  ZYLSubdFace face;
  EXPECT_EQ(RetrieveShell(&face, nullptr), nullptr);
  face.SetShells(cube->shell, nullptr);
  EXPECT_EQ(RetrieveShell(&face, nullptr), cube->shell);
  EXPECT_EQ(RetrieveShell(&face, cube->shell), cube->shell);
  EXPECT_EQ(RetrieveShell(&face, other), nullptr);
  face.SetShells(cube->shell, other);
  EXPECT_EQ(RetrieveShell(&face, nullptr), nullptr);  // two shells
  EXPECT_EQ(RetrieveShell(&face, other), other);
}

TEST_F(CubeTest, FacesAroundAnEdge) {
  for (int e = 0; e < 12; ++e) {
    ZYLSubdArrayFaceP faces;
    RetrieveSurroundings(cube->edges[e], &faces);
    ASSERT_EQ(faces.GetCount(), 2) << e;
    // The two faces whose loops use the edge.
    int found = 0;
    for (int f = 0; f < 6; ++f)
      for (int k = 0; k < 4; ++k) {
        // The modulo closes the loop: k = 3 pairs the last corner with corner 0.
        const int a = Cube::Faces[f][k], b = Cube::Faces[f][(k + 1) % 4];
        // Find answers an index, negative when absent, so each match adds 1. A total of 2 with a
        // count of 2 leaves no room for a stranger or a duplicate.
        if (cube->Edge(a, b).first == cube->edges[e]) found += faces.Find(cube->faces[f]->GetSubdFace()) >= 0;
      }
    EXPECT_EQ(found, 2) << e;
    ZYLListPtr<ZYLFace> interfaces;
    ZYLSubdToInterface(&faces, interfaces);
    ASSERT_EQ(interfaces.Size(), 2);
    // The list counts from 1 and the array from 0, so this compares the first entry of both.
    EXPECT_EQ(static_cast<ZYLCell*>(interfaces[1]), faces[0]->GetClass()->GetCellInterface());
  }
  // An edge and a face default-built outside the cube make their calls raise an abort.
  ZYLSubdBoundingEdge classless;
  ZYLSubdArrayFaceP faces;
  EXPECT_EQ(RaisedId([&] { RetrieveSurroundings(&classless, &faces); }), ZYLSubdErrAbort);
  ZYLSubdFace bare;
  faces.Add(&bare);
  ZYLListPtr<ZYLFace> interfaces;
  EXPECT_EQ(RaisedId([&] { ZYLSubdToInterface(&faces, interfaces); }), ZYLSubdErrAbort);
}

}  // namespace

// A body holding a shell of one face bounded by a loop of three edges on
// three vertices (edges along their curves), built through the
// interfaces, with the activation check on.
#ifndef TestTriangleFixture_h
#define TestTriangleFixture_h

#include <gtest/gtest.h>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNDebug.h"

template <class Impl, class Itf>
inline Impl* Of(Itf* itf) {
  return dynamic_cast<Impl*>(itf->GetImpl());
}

using T = ZYLCXTopology;

class TriangleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    body = Of<ZYLCXBody>(factory.CreateBody());
    ZYLBody* itf = body->GetBodyInterface();
    for (auto*& v : vertices) v = Of<ZYLCXVertex>(itf->CreateVertex());
    for (int i = 0; i < 3; ++i) {
      ZYLEdge* edge = itf->CreateEdge();
      edge->AddBoundingCell(vertices[i]->GetCellInterface(), 1, nullptr);
      edge->AddBoundingCell(vertices[(i + 1) % 3]->GetCellInterface(), -1, nullptr);
      edges[i] = Of<ZYLCXEdge>(edge);
      edges[i]->SetGeometryOrientation(1);  // a loop uses edges of known direction
    }
    ZYLFace* faceItf = itf->CreateFace();
    ZYLLoop* loopItf = itf->CreateLoop(1);
    for (ZYLCXEdge* edge : edges) faceItf->AddBoundingCell(edge->GetCellInterface(), 1, loopItf);
    face = Of<ZYLCXFace>(faceItf);
    loop = Of<ZYLCXLoop>(loopItf);
    shell = Of<ZYLCXShell>(itf->CreateShell(3));
    shell->AddCellImpl(face, 1);
    itf->AddDomain(shell->GetDomainInterface());
  }
  void TearDown() override { ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck); }

  ZYLGeoFactoryKRN factory;
  ZYLCXBody* body = nullptr;
  ZYLCXVertex* vertices[3] = {};
  ZYLCXEdge* edges[3] = {};
  ZYLCXFace* face = nullptr;
  ZYLCXLoop* loop = nullptr;
  ZYLCXShell* shell = nullptr;

 private:
  int _previousCheck = 0;
};

#endif

// The check-up tests' fixture: the unit box with p-curves, its vertices'
// macro points holding their edges' ends (TestCheckUpFixture.h), made
// afresh for each test, with the upward-link check of temporary changes on
// while it runs.
#ifndef TestCheckUpCube_h
#define TestCheckUpCube_h

#include <gtest/gtest.h>

#include <memory>

#include "TestCheckUpFixture.h"
#include "TestCubeBuilder.h"
#include "ZYLKRNDebug.h"

class CheckUpCubeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    cube = NewCube();
  }
  void TearDown() override { ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck); }
  std::unique_ptr<Cube> NewCube() {
    auto made = std::make_unique<Cube>(factory, ZYLMathPoint(0, 0, 0), 1.0, true);
    KeepEdgeEndsInMacroPoints(made->edges);
    return made;
  }

  ZYLGeoFactoryKRN factory;
  std::unique_ptr<Cube> cube;

 private:
  int _previousCheck = 0;
};

#endif

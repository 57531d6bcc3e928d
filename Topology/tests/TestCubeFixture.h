// The cube test: a unit cube (TestCubeBuilder.h) made afresh for each
// test, with the upward-link check of temporary changes on while it runs.
#ifndef TestCubeFixture_h
#define TestCubeFixture_h

#include <gtest/gtest.h>

#include <memory>

#include "TestCubeBuilder.h"
#include "ZYLKRNDebug.h"

class CubeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    cube = std::make_unique<Cube>(factory);
  }
  void TearDown() override { ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck); }

  ZYLGeoFactoryKRN factory;
  std::unique_ptr<Cube> cube;

 private:
  int _previousCheck = 0;
};

#endif

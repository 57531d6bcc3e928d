// The fixture of the panel tests: a product document with a network in the
// current window, the stub analysis programs, a settings folder of the
// test's own, the message catalogs (the panel's test texts are their keys
// without the prefix), and the panel or the command made on it.
#pragma once

#include "PpdNetworkFixture.h"
#include "PpdTestSupport.h"
#include "ZYLDlgNotify.h"
#include "ZYLFrameDriver.h"
#include "ZYLPpdPanel.h"
#include "ZYLPpdProjFrm.h"
#include "ZYLPpdProject.h"
#include "ZYLSettingRepository.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class PpdUITest : public PpdNetworkTest {
 protected:
  PpdUITest() : PpdNetworkTest("ppdui_", "ppd ui") {}
  void SetUp() override {
    PpdNetworkTest::SetUp();
    ZYLFrameDriver::Setup();
    ZYLDlgNotify::Reset();
    ZYLMsgCatalog::ResetCatalogs();
    ZYLSettingRepository::ResetRepositories();
    _product = NewProduct();
    ZYLFrameDriver::OpenWindow(_product);
  }
  void TearDown() override {
    if (_panel) _panel->Release();
    _panel = nullptr;
    ZYLFrameDriver::Pump();
    ppdtest::WaitForPrograms();
    ZYLFrameDriver::Teardown();
    ZYLSettingRepository::ResetRepositories();
    ZYLMsgCatalog::ResetCatalogs();
    PpdNetworkTest::TearDown();
  }
  // The panel of the current document (owned by the fixture).
  ZYLPpdPanel* Panel() {
    if (!_panel) _panel = new ZYLPpdPanel();
    return _panel;
  }
  ZYLPpdProjFrm* Tab() { return Panel()->GetProjectTab(); }
  ZYLPpdProject* Project() { return Panel()->GetProject(); }
  // A file of the work folder (made with the text given).
  std::string Work(const std::string& iName, const char* iText = nullptr) {
    const std::string path = _scene.Work() + "/" + iName;
    if (iText) ppdtest::WriteText(path, iText);
    return path;
  }
  static std::vector<std::string> Shown() {
    std::vector<std::string> shown;
    for (const auto& box : ZYLDlgNotify::GetShownMessages()) shown.push_back(box._message);
    return shown;
  }
  static std::vector<std::string> Ids(const ZYLListValZYLUnicodeString* iList) {
    std::vector<std::string> ids;
    for (int i = 1; iList && i <= iList->Size(); ++i) ids.push_back((*iList)[i].Std());
    return ids;
  }
  static ZYLDialog* Find(const char* iName) { return ZYLFrameDriver::Find(iName); }

  ppdtest::StubScene _scene;
  ppdtest::ScopedEnv _catalogs{"ZYLMsgCatalogPath", PPD_MSG_DIR ";" PPD_UI_MSG_DIR};
  ppdtest::ScopedEnv _settings{"ZYLSettingPath", _scene.Make("settings").c_str()};
  ZYLDocument* _product = nullptr;
  ZYLPpdPanel* _panel = nullptr;
};

using Strings = std::vector<std::string>;

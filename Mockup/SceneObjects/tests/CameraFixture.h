// A part document (feature root container with its compound container) in
// the headless frame with one window, and recorders of the frame's camera
// events (on the current layout) and of model notifications (on an
// object's model events). Each test gets a fresh session, frame and
// document; the scratch folder holds the files it saves.
#pragma once

#include "ZYLApplicationFrame.h"
#include "ZYLCameraFeature.h"
#include "ZYLCameraPersistent.h"
#include "ZYLCameraTools.h"
#include "ZYLDocument.h"
#include "ZYLFrameDriver.h"
#include "ZYLI3DCamera.h"
#include "ZYLIModelEvents.h"
#include "ZYLISpecAttribute.h"
#include "ZYLISpecObject.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLModelNotifications.h"
#include "ZYLSession.h"
#include "ZYLStorageManager.h"
#include "ZYLTestScratch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace camera_test {

inline constexpr const char* kSession = "camera session";

// A new part document: a feature root container holding a compound
// container (iCompound false: none).
inline ZYLDocument* NewPart(bool iCompound = true) {
  ZYLDocument* document = ZYLDocument::Create("ZYLPart", "");
  ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
  document->AddContainerToDocument(root);
  if (iCompound) ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
  return document;
}

inline std::string Text(const ZYLUnicodeString& iText) { return iText.ConvertToChar(); }

// The short name of a frame or camera event, or of a model notification.
inline std::string EventName(const char* iEvent) {
  const std::string name = iEvent ? iEvent : "";
  for (const char* word : {"CAMERA_CREATED", "CAMERA_SELECTED", "CAMERA_DELETED", "CAMERA_MOVED", "CAMERA_EDITED"})
    if (name.find(word) != std::string::npos) return word;
  return name;
}

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(kSession, session), S_OK);
    _document = NewPart(_withCompound);
    ZYLFrameDriver::Setup();
    if (_withWindow) {
      ZYLFrameDriver::OpenWindow(_document);
      RecordLayout();
    }
  }
  void TearDown() override { End(); }
  void End() {
    ZYLFrameDriver::Teardown();
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
  }

  // Records every camera event of the current layout into _log.
  void RecordLayout() {
    ZYLFrmLayout* layout = ZYLFrmLayout::GetCurrentLayout();
    ASSERT_NE(layout, nullptr);
    for (const char* event : {ZYLFrmCameraEvents::CAMERA_CREATED(), ZYLFrmCameraEvents::CAMERA_SELECTED(),
                              ZYLFrmCameraEvents::CAMERA_DELETED(), ZYLCameraEvents::CAMERA_MOVED(),
                              ZYLCameraEvents::CAMERA_EDITED()})
      layout->GetCallbackManager()->AddCallback(event, [this](const char* iEvent, void* iData, ZYLNotification* iN,
                                                              void*, ZYLCallback) {
        _log.push_back(EventName(iEvent));
        _data.push_back(iData);
        EXPECT_EQ(iN, nullptr);
      });
  }
  // Records the model notifications that iObject's model events send.
  void RecordModel(ZYLBaseUnknown* iObject, const char* iTag = "") {
    ZYLIModelEvents_var events(iObject);
    ASSERT_TRUE(events);
    ZYLModelDispatcher* dispatcher = events->GetDispatcher();
    const std::string tag = iTag;
    dispatcher->GetCallbackManager()->AddCallback(
        dispatcher->GetConnexion(), [this, tag](const char*, void*, ZYLNotification* iN, void*, ZYLCallback) {
          std::string kind = iN ? iN->IsA() : "null";
          _log.push_back(tag + kind);
        });
  }

  ZYLIPersistentCamera_var Cameras() const { return ZYLIPersistentCamera_var(_document); }
  // A new camera of the document's set (held by the handler).
  ZYLIFeatCamera_var NewCamera(ZYLICamera* iModel = nullptr) {
    ZYLIPersistentCamera_var cameras = Cameras();
    return ZYLIFeatCamera_var(cameras ? cameras->CreateCamera(iModel) : nullptr, ZYLAdopt);
  }
  // The camera's own ZYLICamera (the one pointer the library hands out for
  // it); a handler made from another camera interface would keep that one.
  static ZYLICamera* CameraOf(ZYLBaseUnknown* iCamera) {
    ZYLICamera_var camera(iCamera ? iCamera->GetImpl(0) : nullptr);
    return camera.Get();
  }
  // The document's camera startup.
  ZYLICamera_var Startup() const {
    ZYLIContainer_var startups = GetCameraStartupContainer(_document);
    std::vector<ZYLBaseUnknown_var> members = ZYLCameraListMembers(startups.Get(), "ZYLICamera");
    return ZYLICamera_var(members.empty() ? nullptr : members.front().Get());
  }
  static std::vector<double> Matrix(ZYLBaseUnknown* iCamera) {
    std::vector<double> values;
    ZYLISpecObject_var feature(iCamera);
    ZYLISpecAttribute_var matrix(feature ? feature->GetAttribute("matrix") : nullptr, ZYLAdopt);
    if (!matrix) return values;
    for (int i = 1; i <= matrix->GetListSize(); ++i) values.push_back(matrix->GetDouble(i));
    return values;
  }

  bool _withCompound = true;
  bool _withWindow = true;
  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* _document = nullptr;
  std::vector<std::string> _log;
  std::vector<void*> _data;
  ScratchFolder _folder;
};

inline void ExpectPoint(const ZYLMathPoint& iPoint, double iX, double iY, double iZ, double iTolerance = 1e-9) {
  EXPECT_NEAR(iPoint.GetX(), iX, iTolerance);
  EXPECT_NEAR(iPoint.GetY(), iY, iTolerance);
  EXPECT_NEAR(iPoint.GetZ(), iZ, iTolerance);
}
inline void ExpectVector(const ZYLMathVector& iVector, double iX, double iY, double iZ, double iTolerance = 1e-9) {
  EXPECT_NEAR(iVector.GetX(), iX, iTolerance);
  EXPECT_NEAR(iVector.GetY(), iY, iTolerance);
  EXPECT_NEAR(iVector.GetZ(), iZ, iTolerance);
}

}  // namespace camera_test

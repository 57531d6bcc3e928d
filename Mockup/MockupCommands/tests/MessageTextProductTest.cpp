// The message text in a plain window on a product document: the root
// product carries the manipulator and products name themselves through
// their display-text extension; a click sends the marker's creation event.
#include "ZYLCmdAccess.h"
#include "ZYLDocument.h"
#include "ZYLFrameDriver.h"
#include "ZYLIGraphicDisplay.h"
#include "ZYLIProduct.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLMarkers.h"
#include "ZYLMessageTextCmd.h"
#include "ZYLNavigMessageHeader.h"
#include "ZYLProductServices.h"
#include "ZYLSession.h"
#include "ZYLStorageManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* MessageTextProductSession = "message text product session";

class MessageTextProductTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZYLSession* session = nullptr;
    // A fatal assertion leaves SetUp early, but googletest still calls TearDown, which is why that
    // method checks what it uses.
    ASSERT_EQ(Create_Session(MessageTextProductSession, session), S_OK);
    _document = ZYLDocument::Create(ZYLProductDocumentType, "");
    ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    // The root container goes into the document before the compound container and the products are
    // made on top of it.
    _document->AddContainerToDocument(root);
    ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
    _root = ZYLIProduct_var(ZYLPrdCreateRootProduct(_document, "Root"), ZYLAdopt);
    ASSERT_TRUE(_root);
    _part = ZYLIProduct_var(ZYLPrdAddProduct(_root, "Part1"), ZYLAdopt);
    ASSERT_TRUE(_part);
    ZYLFrameDriver::Setup();
    _window = ZYLFrameDriver::OpenWindow(_document);
    _header = ZYLHandler<ZYLNavigMessageHeader>(
        new ZYLNavigMessageHeader(ZYLString(ZYLNavigMessageHeader::kHeaderId), ZYLString("MockupCommands"),
                                  ZYLString("ZYLMessageTextCmd"), nullptr, 1),
        ZYLAdopt);
    // The marker log is shared by all tests in the program, so it is emptied before and after each
    // run.
    ZYLMarkerEventLog().clear();
  }
  void TearDown() override {
    if (_header) _header->StopCommand();
    ZYLFrameDriver::Pump();
    _header = nullptr;
    ZYLMarkerEventLog().clear();
    // The product handles are let go before the model behind them is deleted.
    _part = _root = NULL_var;
    ZYLFrameDriver::Teardown();
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(MessageTextProductSession, 0, 0);
  }

  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* _document = nullptr;
  ZYLFrmWindow* _window = nullptr;
  ZYLIProduct_var _root, _part;
  ZYLHandler<ZYLNavigMessageHeader> _header;
};

}  // namespace

TEST_F(MessageTextProductTest, ProductsGiveTheirNameAndAClickAnnouncesTheMarker) {
  EXPECT_EQ(std::string(ZYLIGraphicDisplay_var(_part)->GetDisplayText().ConvertToChar()), "Part1");
  // Mode 3 asks for the name and the coordinates together.
  _header->SetMessageMode(3);
  auto* command = dynamic_cast<ZYLMessageTextCmd*>(_header->StartCommand());
  ASSERT_NE(command, nullptr);
  // This is a plain window, so the command's root object is the root product and not a view model.
  EXPECT_EQ(command->IsMockupWindow(), 0);
  ASSERT_NE(command->GetRootObject(), nullptr);
  EXPECT_TRUE(command->GetRootObject()->IsEqual(_root.Get()));
  ASSERT_NE(command->GetManipulator(), nullptr);

  ZYLPickPath pick;
  pick._path = ZYLMake<ZYLPathElement>(_root->GetImpl(0));
  // The path runs from the root product down to the part. Both are products, and the text below
  // names the part.
  pick._path->AddChildElement(_part->GetImpl(0));
  pick._point = ZYLMathPoint(1.5, -2.0, 300.0);
  // The pick has to be queued before the mouse moves, because the move is what uses it.
  _window->GetViewer()->QueuePick(pick);
  command->GetManipulator()->MoveMouse(3, 4, ZYLManipulator::PreactivateEvent);
  // Coordinates are written without trailing zeros: -2.0 becomes -2 and 300.0 becomes 300.
  EXPECT_EQ(std::string(command->GetText().ConvertToChar()), "Part1 -  X: 1.5 -  Y: -2 -  Z: 300");
  EXPECT_EQ(command->GetTextRep()->IsHidden(), 0);

  // No new pick is queued for the click, so the marker is made from what the last move found.
  command->GetManipulator()->MoveMouse(3, 4, ZYLManipulator::ActivateEvent);
  // Outside a mock-up window a new marker is announced by "Create" and then "ModifSpec"; in a
  // mock-up window the first of these is absent.
  ASSERT_EQ(ZYLMarkerEventLog().size(), 2u);
  EXPECT_EQ(ZYLMarkerEventLog()[0]._kind, "Create");
  EXPECT_FALSE(ZYLMarkerEventLog()[0]._father) << "no father";
  EXPECT_EQ(ZYLMarkerEventLog()[1]._kind, "ModifSpec");
  const auto& markers = ZYLIPersistent3DMarker_var(_document)->GetMarkers();
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_EQ(markers[0]->GetLinkedObject(), nullptr) << "linked only in a mock-up window";
}

// A 2D manipulator agent: a drag of its manipulators reaches the object's
// ZYLIEditMove2D, projected on the agent's axis, only once the manipulators
// are updated; refusals of null input.
#include "ZYL2DManipulatorAgent.h"
#include "ZYLMetaClass.h"
#include "ZYLReps.h"
#include "ZYLViewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A strip of the 2D layer that records its moves (step, x, y).
class TestStrip : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  struct Record {
    std::string _step;
    double _x, _y;
    bool operator==(const Record&) const = default;
  };
  // Each call makes a new agent and hands its reference to the caller, which has to adopt it, as
  // the first test does with ZYLAdopt. The axis is the x axis, so an agent made here has dimension
  // 1 and drops the y part of a drag.
  ZYL2DManipulatorAgent* GetManipulatorAgent() {
    auto* agent = new ZYL2DManipulatorAgent(this);
    agent->SetAxis(ZYLMathPoint2D(0.0, 0.0), ZYLMathVector2D(1.0, 0.0));
    return agent;
  }
  ZYLCommand* GetMoveCommand() { return nullptr; }
  void BeginMove(const ZYLMathTransformation2D* iMove) { Note("begin", iMove); }
  void Move(const ZYLMathTransformation2D* iMove) { Note("step", iMove); }
  void EndMove(const ZYLMathTransformation2D* iMove) { Note("end", iMove); }
  std::vector<Record> _records;

 private:
  // Stores where the move sends the origin, which for a pure translation is the translation
  // itself. The three move methods above all end here, so the records keep the order of their
  // calls.
  void Note(const char* iStep, const ZYLMathTransformation2D* iMove) {
    const ZYLMathPoint2D image = *iMove * ZYLMathPoint2D(0.0, 0.0);
    _records.push_back(Record{iStep, image.GetX(), image.GetY()});
  }
};
ZYLImplementClass(TestStrip, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "AppFrameExtrasTests");
// TestStrip does not derive from ZYLIEditMove2D; this binding is what lets a ZYLIEditMove2D_var
// built on a strip reach its methods.
ZYLBindInterface(ZYLIEditMove2D, TestStrip);

namespace {

ZYLMathTransformation Translation(double iX, double iY, double iZ) {
  ZYLMathTransformation move;
  move.SetVector(ZYLMathVector(iX, iY, iZ));
  return move;
}

}  // namespace

TEST(ManipulatorAgent, ADragReachesTheObjectAlongTheAxisOnceUpdated) {
  auto strip = ZYLMake<TestStrip>();
  ZYLIEditMove2D_var edit(strip.Get());
  ASSERT_NE(edit.Get(), nullptr);
  ZYLHandler<ZYL2DManipulatorAgent> agent(edit->GetManipulatorAgent(), ZYLAdopt);
  ASSERT_NE(agent.Get(), nullptr);
  EXPECT_EQ(agent->GetDimension(), 1);
  auto handle = ZYLMake<ZYLManipulator>(agent.Get(), "LineHandle");
  handle->AssociateToRep(ZYLMake<ZYL3DBagRep>());
  EXPECT_EQ(agent->AddTranslationManipulator(handle), S_OK);
  // Adding the same manipulator again is no error but changes nothing, so the count below stays 1.
  EXPECT_EQ(agent->AddTranslationManipulator(handle), S_FALSE);
  EXPECT_EQ(agent->GetManipulatorCount(), 1);
  EXPECT_EQ(handle->Drag(Translation(5.0, 3.0, 1.0)), 1);
  EXPECT_TRUE(strip->_records.empty());  // not followed before the update
  agent->UpdateManipulators();
  agent->UpdateManipulators();  // a second update follows nothing twice
  EXPECT_EQ(handle->Drag(Translation(5.0, 3.0, 1.0)), 1);
  // The drag (5, 3, 1) loses z to the plane, then is projected on (1, 0): 5*1 + 3*0 = 5, hence (5,
  // 0). A single begin, step and end also shows that the second update added no second follower.
  EXPECT_EQ(strip->_records, (std::vector<TestStrip::Record>{{"begin", 5.0, 0.0}, {"step", 5.0, 0.0},
                                                               {"end", 5.0, 0.0}}));
}

TEST(ManipulatorAgent, WithoutAxisTheMoveStaysInThePlaneAndAnAgentDyingStopsFollowing) {
  auto strip = ZYLMake<TestStrip>();
  auto handle = ZYLMake<ZYLManipulator>(nullptr, "Handle");
  handle->AssociateToRep(ZYLMake<ZYL3DBagRep>());
  {
    auto agent = ZYLMake<ZYL2DManipulatorAgent>(strip.Get());
    EXPECT_EQ(agent->GetDimension(), 2);
    ASSERT_EQ(agent->AddTranslationManipulator(handle), S_OK);
    agent->UpdateManipulators();
    handle->Drag(Translation(-2.0, 4.0, 9.0));
  }
  handle->Drag(Translation(1.0, 1.0, 0.0));  // the agent is gone: nothing follows
  // One drag gives three records, so a second drag still followed would make six. The assertion
  // also guards the index below.
  ASSERT_EQ(strip->_records.size(), 3u);
  EXPECT_EQ(strip->_records[1], (TestStrip::Record{"step", -2.0, 4.0}));
}

TEST(ManipulatorAgent, NullInputIsRefused) {
  auto agent = ZYLMake<ZYL2DManipulatorAgent>(nullptr);
  EXPECT_EQ(agent->AddTranslationManipulator(nullptr), E_INVALIDARG);
  // A zero vector gives no direction to project on; the refused axis leaves the agent in the
  // plane, with dimension 2.
  EXPECT_EQ(agent->SetAxis(ZYLMathPoint2D(1.0, 1.0), ZYLMathVector2D(0.0, 0.0)), E_INVALIDARG);
  EXPECT_EQ(agent->GetDimension(), 2);
  auto handle = ZYLMake<ZYLManipulator>(nullptr, "Handle");
  handle->AssociateToRep(ZYLMake<ZYL3DBagRep>());
  ASSERT_EQ(agent->AddTranslationManipulator(handle), S_OK);
  agent->UpdateManipulators();
  EXPECT_EQ(handle->Drag(Translation(1.0, 0.0, 0.0)), 1);  // no object to move: nothing happens
}

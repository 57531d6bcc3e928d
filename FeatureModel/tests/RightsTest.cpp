// With "SPECRIGHTS" defined (for this whole test program, before any switch
// is read), a value whose write right is cleared is not written.
#include "FeatureFixture.h"
#include "ZYLEnv.h"

namespace {
const int kRightsOn = (ZYLPutEnv("SPECRIGHTS=1"), 1);

class Rights : public FeatureTest {
 protected:
  Rights() {
    _startup = StartUp("RightsPad");
    _length = _startup->AddAttribute("Length", tk_real);
    _points = _startup->AddAttribute("Points", tk_list, tk_real);
    _pad = _startup->Instanciate();
    _pad->SetDouble(_length, 2.0);
    _pad->SetDouble(_points, 1.0, 0);
  }
  ZYLSpecObject *_startup, *_pad;
  ZYLSpecAttribute *_length, *_points;
};
}  // namespace

TEST_F(Rights, AValueWithoutWriteRightIsLeftAlone) {
  ASSERT_EQ(kRightsOn, 1);
  for (ZYLSpecAttribute* key : {_length, _points}) _pad->GetOwnValRoot(key)->SetWriteAccess(0);
  const int t = _container->NewTransaction();
  _pad->SetDouble(_length, 3.0);
  _pad->SetDouble(_points, 4.0, 0);
  _pad->UnsetAttributeValue(_length);
  _pad->SetAccess(_points, sp_PRIVATE);
  EXPECT_EQ(_container->IsEmptyTransaction(t), 1) << "nothing recorded";
  EXPECT_EQ(_pad->GetDouble(_length), 2.0);
  EXPECT_EQ(_pad->GetListSize(_points), 1);
  EXPECT_EQ(_pad->GetAccess(_points), sp_PUBLIC);
  // Given back its right, the value is written again.
  _pad->GetOwnValRoot(_length)->SetWriteAccess(1);
  _pad->SetDouble(_length, 5.0);
  EXPECT_EQ(_pad->GetDouble(_length), 5.0);
  // A feature that still inherits the value writes its own copy.
  _startup->SetDouble(_length, 1.0);
  _startup->GetOwnValRoot(_length)->SetWriteAccess(0);
  ZYLSpecObject* other = _startup->Instanciate();
  other->SetDouble(_length, 6.0);
  EXPECT_EQ(other->GetDouble(_length), 6.0);
}

/*
 * Checks what the AEC adapter classes answer when nothing stands behind them: empty texts, null
 * lists, unset handlers and zeros. Only the element adapter is also given an extended object, and
 * then its class handler must lead to that very object while its label and properties stay empty.
 */
#include "ZYLAECElementExt.h"
#include "ZYLEPpdAECAdapters.h"

#include <gtest/gtest.h>

namespace {

// An element adapter is its own class: GetClass answers the extended object
// when that answers ZYLIAECClass, and nothing without one.
TEST(PpdAecAdapters, ElementAnswersItsExtendedObjectAsClass) {
  ZYLEPpdAECElement alone;
  EXPECT_FALSE(alone.GetClass());

  ZYLBaseUnknown* cls = new ZYLAECClassObj(ZYLUnicodeString("Conduit"));
  ZYLEPpdAECElement element;
  element.SetImpl(cls);
  ZYLIAECClass_var answered = element.GetClass();
  ASSERT_TRUE(answered);
  EXPECT_EQ(answered->GetImpl(0), cls);
  EXPECT_EQ(answered->GetUserName().Std(), "Conduit");
  EXPECT_TRUE(element.GetLabel().IsEmpty());
  EXPECT_EQ(element.ListProperties(), nullptr);
  // The handler and the adapter both let go of the object before the test gives up its own
  // reference, so neither still refers to it afterwards.
  answered = NULL_var;
  element.SetImpl(nullptr);
  cls->Release();
}

TEST(PpdAecAdapters, LocationFillsExactlyThreeZerosPerArray) {
  ZYLEPpdAECLocation location;
  // The 7s show that zeros are really written, and the 9 in the fourth place shows a write past
  // the third double.
  double origin[4] = {7, 7, 7, 9}, first[4] = {7, 7, 7, 9}, second[4] = {7, 7, 7, 9};
  location.GetOriginPoint(origin);
  location.GetVectors(first, second);
  for (const double* values : {origin, first, second}) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(values[i], 0.0);
    EXPECT_EQ(values[3], 9.0);
  }
}

TEST(PpdAecAdapters, ClassConnectableAndConnectorAnswerNeutrally) {
  ZYLEPpdAECClass cls;
  EXPECT_TRUE(cls.GetUserName().IsEmpty());
  EXPECT_FALSE(cls.GetSuperClass());
  EXPECT_EQ(cls.ListSubClasses(ZYLAECUsageAll), nullptr);
  EXPECT_EQ(cls.IsSubClassOf(ZYLIAECClass_var()), 0);
  EXPECT_EQ(cls.GetColor(), 0);
  EXPECT_EQ(cls.ListPropertiesBT(ZYLAECUsageUser), nullptr);
  EXPECT_TRUE(cls.GetKeyName().IsEmpty());
  EXPECT_EQ(cls.GetKeyNameInChar(), nullptr);
  EXPECT_TRUE(cls.GetIconName().IsEmpty());
  ZYLEPpdAECConnectable connectable;
  EXPECT_EQ(connectable.ListConnectors(), nullptr);
  EXPECT_EQ(connectable.ListConnectables(), nullptr);
  ZYLEPpdAECConnector connector;
  EXPECT_FALSE(connector.GetConnectable());
}

}  // namespace

// Class identity and contents of the notifications.
#include "ZYLEventSubscriber.h"
#include "ZYLNotifications.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The tests build notifications directly, with no sender or receiver, and check two things: the
// class names they answer to, and the paths or descriptors they hold. Kinds are asked for by name
// along the class chain, so a table of cases pairs an instance with its own name and the two
// branches, modification and document, it may belong to. The second test covers path lists, the
// descriptor list of the box notification and a fresh save and load notification. Lists and
// descriptors are numbered from 1.
TEST(Notifications, KindsFollowTheClassChainByName) {
  auto* object = new ZYLEventSubscriber;
  ZYLBaseUnknown_var handle(object);
  // The handle holds its own reference, so this gives up the one from new and leaves the handle as
  // sole owner.
  object->Release();
  struct Case {
    std::unique_ptr<ZYLNotification> _n;
    const char* _name;
    bool _modif;
    bool _document;
  };
  Case cases[] = {
      {std::make_unique<ZYLAttrValNotification>(handle), "ZYLAttrValNotification", true, false},
      {std::make_unique<ZYLCompoStructAddNotification>(handle), "ZYLCompoStructAddNotification", true, false},
      {std::make_unique<ZYLCreationNotification>(handle), "ZYLCreationNotification", false, false},
      {std::make_unique<ZYLRemoveDocumentNotification>(), "ZYLRemoveDocumentNotification", false, true},
      {std::make_unique<ZYLNameModificationNotification>(), "ZYLNameModificationNotification", false, true},
  };
  for (Case& c : cases) {
    EXPECT_STREQ(c._n->IsA(), c._name);
    EXPECT_EQ(c._n->IsAKindOf(c._name), 1);
    // IsAKindOf answers an int; the comparison with 0 turns it into a bool that can be matched
    // with the table.
    EXPECT_EQ(c._n->IsAKindOf("ZYLModifNotification") != 0, c._modif) << c._name;
    EXPECT_EQ(c._n->IsAKindOf("ZYLDocumentNotification") != 0, c._document) << c._name;
    EXPECT_EQ(c._n->IsAKindOf("ZYLNotification"), 1) << c._name;
    EXPECT_EQ(c._n->IsAKindOf(nullptr), 0);
  }
  // Two document notifications share a base but are not kinds of each other, so the match goes up
  // the chain and not sideways.
  EXPECT_EQ(ZYLCreateDocumentNotification().IsAKindOf("ZYLRemoveDocumentNotification"), 0);
}

TEST(Notifications, PathsAndDescriptors) {
  auto* object = new ZYLEventSubscriber;
  ZYLBaseUnknown_var handle(object);
  object->Release();
  ZYLModifNotification modif(handle);
  ASSERT_EQ(modif.GivePath()->Size(), 1);
  EXPECT_TRUE((*modif.GivePath())[1] == handle);
  // Unlike the modification above, a creation notification built from the same handle starts with
  // an empty path.
  EXPECT_EQ(ZYLCreationNotification(handle).GivePath()->Size(), 0);
  ZYLModifNotification copy(modif);
  EXPECT_NE(copy.GivePath(), modif.GivePath());  // each owns its own list

  ZYLBoxInteractionNotification box;
  // The address of the box merely serves as a distinct pointer value. It is compared and never
  // used as a descriptor, so the notification must store it without calling through it.
  const ZYLIDocDescriptor* fake = reinterpret_cast<const ZYLIDocDescriptor*>(&box);
  box.AppendDocDescriptor(fake);
  EXPECT_EQ(box.GetDocDescriptorCount(), 1);
  EXPECT_EQ(box.GetDocDescriptor(1), fake);
  // With one entry, 1 is the sole valid position; 0 and 2 are the nearest misses on either side
  // and give null.
  EXPECT_EQ(box.GetDocDescriptor(0), nullptr);
  EXPECT_EQ(box.GetDocDescriptor(2), nullptr);
  box.Empty();
  EXPECT_EQ(box.GetDocDescriptorCount(), 0);

  ZYLSaveLoadNotification saveLoad;
  EXPECT_EQ(saveLoad.IsASaveNotification(), 0);
  EXPECT_EQ(saveLoad.GetDoc(), nullptr);
  EXPECT_STREQ(saveLoad.IsA(), "ZYLSaveLoadNotification");
  EXPECT_TRUE(saveLoad.IsAKindOf("ZYLNotification"));
}

}  // namespace

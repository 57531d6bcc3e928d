/*
 * Checks the tie between an SdaiModel and its ZYLSDM_Model adapter: making it, replacing it by a
 * typed one, and what remains when the model is deleted. The tests compare pointers from Create,
 * CreateTypedModel and Find to see which adapter currently stands for the model. An adapter
 * examined after its replacement or its model's deletion is kept alive by a handler or an
 * interface pointer.
 */
#include "SdaiFixture.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLSDMBind.h"
#include "ZYLSDM_Model.h"

#include <gtest/gtest.h>

namespace {

using ModelAdapterTest = SdaiFixture;

TEST_F(ModelAdapterTest, OneAdapterPerModelUntilATypedOneReplacesIt) {
  SdaiModel* model = NewModel("SDAI_TEST_DOMAINS");
  ZYLSDM_Model* plain = ZYLSDM_Model::Create(model);
  EXPECT_EQ(ZYLSDM_Model::Create(model), plain);
  EXPECT_EQ(ZYLSDM_Model::Find(model), plain);
  // This hold keeps plain usable once the typed adapter takes its place in the model's record.
  ZYLHandler<ZYLSDM_Model> heldPlain(plain);

  ZYLSDM_Model* typed = ZYLSDM_Model::CreateTypedModel(model, "MATypedCont", nullptr);
  ASSERT_NE(typed, nullptr);
  EXPECT_NE(typed, plain);
  EXPECT_EQ(ZYLSDM_Model::Find(model), typed);
  EXPECT_STREQ(typed->IsA(), "MATypedCont");
  EXPECT_STREQ(plain->IsA(), "ZYLSDM_Model");
  // A null type name makes no adapter, and the Find further down shows that typed stays
  // registered.
  EXPECT_EQ(ZYLSDM_Model::CreateTypedModel(model, nullptr, nullptr), nullptr);

  // The replaced adapter goes with its last holder and leaves the typed
  // adapter's record in place.
  heldPlain = NULL_var;
  EXPECT_EQ(ZYLSDM_Model::Find(model), typed);
  ASSERT_NE(SessionModelInfo::Of(model), nullptr);
  EXPECT_EQ(SessionModelInfo::Of(model)->GetBackPointer(), typed);
}

TEST_F(ModelAdapterTest, TypedClassesDeriveFromTheirBaseAndTheModelClass) {
  ZYLSDM_Model* adapter = ZYLSDM_Model::CreateTypedModel(NewModel("SDAI_TEST_DOMAINS"), "MALeaf", "MAMiddle");
  ASSERT_NE(adapter, nullptr);
  EXPECT_STREQ(adapter->IsA(), "MALeaf");
  for (const char* kind : {"MALeaf", "MAMiddle", "ZYLSDM_Model", "ZYLSDM_Adapter"})
    EXPECT_EQ(adapter->IsAKindOf(kind), 1) << kind;
  EXPECT_EQ(adapter->IsAKindOf("ZYLSDM_Repo"), 0);
  // A type named as its own base does not loop.
  ZYLSDM_Model* self = ZYLSDM_Model::CreateTypedModel(NewModel("SDAI_TEST_DOMAINS", "M2"), "MASelf", "MASelf");
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(self->IsAKindOf("ZYLSDM_Model"), 1);
}

TEST_F(ModelAdapterTest, RemovingDeletesTheModelAndEmptiesTheAdapter) {
  SdaiModel* model = NewModel("SDAI_TEST_DOMAINS");
  LifeCycleObject_var life(SDMBindInterface(model, "LifeCycleObject"), ZYLAdopt);
  ASSERT_TRUE(life);
  // Binding the interface has already made the adapter, so Find is enough. life keeps it readable
  // after the removal.
  ZYLSDM_Model* adapter = ZYLSDM_Model::Find(model);
  life->remove(0);
  EXPECT_EQ(_repo->FindModel("M"), nullptr);
  EXPECT_EQ(adapter->IsNull(), 1);
  EXPECT_EQ(adapter->GetModel(), nullptr);
  EXPECT_EQ(adapter->GetReference(), nullptr);
}

TEST_F(ModelAdapterTest, AModelErasedByTheRunTimeLeavesADeletedAdapter) {
  SdaiModel* model = NewModel("SDAI_TEST_DOMAINS");
  ZYLHandler<ZYLSDM_Model> held(ZYLSDM_Model::Create(model));
  ASSERT_TRUE(_repo->DeleteModel(model));
  EXPECT_EQ(held->IsNull(), 1);
  EXPECT_EQ(held->GetModel(), nullptr);
  // A new model gets a new adapter.
  SdaiModel* again = NewModel("SDAI_TEST_DOMAINS");
  // held still occupies the old adapter's memory, so the new adapter cannot receive the same
  // address by chance.
  EXPECT_NE(ZYLSDM_Model::Create(again), held.Get());
}

TEST_F(ModelAdapterTest, BindingNeedsAnObjectAndAnInterface) {
  EXPECT_EQ(SDMBindInterface(nullptr, "LifeCycleObject"), nullptr);
  EXPECT_EQ(SDMBindInterface(NewModel("SDAI_TEST_DOMAINS"), nullptr), nullptr);
  EXPECT_EQ(SDMBindInterface(NewModel("SDAI_TEST_DOMAINS", "M2"), "ZYLIUnknownInterface"), nullptr);
}

}  // namespace

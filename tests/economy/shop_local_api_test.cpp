// The shop against the canned local API over real HTTP: what the local demo shows.
#include "../app/login_test_support.h"
#include "economy/shop_store_info.h"
#include "economy/shop_store_manager.h"
#include "testsupport/fake_store_services.h"

namespace {

using logintest::Backend;
using logintest::World;

// Buys one coconut product through the fake store, hands the same purchase in a second time, then
// spends coconut on chips. One World runs through all steps, so each balance builds on the one
// before.
TEST(ShopLocalApi, ABoughtProductIsCreditedOnceAndChipsAreBoughtWithTheCoconut) {
  Backend backend;
  zbtest::FakeStoreServices services;
  services.store->SetAvailable({"zembrin_coconut_500"});
  World w(backend);
  // The fake store's callbacks must have been queued before the world settles, or the step could
  // end with one still on its way.
  auto settle = [&] {
    services.WaitIdle();
    w.settle();
  };
  ASSERT_TRUE(w.EnterLobbyAsGuest());
  // Reaching the lobby does not mean that the store is ready; a purchase needs it initialised
  // first.
  ASSERT_TRUE(w.pump([&] { return services.store->initializations() > 0; }));
  auto* shop = w.h.find("Store")->GetComponent<StoreManager>();
  ASSERT_TRUE(w.h.tap("storeBt"));
  w.frames(5);
  ASSERT_TRUE(w.h.tap("tapBt0"));
  w.frames(3);
  auto* list = w.h.find("ccnGoRect")->GetComponent<eng::RecyclingList>();
  ASSERT_EQ(list->totalCount, 3);
  StoreInfo* row = list->visibleRows().at(1).second->GetComponent<StoreInfo>();
  ASSERT_EQ(row->ccnCpId, "zembrin_coconut_500");

  row->OnClickBuyCoconut();
  ASSERT_TRUE(w.pump([&] { return !services.store->started().empty(); }));
  services.store->CompletePurchase("GPA.42", zbtest::PlayReceipt("tok-42"));
  settle();
  ASSERT_TRUE(w.pump([&] { return !services.store->confirmed().empty(); }));
  // The chip purchase below takes this balance from 550 to 500.
  EXPECT_EQ(w.user->coconut, 550);

  // Handed in again (as after a lost answer), it is not credited twice.
  shop->StartCoroutine(
      shop->PurchaseComplete(shop->purNo, "zembrin_coconut_500", "GPA.42", "tok-42", false));
  // Two requests prove that the second hand-in reached the API; without this wait an unchanged 550
  // would prove nothing.
  ASSERT_TRUE(w.pump([&] { return backend.requestsTo("/api/purchase/newInAppReg").size() == 2; }));
  w.frames(3);
  EXPECT_EQ(w.user->coconut, 550);

  // 50 coconut buy 6,000,000 chips.
  const double cash = w.user->cashAmt;
  ASSERT_TRUE(w.h.tap("tapBt1"));
  w.frames(3);
  auto* chips = w.h.find("chipGoRect")->GetComponent<eng::RecyclingList>();
  chips->visibleRows().at(1).second->GetComponent<StoreInfo>()->OnClickBuyChip();
  ASSERT_TRUE(w.pump([&] { return w.user->coconut == 500; }));
  EXPECT_EQ(w.user->cashAmt, cash + 6000000);
}

}  // namespace

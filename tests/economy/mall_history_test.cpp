// The coin mall's exchange history and its rows.
#include "economy/coin_mall_his_info.h"
#include "mall_fixture.h"

namespace {

using malltest::MallTest;

// Drives the lobby's coin mall against scripted history answers and checks how the parsed rows
// reach the scroll list. One shared answer holds three usable rows and a bare string in place of a
// fourth. The tests reply with it alone, or with a refusal or an empty list after it, so that the
// second answer is judged against rows already loaded.
constexpr const char* kHistory = R"({"code":0,"data":[
  {"vcAppDate":"2026-01-02","vcAppAmt":25000,"vcAmt":50000,"vcType":"P","vcStatus":"A","mobileNum":"0812"},
  {"vcAppDate":"2026-01-03","vcAppAmt":1500,"vcAmt":150000,"vcType":"","vcStatus":"N","mobileNum":""},
  {"vcAppDate":"2026-01-04","vcAppAmt":100,"vcAmt":10000,"vcType":"H","vcStatus":"Y","mobileNum":""},
  "not a row"]})";

TEST_F(MallTest, HistoryRowsShowTheExchangeByTypeAndStatus) {
  http->Script("/choco/chocoToVoucherHis", zbtest::Json(kHistory));
  EnterMallLobby();
  ASSERT_TRUE(h.tap("coinMallBt"));
  Settle();
  ASSERT_TRUE(h.tap("historyBt"));
  Settle();
  const auto his = http->requestsTo("/choco/chocoToVoucherHis");
  ASSERT_EQ(his.size(), 1u);
  EXPECT_EQ(his[0].fieldNames(),
            (std::vector<std::string>{"siteCode", "sessionId", "gameCode", "authCode"}));
  EXPECT_TRUE(h.isActive("coinMallHis"));
  EXPECT_EQ(h.text("hisTitle"), S02("79"));
  EXPECT_EQ(h.text("hisDate"), S02("103"));
  EXPECT_EQ(h.text("hisCoin"), S02("104"));
  // The empty vcType of the second row is kept as "_", so the list still has one entry per row and
  // index 1 belongs to that row. The string element adds nothing.
  EXPECT_EQ(mall->vcTypeList, (std::vector<std::string>{"P", "_", "H"}));
  EXPECT_EQ(mall->scrollRectToMsg->totalCount, 3);

  const eng::Color red{1, 0, 0, 1}, black{0, 0, 0, 1};
  struct Case {
    int row;
    std::string date, rp, item, status;
    std::optional<eng::Color> color;
  };
  const LangArgs voucher{std::string("50K"), std::string("0812")};
  // Amounts are traced from the answer: 25000 RP reads "25.000", and the 150000 of the untyped row
  // reads "Chip 150K". Row 0 carries no expected colour, so its colour is not compared.
  const Case cases[] = {
      {0,
       "2026-01-02",
       "25.000",
       LanguageManager::Instance()->LocalLanguage("S02", "105", voucher),
       S02("106"),
       {}},
      {1, "2026-01-03", "1.500", "Chip 150K", "Cancel", red},
      {2, "2026-01-04", "100", "Handphone", S02("107"), black},
  };
  std::map<int, RPHisInfo*> rows;
  for (const auto& [i, obj] : mall->scrollRectToMsg->visibleRows())
    rows[i] = obj->GetComponent<RPHisInfo>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // An index that is not visible yields a null entry here, which the next assertion reports.
    RPHisInfo* row = rows[c.row];
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->dateText->text, c.date);
    EXPECT_EQ(row->coinRpText->text, c.rp);
    EXPECT_EQ(row->itemText->text, c.item);
    EXPECT_EQ(row->statusText->text, c.status);
    if (c.color) {
      EXPECT_EQ(row->statusText->color, *c.color);
    }
    EXPECT_TRUE(row->itemText->gameObject()->activeSelf());
    EXPECT_TRUE(row->statusText->gameObject()->activeSelf());
  }
  EXPECT_EQ(rows.count(3), 0u);
}

TEST_F(MallTest, ARefusedHistoryKeepsTheOldRowsAndStillOpens) {
  http->Script("/choco/chocoToVoucherHis",
               {zbtest::Json(kHistory), zbtest::Json(R"({"code":-1})")});
  EnterMallLobby();
  mall->OnClickHistory();
  Settle();
  // Hidden by hand, so that the check below proves the refused second answer still opened the
  // panel.
  mall->coinMallHis->SetActive(false);
  mall->OnClickHistory();
  Settle();
  EXPECT_TRUE(h.isActive("coinMallHis"));
  EXPECT_EQ(mall->vcAppDateList.size(), 3u);
  EXPECT_EQ(mall->scrollRectToMsg->totalCount, 3);
}

TEST_F(MallTest, AnEmptyHistoryHasNoRows) {
  // The answers are used in turn. The first fills the lists, so an empty result shows that old
  // rows were dropped.
  http->Script("/choco/chocoToVoucherHis",
               {zbtest::Json(kHistory), zbtest::Json(R"({"code":0,"data":[]})")});
  EnterMallLobby();
  mall->OnClickHistory();
  Settle();
  mall->OnClickHistory();
  Settle();
  EXPECT_TRUE(mall->vcAppDateList.empty());
  EXPECT_EQ(mall->scrollRectToMsg->totalCount, 0);
}

}  // namespace

#include <gtest/gtest.h>

#include <vector>

#include "draft/host/TextBlockEntity.h"
#include "draft/host/TextEntity.h"

namespace {

// The baselines of a block's member texts, top to bottom.
std::vector<double> Baselines(const CTextBlockEntity& block) {
  std::vector<double> out;
  for (int i = 0; i < block.GetMemberCount(); ++i)
    out.push_back(static_cast<const CTextEntity*>(block.GetMember(i))->GetInsertPoint().y);
  return out;
}

}  // namespace

// The title, then each item line one text height and the line spacing below
// the line before: the first item too stands clear of the title.
TEST(TextBlockEntityTest, EveryLineStandsTheSpacingBelowTheOneBefore) {
  CStringArrayA items;
  items.Add("first\r\n");
  items.Add("second\r\ncontinued\r\n");
  CTextBlockEntity* block =
      ConstructTextBlockEntity(0, nullptr, 10, 100, "title", items, CTextAttrib(), CTextAttrib(), 7, 5, 3);
  block->Update();
  const std::vector<double> baselines = Baselines(*block);
  const std::vector<double> expected = {93, 85, 77, 69};
  ASSERT_EQ(baselines.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_DOUBLE_EQ(baselines[i], expected[i]) << i;
  EXPECT_EQ(static_cast<const CTextEntity*>(block->GetMember(1))->GetText(), "1.first");
  delete block;
}

// The in-place cell edit beside a grid: Up and Down move the grid's current
// row and load its cell; three keys type symbols.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draft/tables/CellEdit.h"
#include "draft/tables/tests/GridTestSupport.h"

using gridtest::GridTest;
using gridtest::Load;

namespace {

class CellEditTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    ASSERT_TRUE(cellEdit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(0, 260, 200, 280), &owner, 400));
    // Parent kind 4 is the kind the key cases start from; each case sets its own kind before its
    // key.
    cellEdit.SetParentKind(4);
    // The grid gets columns "a" and "b" and three rows whose second cells are "x", "y" and "z".
    Load(owner, {"a", "b"}, {"1;x", "2;y", "3;z"});
  }
  // Reads the field's whole text, so each check compares the text left by the key or character
  // just sent.
  CStringA Text() const {
    CStringA t;
    cellEdit.GetWindowText(t);
    return t;
  }
  CCellEdit cellEdit;
};

}  // namespace

TEST_F(CellEditTest, UpAndDownMoveTheCurrentRowWithinTheGrid) {
  struct Case {
    int kind, row, column;
    UINT key;
    int wantRow;
    const char* text;  // the field's text after the key
    bool gridFocus;    // whether the key hands the focus to the grid
  };
  // Traced: from row 1, Down makes row 2 current and loads "z". An Up on the first row or a Down
  // on the last row changes nothing but still hands the focus to the grid. A current row or column
  // of -1 moves nothing. Kind 2 loads column 0, giving "2".
  const Case cases[] = {
      {4, 1, 1, VK_DOWN, 2, "z", true},       {4, 1, 1, VK_UP, 0, "x", true},
      {4, 0, 1, VK_UP, 0, "keep", true},      {4, 2, 0, VK_DOWN, 2, "keep", true},
      {4, -1, 1, VK_DOWN, -1, "keep", false}, {4, 1, -1, VK_DOWN, 1, "keep", false},
      {2, 0, 0, VK_DOWN, 1, "2", true},
      {3, 0, 0, VK_DOWN, 0, "keep", false},  // kind 3's grid (1285) is not there
      {0, 0, 0, VK_DOWN, 0, "keep", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << ":" << c.row << "," << c.column << " key " << c.key);
    cellEdit.SetParentKind(c.kind);
    // "keep" stands for a field that no key has loaded, so a case expecting it proves that no cell
    // was read.
    cellEdit.SetWindowText("keep");
    owner.grid.SetCurrentCell(c.row, c.column);
    // The focus is put back on the field before every key, so the focus check shows only what that
    // key did.
    cellEdit.SetFocus();
    cellEdit.SendMessage(WM_KEYDOWN, c.key);
    EXPECT_EQ(owner.grid.GetCurrentRow(), c.wantRow);
    // Up and Down change the row only; the column of the current cell stays for every kind.
    EXPECT_EQ(owner.grid.GetCurrentColumn(), c.column);
    EXPECT_EQ(Text(), c.text);
    EXPECT_EQ(CWnd::GetFocus(), c.gridFocus ? static_cast<CWnd*>(&owner.grid) : static_cast<CWnd*>(&cellEdit));
  }
}

TEST_F(CellEditTest, ThreeKeysTypeSymbolsAsOneUndoableReplacement) {
  struct Case {
    UINT ch;
    const char* text;
  };
  // The plain 'a' shows that only the three mapped characters are turned into symbols.
  const Case cases[] = {{'^', "±"}, {'`', "Φ"}, {'~', "°"}, {'a', "a"}};
  for (const Case& c : cases) {
    cellEdit.SetWindowText("");
    cellEdit.SendMessage(WM_CHAR, c.ch);
    EXPECT_EQ(Text(), c.text) << c.ch;
  }
  cellEdit.SetWindowText("12");
  // With the caret after "12", the symbol is inserted at the caret, and one Undo removes the whole
  // insertion.
  cellEdit.SetSel(2, 2);
  cellEdit.SendMessage(WM_CHAR, '^');
  EXPECT_EQ(Text(), "12±");
  ASSERT_TRUE(cellEdit.CanUndo());
  cellEdit.Undo();
  EXPECT_EQ(Text(), "12");
  // A selection is replaced, not kept beside the symbol.
  cellEdit.SetWindowText("abc");
  cellEdit.SetSel(1, 2);
  cellEdit.SendMessage(WM_CHAR, '~');
  EXPECT_EQ(Text(), "a°c");
}

TEST_F(CellEditTest, OtherKeysEditTheFieldAndLeaveTheGridAsItIs) {
  struct Case {
    UINT key;
    int caret;  // where the caret stands before the key
    const char* text;
    int wantCaret;
  };
  // Left moves the caret from 3 to 2, Home moves it to 0, and Delete at 0 removes "a"; the keys
  // stay inside the field.
  const Case cases[] = {{VK_LEFT, 3, "abc", 2}, {VK_HOME, 3, "abc", 0}, {VK_DELETE, 0, "bc", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key);
    owner.grid.SetCurrentCell(1, 1);
    cellEdit.SetWindowText("abc");
    cellEdit.SetFocus();
    cellEdit.SetSel(c.caret, c.caret);
    cellEdit.SendMessage(WM_KEYDOWN, c.key);
    // Both values start at -1, so a GetSel that set neither of them would fail the caret checks.
    int start = -1, end = -1;
    cellEdit.GetSel(start, end);
    EXPECT_EQ(Text(), c.text);
    EXPECT_EQ(start, c.wantCaret);
    EXPECT_EQ(end, c.wantCaret);
    EXPECT_EQ(owner.grid.GetCurrentRow(), 1);
    EXPECT_EQ(CWnd::GetFocus(), &cellEdit);
  }
}

TEST_F(CellEditTest, TheNewCurrentRowIsScrolledIntoView) {
  std::vector<const char*> rows;
  std::vector<std::string> texts;
  // Thirty rows fill more than one page. The strings stay in `texts` because `rows` keeps only
  // pointers into them.
  for (int i = 0; i < 30; ++i) texts.push_back(std::to_string(i) + ";r" + std::to_string(i));
  for (const std::string& t : texts) rows.push_back(t.c_str());
  Load(owner, {"a", "b"}, rows);
  // A page of at least 2 and at most 28 rows leaves a shown row above one that is hidden, so the
  // grid has room to scroll.
  const int perPage = owner.grid.GetCountPerPage();
  ASSERT_GT(perPage, 1);
  ASSERT_LT(perPage, 29);
  ASSERT_EQ(owner.grid.GetTopIndex(), 0);

  // Down from the last row shown scrolls the grid by one row.
  owner.grid.SetCurrentCell(perPage - 1, 1);
  cellEdit.SendMessage(WM_KEYDOWN, VK_DOWN);
  EXPECT_EQ(owner.grid.GetCurrentRow(), perPage);
  EXPECT_EQ(owner.grid.GetTopIndex(), 1);
  EXPECT_EQ(Text(), CStringA("r") + std::to_string(perPage).c_str());

  // Up from the first row shown scrolls back.
  owner.grid.SetCurrentCell(1, 1);
  cellEdit.SendMessage(WM_KEYDOWN, VK_UP);
  EXPECT_EQ(owner.grid.GetCurrentRow(), 0);
  EXPECT_EQ(owner.grid.GetTopIndex(), 0);
  EXPECT_EQ(Text(), "r0");
}

// Opening a parts-list data file with the user's help: a missing file may be
// created, another file chosen, or the open given up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "draft/tables/TableFiles.h"
#include "draft/tables/tests/GridTestSupport.h"
#include "draft/testsupport/MessageBoxAnswers.h"
#include "platform/testsupport/FileBytes.h"
#include "platform/testsupport/ScratchFolder.h"
#include "platform/ui/CommDlg.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/ModalDriver.h"

using gridtest::GridTest;

namespace {

class OpenDataFileTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    testsupport::WriteFileBytes(folder_ / "good.lst",
                                std::string(kPartsListMagic99) + "\r\n1\r\n序号;1;8;2\r\n1\r\n2\r\n");
    testsupport::WriteFileBytes(folder_ / "wrong.lst", "not a table\r\n");
  }
  CStringA Path(const char* name) const { return CStringA((folder_ / name).c_str()); }
  std::string Bytes(const char* name) const { return testsupport::ReadFileBytes(folder_ / name); }

  testsupport::ScratchFolder folder_{"opendata"};
};

}  // namespace

TEST_F(OpenDataFileTest, AMissingOrWrongFileIsCreatedReplacedOrGivenUp) {
  struct Case {
    const char* name;                // the path asked for
    std::vector<int> answers;        // the answers to the boxes, in order
    const char* chosen;              // what the open dialog takes (null: Cancel)
    BOOL result;
    const char* pathAfter;           // file name the path ends with
    int rows;
    std::vector<const char*> boxes;  // the boxes' texts, the question's after its path
  };
  const char* const kAsk = "文件不存在,是否新建?";
  const Case cases[] = {
      {"good.lst", {}, nullptr, TRUE, "good.lst", 2, {}},
      {"new.lst", {IDYES}, nullptr, TRUE, "new.lst", 0, {kAsk}},
      {"gone.lst", {IDCANCEL}, nullptr, FALSE, "gone.lst", 0, {kAsk}},
      {"gone.lst", {IDNO}, "good.lst", TRUE, "good.lst", 2, {kAsk}},
      {"gone.lst", {IDNO}, nullptr, FALSE, "gone.lst", 0, {kAsk}},
      {"wrong.lst", {IDOK}, "good.lst", TRUE, "good.lst", 2, {kFileKindMismatch}},
      // A file that cannot be made is reported and the open fails.
      {"no-folder/new.lst", {IDYES, IDOK}, nullptr, FALSE, "no-folder/new.lst", 0, {kAsk, "no-folder/new.lst"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drafttest::MessageBoxAnswers boxes;
    boxes.answers.assign(c.answers.begin(), c.answers.end());
    std::vector<CStringA>& shown = boxes.boxes;
    int dialogs = 0;
    platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
      ++dialogs;
      if (!c.chosen) return;  // closed: Cancel
      EXPECT_TRUE(s.EnterText(edt1, CStringA(Path(c.chosen))));
      EXPECT_TRUE(s.Click(IDOK));
    });
    CStringA path = Path(c.name);
    CStringArray rows;
    CFieldArray fields;
    EXPECT_EQ(owner.grid.OpenDataFile(path, rows, fields), c.result);
    EXPECT_EQ(path, Path(c.pathAfter));
    EXPECT_EQ(rows.GetSize(), c.rows);
    ASSERT_EQ(shown.size(), c.boxes.size());
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_NE(shown[i].Find(c.boxes[i]), -1) << shown[i].GetString();
    if (!c.boxes.empty() && CStringA(c.boxes[0]) == kAsk) {
      EXPECT_EQ(shown[0].Find(Path(c.name)), 0);
    }
  }
  EXPECT_EQ(Bytes("new.lst"), kPartsListMagic99);  // 24 bytes, no line end
  EXPECT_FALSE(std::filesystem::exists(folder_ / "gone.lst"));

  // ReadDataFile tells of a file of the wrong kind.
  CStringArray rows;
  CFieldArray fields;
  EXPECT_FALSE(owner.grid.ReadDataFile(Path("wrong.lst"), rows, fields));
  EXPECT_EQ(boxes, std::vector<CStringA>{kFileKindMismatch});
}

namespace {

// The open dialog that follows No to a missing file: its filter, and
// whether it hides read-only files and prompts before overwriting.
struct OpenDialogSeen {
  int dialogs = 0;
  CStringA filter;
  DWORD flags = 0;
};

OpenDialogSeen OpenAfterNo(gridtest::COwnerWnd& owner, const CStringA& missing) {
  OpenDialogSeen seen;
  drafttest::MessageBoxAnswers boxes;
  boxes.answers = {IDNO};
  platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
    ++seen.dialogs;
    if (CFileDialog* files = s.As<CFileDialog>()) {
      seen.filter = CStringA(files->m_ofn.lpstrFilter.Wide());
      seen.flags = files->m_ofn.Flags;
    }
    s.Click(IDCANCEL);
  });
  CStringA path = missing;
  CStringArray rows;
  CFieldArray fields;
  if (owner.grid.OpenDataFile(path, rows, fields)) seen.dialogs = -1;  // a cancelled open must fail
  return seen;
}

constexpr DWORD kOpenFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

}  // namespace

// With the data source reached, dBase tables are offered beside the table
// files.
TEST_F(OpenDataFileTest, TheOpenDialogOffersDbaseTablesWhileTheDataSourceIsReached) {
  const OpenDialogSeen seen = OpenAfterNo(owner, Path("gone.lst"));
  EXPECT_EQ(seen.dialogs, 1);
  EXPECT_EQ(seen.filter, "明细表文件(*.lst)|*.lst|通用表文件(*.tyb)|*.tyb|数据库文件(*.dbf)|*.dbf|文本文件(*.txt)|*.txt|");
  EXPECT_EQ(seen.flags & kOpenFlags, kOpenFlags);
}

using OpenDataFileDeathTest = OpenDataFileTest;

// Without it they are not (the data source, once missed, stays off for the
// process, so this runs in a process of its own).
TEST_F(OpenDataFileDeathTest, TheOpenDialogOffersNoDbaseTablesWithoutTheDataSource) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ::setenv("ODBCINI", "/nonexistent/odbc.ini", 1);
        ::setenv("ODBCSYSINI", "/nonexistent", 1);
        const OpenDialogSeen seen = OpenAfterNo(owner, Path("gone.lst"));
        const bool ok = seen.dialogs == 1 &&
                        seen.filter == "明细表文件(*.lst)|*.lst|通用表文件(*.tyb)|*.tyb|文本文件(*.txt)|*.txt|" &&
                        (seen.flags & kOpenFlags) == kOpenFlags;
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

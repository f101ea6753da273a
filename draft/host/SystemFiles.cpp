/*
 * Keeps the system data folder as a process-wide override, falling back to the shipped folder
 * found beside a registered module's file, and builds file paths from it. It also offers file
 * checks, extension parsing that respects double-byte characters, file-error reports, number-text
 * trimming and clipboard copy. CSystemDataScratch ties the override to an object's life. It saves
 * the folder in use, copies the shipped folder into a new temporary one and points the override
 * there. Its destructor restores the saved folder and deletes the copy.
 */
#include "draft/host/SystemFiles.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "draft/host/Messages.h"
#include "platform/core/Charset.h"
#include "platform/core/GlobalMemory.h"
#include "platform/core/Module.h"
#include "platform/core/PathResolve.h"
#include "platform/ui/Clipboard.h"

namespace {

// The folder in use; empty means the shipped one.
CStringA& CurrentFolder() {
  // Empty means no override. SetSystemDataFolder writes it and GetSystemDataFolder reads it.
  static CStringA folder;
  return folder;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

std::string GetShippedSystemDataFolder() {
  // The folder lies at a fixed place from this library's file, in the build
  // tree as where the libraries are installed (cmake/ScrivelInstall.cmake):
  // a tree of libraries works wherever it is put. The relative path is
  // ASCII. Tressil is one of the modules this library registers.
  const std::filesystem::path library = platform::ModuleFile(platform::FindModule(u"Tressil.DLL"));
  // lexically_normal folds the relative path's ".." steps without touching the disk, so the result
  // is not checked for existence.
  return (library.parent_path() / SCRIVEL_SYSTEM_DATA_FROM_MODULE).lexically_normal().string();
}

CStringA GetSystemDataFolder() {
  if (!CurrentFolder().IsEmpty()) return CurrentFolder();
  // Converted on every call, because the shipped path is UTF-8 while callers work in GBK.
  return CStringA(platform::Utf8ToGbk(GetShippedSystemDataFolder()).c_str());
}

void SetSystemDataFolder(const char* folder) {
  CStringA f(folder ? folder : "");
  // Drop trailing separators (a lone root separator stays).
  while (f.GetLength() > 1 && IsSeparator(f[f.GetLength() - 1])) f.Truncate(f.GetLength() - 1);
  CurrentFolder() = f;
}

CStringA GetSystemFilePath(const char* name) {
  CStringA path = GetSystemDataFolder();
  const char* n = name ? name : "";
  while (*n && IsSeparator(*n)) ++n;
  if (*n) path += "\\" + CStringA(n);
  return path;
}

BOOL IsFileExist(const char* path) {
  if (!path || !*path) return FALSE;
  struct stat st {};
  // Only regular files count, so a folder or a failing stat gives FALSE.
  return ::stat(platform::ResolvePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

CStringA GetFileExtension(const char* path) {
  if (!path) return CStringA();
  // Walk whole characters: a trail byte of a double-byte character may be a
  // backslash.
  int componentStart = 0;
  int dot = -1;
  int length = static_cast<int>(std::strlen(path));
  for (int i = 0; i < length; ++i) {
    unsigned char c = static_cast<unsigned char>(path[i]);
    // A lead byte that has a byte after it skips that trail byte, so the trail byte is never taken
    // for a separator or a dot. A lead byte at the very end is examined as a single byte.
    if (platform::IsGbkLeadByte(c) && i + 1 < length) {
      ++i;
      continue;
    }
    // A separator starts a new component and forgets any earlier dot, so "a.b" followed by a
    // separator and "c" has no extension.
    if (IsSeparator(path[i])) {
      componentStart = i + 1;
      dot = -1;
    } else if (path[i] == '.') {
      dot = i;
    }
  }
  // dot is -1 when the last component has none. A dot exactly at componentStart still counts, so
  // ".cfg" gives "cfg", and a trailing dot gives empty.
  if (dot < componentStart) return CStringA();
  return CStringA(path + dot + 1);
}

// Fixed text for each CFileException cause. Any other code gets the default text.
CStringA GetFileExceptionText(int cause) {
  switch (cause) {
    case CFileException::none: return "没有错误";
    case CFileException::fileNotFound: return "文件不存在";
    case CFileException::badPath: return "路径不正确";
    case CFileException::tooManyOpenFiles: return "打开的文件太多";
    case CFileException::accessDenied: return "没有访问权限";
    case CFileException::invalidFile: return "无效的文件";
    case CFileException::removeCurrentDir: return "不能删除当前目录";
    case CFileException::directoryFull: return "目录已满";
    case CFileException::badSeek: return "文件定位错误";
    case CFileException::hardIO: return "硬件读写错误";
    case CFileException::sharingViolation: return "文件共享冲突";
    case CFileException::lockViolation: return "文件锁定冲突";
    case CFileException::diskFull: return "磁盘已满";
    case CFileException::endOfFile: return "已到文件末尾";
    default: return "未知错误";
  }
}

void ReportFileException(const char* fileName, int cause) {
  CStringA text;
  text.Format("文件\"%s\"操作失败：%s", fileName ? fileName : "", GetFileExceptionText(cause).GetString());
  ShowErrorMessage(text);
}

void ReportFileException(const CFileException& e) {
  // The exception's UTF-16 file name is converted to GBK before formatting.
  ReportFileException(platform::Utf16ToGbk(e.m_strFileName.str()).c_str(), e.m_cause);
}

// For example, "12.500" finds the point at 2, all digits follow, end drops from 6 to 4, and the
// result is "12.5". "-0.000" trims to "-0", which becomes "0".
void TrimNumberText(CStringA& text) {
  int point = text.Find('.');
  if (point < 0) return;
  for (int i = point + 1; i < text.GetLength(); ++i) {
    // Any non-digit after the point, such as an exponent in "1.5e+10", leaves the text as it is.
    if (text[i] < '0' || text[i] > '9') return;
  }
  int end = text.GetLength();
  while (end > point + 1 && text[end - 1] == '0') --end;
  if (end == point + 1) end = point;
  text.Truncate(end);
  if (text == "-0" || text == "-") text = "0";
}

BOOL CopyTextToClipboard(const char* text, HWND owner) {
  const char* t = text ? text : "";
  size_t length = std::strlen(t);
  if (!OpenClipboard(owner)) return FALSE;
  BOOL done = FALSE;
  if (EmptyClipboard()) {
    // The block is 20 bytes longer than the text; the text is terminated
    // and the spare bytes after it are zero.
    const size_t spare = 20;
    // On success the clipboard takes ownership of this block. On failure it stays with this
    // function.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, length + spare);
    if (block) {
      if (void* p = GlobalLock(block)) {
        std::memcpy(p, t, length);
        std::memset(static_cast<char*>(p) + length, 0, spare);
        GlobalUnlock(block);
        done = SetClipboardData(CF_TEXT, block) != nullptr;
      }
      // Freed only when it was not handed to the clipboard. After SetClipboardData succeeds, the
      // system owns it.
      if (!done) GlobalFree(block);
    }
  }
  // Reached on every path once the clipboard is open, including when emptying fails.
  CloseClipboard();
  return done;
}

// previous_ is captured before anything changes, so destruction restores whatever override was in
// force, including an empty one.
CSystemDataScratch::CSystemDataScratch() : previous_(CurrentFolder()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "scrivel-sysdata-XXXXXX").string();
  // mkdtemp replaces the trailing XXXXXX in place and creates the folder, so pattern becomes the
  // real path. On failure, errno is mapped to a cause and thrown.
  if (!::mkdtemp(pattern.data())) {
    throw CFileException(CFileException::OsErrorToException(errno), errno);
  }
  folder_ = pattern;
  std::error_code ec;
  std::filesystem::copy(GetShippedSystemDataFolder(), folder_, std::filesystem::copy_options::recursive, ec);
  // A failed copy removes the partial folder before throwing. The override has not been changed
  // yet, so the old folder stays in use.
  if (ec) {
    std::filesystem::remove_all(folder_, ec);
    throw CFileException(CFileException::fileNotFound);
  }
  SetSystemDataFolder(platform::Utf8ToGbk(folder_).c_str());
}

CSystemDataScratch::~CSystemDataScratch() {
  // Restoring first means the override no longer names the folder that is about to be removed.
  // Removal errors are ignored.
  SetSystemDataFolder(previous_);
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

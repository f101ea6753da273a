/*
 * Implements the binary archive on one byte buffer. When storing, WriteBytes fills the buffer and
 * Flush empties it to the file; when loading, Fill refills it from the file, and Read and
 * ReadExact draw from it. Typed operators, length-prefixed strings and counts are built on those
 * byte paths. WriteObject gives each new class and object the next index in m_storeMap and writes
 * a back-reference tag when one repeats. Loading appends to m_loadArray in the same order, so the
 * indexes match. ReadObjectChecked enters each new object before its Serialize runs and, if that
 * throws, frees or marks the partly read object before the exception passes on.
 */
#include "platform/core/Archive.h"

#include <pthread.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/core/Charset.h"

namespace {

constexpr WORD kNullTag = 0x0000;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
// The class bit of a 32-bit tag; ReadClass moves the 16-bit kClassTag bit up to here so short and
// long tags are tested the same way.
constexpr DWORD kBigClassTag = 0x80000000u;
constexpr WORD kBigObjectTag = 0x7FFF;
// The last index the framework gives out.
constexpr DWORD kMaxMapCount = 0x3FFFFFFEu;
// Class names longer than this are refused on reading, as the framework does.
constexpr WORD kMaxClassName = 63;
// A smaller caller buffer is not used; the archive then allocates one of at least this size.
constexpr size_t kMinBuffer = 128;
// Strings are read in steps of this size, so that a damaged length cannot
// allocate more than the data that really follow.
constexpr size_t kReadStep = 64 * 1024;

// True while the calling thread has room on its stack for one more nested
// object. ReadObject recurses through the objects' Serialize; a hostile or
// damaged stream must get an exception, not a stack overflow. A reserve of
// an eighth of the stack (128 KiB at least) stays free for the object's own
// Serialize and for unwinding.
bool StackHasRoom() {
  struct Stack {
    const char* low = nullptr;
    size_t size = 0;
  };
  // Looked up once per thread. If either pthread call fails, low stays null and the check below
  // lets every depth through.
  thread_local const Stack stack = [] {
    Stack s;
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) == 0) {
      void* low = nullptr;
      size_t size = 0;
      if (pthread_attr_getstack(&attr, &low, &size) == 0) {
        s.low = static_cast<const char*>(low);
        s.size = size;
      }
      pthread_attr_destroy(&attr);
    }
    return s;
  }();
  const auto* here = static_cast<const char*>(__builtin_frame_address(0));
  if (!stack.low || here < stack.low || here > stack.low + stack.size) return true;  // unknown: no limit
  size_t reserve = std::max<size_t>(128 * 1024, stack.size / 8);
  // The stack grows down toward low, so here - low is the room left; e.g. an 8 MiB stack keeps a 1
  // MiB reserve, while a 512 KiB stack gets the 128 KiB floor.
  return static_cast<size_t>(here - stack.low) > reserve;
}

}  // namespace

CArchive::CArchive(CFile* file, UINT mode, int bufferSize, void* buffer) : m_pFile(file), m_nMode(mode) {
  if (!file) AfxThrowInvalidArgException();
  m_strFileName = file->GetFilePath();
  // e.g. bufferSize 0 or negative without a buffer gives an owned 128-byte buffer; 4096 gives
  // 4096.
  if (buffer && bufferSize >= static_cast<int>(kMinBuffer)) {
    m_nBufSize = static_cast<size_t>(bufferSize);
    m_lpBufStart = static_cast<BYTE*>(buffer);
  } else {
    m_nBufSize = std::max<size_t>(kMinBuffer, bufferSize > 0 ? static_cast<size_t>(bufferSize) : 0);
    m_ownBuffer = std::make_unique<BYTE[]>(m_nBufSize);
    m_lpBufStart = m_ownBuffer.get();
  }
  m_lpBufCur = m_lpBufStart;
  // A loading buffer starts empty (Max at Start) so the first read fills it; a storing buffer
  // starts with all of its space free.
  m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
  // Slot 0 stands for null, so the indexes read from the stream start at 1, as m_nMapCount does
  // when storing.
  if (IsLoading()) m_loadArray.push_back({nullptr, false});  // index 0: null
}

CArchive::~CArchive() {
  if (m_pFile && !(m_nMode & bNoFlushOnDelete)) {
    try {
      Close();
    } catch (...) {
      // A destructor cannot report; Close shows the error to a caller.
    }
  }
  // Abort runs in every case, so with bNoFlushOnDelete the bytes still buffered by a storing
  // archive are dropped.
  Abort();
}

void CArchive::Throw(int cause) const { throw CArchiveException(cause, m_strFileName.GetString()); }

void CArchive::CheckLoading() const {
  if (!m_pFile) Throw(CArchiveException::genericException);
  if (IsStoring()) Throw(CArchiveException::writeOnly);
}

void CArchive::CheckStoring() const {
  if (!m_pFile) Throw(CArchiveException::genericException);
  if (IsLoading()) Throw(CArchiveException::readOnly);
}

// ---------------------------------------------------------------------------
// Buffer and raw bytes

void CArchive::Flush() {
  if (!m_pFile) return;
  if (IsStoring()) {
    if (m_lpBufCur != m_lpBufStart) {
      UINT n = static_cast<UINT>(m_lpBufCur - m_lpBufStart);
      // The cursor is reset before Write, so if Write throws, a later Flush does not write the
      // same bytes again.
      m_lpBufCur = m_lpBufStart;
      m_pFile->Write(m_lpBufStart, n);
    }
  } else {
    // Give the unread bytes back to the file.
    if (Buffered() > 0) m_pFile->Seek(-static_cast<LONGLONG>(Buffered()), CFile::current);
    m_lpBufCur = m_lpBufMax = m_lpBufStart;
  }
}

void CArchive::Close() {
  if (!m_pFile) return;
  Flush();
  m_pFile = nullptr;
}

void CArchive::Abort() {
  m_pFile = nullptr;
  m_lpBufCur = m_lpBufStart;
  m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
}

// e.g. with a 4096-byte buffer holding 100 bytes, a 5000-byte write copies 3996 bytes, flushes,
// then buffers the last 1004.
void CArchive::WriteBytes(const void* data, size_t n) {
  CheckStoring();
  const auto* p = static_cast<const BYTE*>(data);
  while (n > 0) {
    if (m_lpBufCur == m_lpBufMax) Flush();
    // Only an empty buffer lets a block bypass it, so bytes already buffered always reach the file
    // before the direct write.
    if (m_lpBufCur == m_lpBufStart && n >= m_nBufSize) {
      // A large block goes straight to the file.
      UINT chunk = static_cast<UINT>(std::min<size_t>(n, std::numeric_limits<UINT>::max()));
      m_pFile->Write(p, chunk);
      p += chunk;
      n -= chunk;
      continue;
    }
    size_t chunk = std::min(n, static_cast<size_t>(m_lpBufMax - m_lpBufCur));
    std::memcpy(m_lpBufCur, p, chunk);
    m_lpBufCur += chunk;
    p += chunk;
    n -= chunk;
  }
}

void CArchive::Write(const void* buffer, UINT count) {
  // A null buffer is accepted only with a zero count.
  if (count && !buffer) AfxThrowInvalidArgException();
  WriteBytes(buffer, count);
}

size_t CArchive::Fill(size_t n) {
  if (Buffered() >= n) return Buffered();
  size_t avail = Buffered();
  // Slides the unread bytes to the front so the free space follows them; e.g. 3 unread bytes at
  // the end move to the front and up to m_nBufSize - 3 more are read.
  if (m_lpBufCur != m_lpBufStart) {
    std::memmove(m_lpBufStart, m_lpBufCur, avail);
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = m_lpBufStart + avail;
  }
  // The cap keeps reads inside the buffer, so a request larger than m_nBufSize returns fewer than
  // n bytes; the loop also ends when the file returns 0.
  while (Buffered() < n && Buffered() < m_nBufSize) {
    UINT got = m_pFile->Read(m_lpBufMax, static_cast<UINT>(m_nBufSize - Buffered()));
    if (got == 0) break;
    m_lpBufMax += got;
  }
  return Buffered();
}

UINT CArchive::Read(void* buffer, UINT count) {
  CheckLoading();
  if (count && !buffer) AfxThrowInvalidArgException();
  auto* p = static_cast<BYTE*>(buffer);
  UINT done = 0;
  while (done < count) {
    size_t left = count - done;
    // With nothing buffered, a remaining request of a buffer's size or more reads straight into
    // the caller's memory.
    if (Buffered() == 0 && left >= m_nBufSize) {
      // A large block comes straight from the file.
      UINT got = m_pFile->Read(p + done, static_cast<UINT>(left));
      if (got == 0) break;
      done += got;
      continue;
    }
    // Fill(1) gives 0 only when the file has no more bytes, which ends the read short.
    if (Fill(1) == 0) break;
    size_t chunk = std::min(left, Buffered());
    std::memcpy(p + done, m_lpBufCur, chunk);
    m_lpBufCur += chunk;
    done += static_cast<UINT>(chunk);
  }
  return done;
}

void CArchive::ReadExact(void* data, size_t n) {
  CheckLoading();
  if (Buffered() >= n) {
    std::memcpy(data, m_lpBufCur, n);
    m_lpBufCur += n;
    return;
  }
  // A short Read means the data ended, so typed values are never returned half filled.
  if (Read(data, static_cast<UINT>(n)) != n) Throw(CArchiveException::endOfFile);
}

void CArchive::CheckAvailable(ULONGLONG bytes) {
  CheckLoading();
  // The file position is already past the buffered bytes, so both count; e.g. 10 buffered, length
  // 100 at position 90 gives 20 available, and asking for 25 throws.
  if (Buffered() >= bytes) return;
  ULONGLONG left = 0;
  try {
    ULONGLONG position = m_pFile->GetPosition();
    ULONGLONG length = m_pFile->GetLength();
    left = length > position ? length - position : 0;
  } catch (CFileException&) {
    return;  // the file does not know its length: the reads will tell
  }
  if (Buffered() + left < bytes) Throw(CArchiveException::endOfFile);
}

CArchive& CArchive::operator>>(bool& v) {
  BYTE b;
  Get(b);
  v = b != 0;
  return *this;
}

// ---------------------------------------------------------------------------
// Text lines

void CArchive::WriteString(LPCSTR text) {
  if (!text) AfxThrowInvalidArgException();
  WriteBytes(text, std::strlen(text));
}

void CArchive::WriteString(LPCWSTR text) {
  if (!text) AfxThrowInvalidArgException();
  WriteBytes(text, platform::Utf16Length(text) * sizeof(WCHAR));
}

BOOL CArchive::ReadString(CStringA& line) {
  CheckLoading();
  std::string s;
  bool any = false;
  // Takes one byte at a time through Fill(1), so a line longer than the buffer still reads; an
  // empty line before the end returns TRUE with an empty string.
  while (Fill(1) > 0) {
    char c = static_cast<char>(*m_lpBufCur++);
    any = true;
    if (c == '\n') break;
    if (c == '\r') {
      // CR LF or a lone CR ends the line.
      if (Fill(1) > 0 && *m_lpBufCur == '\n') ++m_lpBufCur;
      break;
    }
    s.push_back(c);
  }
  line = CStringA(s);
  return any ? TRUE : FALSE;
}

BOOL CArchive::ReadString(CStringW& line) {
  CheckLoading();
  std::u16string s;
  bool any = false;
  // Peeks at one two-byte unit without consuming it, so the unit after a CR stays unread unless it
  // is LF; a lone trailing byte counts as no data.
  auto next = [this](WCHAR& c) {
    if (Fill(sizeof(WCHAR)) < sizeof(WCHAR)) return false;
    std::memcpy(&c, m_lpBufCur, sizeof c);
    return true;
  };
  WCHAR c;
  while (next(c)) {
    m_lpBufCur += sizeof c;
    any = true;
    if (c == u'\n') break;
    if (c == u'\r') {
      if (next(c) && c == u'\n') m_lpBufCur += sizeof c;
      break;
    }
    s.push_back(c);
  }
  line = CStringW(s);
  return any ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------
// Strings

void CArchive::WriteStringLength(ULONGLONG length, bool unicode) {
  if (unicode) {
    *this << static_cast<BYTE>(0xFF);
    *this << static_cast<WORD>(0xFFFE);
  }
  // Each wider form is announced by the all-ones value of the narrower one; e.g. 300 is written as
  // 0xFF then WORD 300, and 70000 as 0xFF, 0xFFFF, then DWORD 70000.
  if (length < 0xFF) {
    *this << static_cast<BYTE>(length);
    return;
  }
  *this << static_cast<BYTE>(0xFF);
  // 0xFFFE is kept out of the WORD form because after a 0xFF byte it would read back as the
  // Unicode marker.
  if (length < 0xFFFE) {
    *this << static_cast<WORD>(length);
    return;
  }
  *this << static_cast<WORD>(0xFFFF);
  if (length < 0xFFFFFFFFu) {
    *this << static_cast<DWORD>(length);
    return;
  }
  *this << static_cast<DWORD>(0xFFFFFFFFu);
  *this << length;
}

ULONGLONG CArchive::ReadStringLength(bool& unicode) {
  unicode = false;
  BYTE b;
  *this >> b;
  if (b < 0xFF) return b;
  WORD w;
  *this >> w;
  if (w == 0xFFFE) {
    // The Unicode marker; the length follows.
    unicode = true;
    *this >> b;
    // After the marker, the length follows the same BYTE, WORD, DWORD, QWORD ladder as an ANSI
    // length.
    if (b < 0xFF) return b;
    *this >> w;
  }
  if (w < 0xFFFF) return w;
  DWORD d;
  *this >> d;
  if (d < 0xFFFFFFFFu) return d;
  ULONGLONG q;
  *this >> q;
  return q;
}

std::string CArchive::ReadCharacters(ULONGLONG units, size_t unitSize) {
  // A unit count whose byte size would overflow is treated as damaged data rather than wrapping to
  // a small size.
  if (units > std::numeric_limits<ULONGLONG>::max() / unitSize) Throw(CArchiveException::endOfFile);
  ULONGLONG bytes = units * unitSize;
  // Refuses a length longer than the rest of the file before anything is allocated.
  CheckAvailable(bytes);
  std::string data;
  while (data.size() < bytes) {
    size_t step = static_cast<size_t>(std::min<ULONGLONG>(bytes - data.size(), kReadStep));
    size_t old = data.size();
    data.resize(old + step);
    if (Read(data.data() + old, static_cast<UINT>(step)) != step) Throw(CArchiveException::endOfFile);
  }
  // The framework's string takes the characters up to the first zero.
  for (size_t i = 0; i + unitSize <= data.size(); i += unitSize) {
    // A unit counts as zero only when all its bytes are zero; e.g. UTF-16 'A' (0x41 0x00) is kept,
    // and the string is cut before the first 0x00 0x00 unit.
    if (std::all_of(data.begin() + static_cast<std::ptrdiff_t>(i),
                    data.begin() + static_cast<std::ptrdiff_t>(i + unitSize), [](char c) { return c == 0; })) {
      data.resize(i);
      break;
    }
  }
  return data;
}

namespace {

std::u16string UnitsFromBytes(const std::string& bytes) {
  // An odd final byte is dropped; the bytes are copied as native units, which Put's little-endian
  // assertion makes the stored order.
  std::u16string s(bytes.size() / 2, u'\0');
  std::memcpy(s.data(), bytes.data(), s.size() * 2);
  return s;
}

}  // namespace

CArchive& operator<<(CArchive& ar, const CStringA& s) {
  // The length counts the bytes of the narrow string, with no Unicode marker.
  ar.WriteStringLength(static_cast<ULONGLONG>(s.GetLength()), false);
  ar.WriteBytes(s.GetString(), static_cast<size_t>(s.GetLength()));
  return ar;
}

CArchive& operator<<(CArchive& ar, const CStringW& s) {
  // The length counts UTF-16 units and follows the 0xFF 0xFFFE marker.
  ar.WriteStringLength(static_cast<ULONGLONG>(s.GetLength()), true);
  ar.WriteBytes(s.GetString(), static_cast<size_t>(s.GetLength()) * sizeof(WCHAR));
  return ar;
}

CArchive& operator>>(CArchive& ar, CStringA& s) {
  bool unicode;
  ULONGLONG length = ar.ReadStringLength(unicode);
  std::string data = ar.ReadCharacters(length, unicode ? 2 : 1);
  // A UTF-16 string read into a narrow string is converted to GBK.
  s = unicode ? CStringA(platform::Utf16ToGbk(UnitsFromBytes(data))) : CStringA(data);
  return ar;
}

CArchive& operator>>(CArchive& ar, CStringW& s) {
  bool unicode;
  ULONGLONG length = ar.ReadStringLength(unicode);
  std::string data = ar.ReadCharacters(length, unicode ? 2 : 1);
  // A narrow string read into a wide one is taken as GBK and converted to UTF-16.
  s = CStringW(unicode ? UnitsFromBytes(data) : platform::GbkToUtf16(data));
  return ar;
}

// ---------------------------------------------------------------------------
// Counts

void CArchive::WriteCount(DWORD_PTR count) {
  // The same escape ladder as string lengths, starting at a WORD; e.g. 70000 is written as 0xFFFF
  // then DWORD 70000.
  if (count < 0xFFFF) {
    *this << static_cast<WORD>(count);
    return;
  }
  *this << static_cast<WORD>(0xFFFF);
  if (count < 0xFFFFFFFFu) {
    *this << static_cast<DWORD>(count);
    return;
  }
  *this << static_cast<DWORD>(0xFFFFFFFFu);
  *this << static_cast<ULONGLONG>(count);
}

DWORD_PTR CArchive::ReadCount() {
  WORD w;
  *this >> w;
  DWORD_PTR count = w;
  if (w == 0xFFFF) {
    DWORD d;
    *this >> d;
    count = d;
    if (d == 0xFFFFFFFFu) {
      ULONGLONG q;
      *this >> q;
      count = static_cast<DWORD_PTR>(q);
    }
  }
  // Every counted element takes a byte at least.
  CheckAvailable(count);
  return count;
}

// ---------------------------------------------------------------------------
// Classes and objects

DWORD CArchive::NextIndex() {
  // One counter numbers classes and objects together in write order, from 1; the reader appends to
  // m_loadArray in the same order.
  if (m_nMapCount >= kMaxMapCount) Throw(CArchiveException::badIndex);
  return m_nMapCount++;
}

void CArchive::WriteTag(DWORD index, bool isClass) {
  // e.g. class index 5 is written as WORD 0x8005; object index 0x9000 as 0x7FFF then DWORD 0x9000,
  // and a class at that index as DWORD 0x80009000.
  if (index < kBigObjectTag) {
    *this << static_cast<WORD>((isClass ? kClassTag : 0) | index);
  } else {
    *this << kBigObjectTag;
    *this << static_cast<DWORD>((isClass ? kBigClassTag : 0) | index);
  }
}

void CArchive::WriteClass(const CRuntimeClass* classRef) {
  CheckStoring();
  if (!classRef) AfxThrowInvalidArgException();
  // Only serial classes can be stored.
  if (classRef->m_wSchema == 0xFFFF) AfxThrowNotSupportedException();
  if (const DWORD* index = m_storeMap.Find(classRef)) {
    WriteTag(*index, true);
    return;
  }
  *this << kNewClassTag;
  classRef->Store(*this);
  // The index is taken only after the class record is written, matching the point where ReadClass
  // appends it.
  m_storeMap.Set(classRef, NextIndex());
}

void CArchive::WriteObject(const CObject* object) {
  CheckStoring();
  if (!object) {
    *this << kNullTag;
    return;
  }
  if (const DWORD* index = m_storeMap.Find(object)) {
    WriteTag(*index, false);
    return;
  }
  // The class tag or new-class record goes first, so the reader knows the class before it creates
  // the object.
  WriteClass(object->GetRuntimeClass());
  // Entered before its data, so that references back to it from inside its
  // own Serialize are back-references.
  m_storeMap.Set(object, NextIndex());
  const_cast<CObject*>(object)->Serialize(*this);
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* requiredClass, UINT* schema, DWORD* objectTag) {
  CheckLoading();
  WORD wTag;
  *this >> wTag;
  DWORD tag;
  // The short tag is widened: its 0x8000 bit becomes 0x80000000 and the low 15 bits keep the
  // index; e.g. 0x8005 becomes 0x80000005 and 0x0003 stays 3.
  if (wTag == kBigObjectTag)
    *this >> tag;
  else
    tag = (static_cast<DWORD>(wTag & kClassTag) << 16) | (wTag & ~kClassTag);

  // The null tag lands here too, giving objectTag 0, which is slot 0 of m_loadArray.
  if (!(tag & kBigClassTag)) {
    // An object reference.
    if (!objectTag) Throw(CArchiveException::badIndex);
    *objectTag = tag;
    return nullptr;
  }

  CRuntimeClass* classRef;
  UINT classSchema;
  if (wTag == kNewClassTag) {
    classRef = CRuntimeClass::Load(*this, &classSchema);
    // A null class from Load, which includes a name over the length limit, or a non-serial class,
    // gives badClass.
    if (!classRef || classRef->m_wSchema == 0xFFFF) Throw(CArchiveException::badClass);
    // e.g. a versionable class now at schema 3 reading data stored at schema 2 records 2, so later
    // tags of that class also report 2; a class that is not versionable throws instead.
    if ((classRef->m_wSchema & ~VERSIONABLE_SCHEMA) != classSchema) {
      if (!(classRef->m_wSchema & VERSIONABLE_SCHEMA)) Throw(CArchiveException::badSchema);
      // A versionable class reads the older schema itself.
      m_schemaMap[classRef] = classSchema;
    }
    if (m_loadArray.size() >= kMaxMapCount) Throw(CArchiveException::badIndex);
    m_loadArray.push_back({classRef, true});
  } else {
    DWORD index = tag & ~kBigClassTag;
    // Slot 0 and object slots are refused, so an object index cannot pass for a class.
    if (index == 0 || index >= m_loadArray.size() || !m_loadArray[index].isClass)
      Throw(CArchiveException::badIndex);
    classRef = static_cast<CRuntimeClass*>(m_loadArray[index].pointer);
    auto it = m_schemaMap.find(classRef);
    classSchema = it != m_schemaMap.end() ? it->second : (classRef->m_wSchema & ~VERSIONABLE_SCHEMA);
  }

  if (requiredClass && !classRef->IsDerivedFrom(requiredClass)) Throw(CArchiveException::badClass);
  // Without a schema pointer, the schema is left for GetObjectSchema, as when SerializeClass reads
  // a tag.
  if (schema)
    *schema = classSchema;
  else
    m_nObjectSchema = classSchema;
  if (objectTag) *objectTag = tag;
  return classRef;
}

CObject* CArchive::ReadObject(const CRuntimeClass* requiredClass) { return ReadObjectChecked(requiredClass, {}); }

CObject* CArchive::ReadObjectNotOf(std::initializer_list<const CRuntimeClass*> refusedClasses) {
  return ReadObjectChecked(nullptr, refusedClasses);
}

CObject* CArchive::ReadObjectChecked(const CRuntimeClass* requiredClass,
                                     std::initializer_list<const CRuntimeClass*> refusedClasses) {
  CheckLoading();
  UINT schema = 0;
  DWORD tag = 0;
  CRuntimeClass* classRef = ReadClass(requiredClass, &schema, &tag);
  const auto refused = [&](const CRuntimeClass* found) {
    return std::any_of(refusedClasses.begin(), refusedClasses.end(),
                       [&](const CRuntimeClass* c) { return found->IsDerivedFrom(c); });
  };
  if (!classRef) {
    // A back-reference that is out of range, names a class slot, or is refused after
    // RefuseReferencesSince or ForgetObjectsMadeSince gives badIndex; slot 0 and freed slots give
    // null.
    if (tag >= m_loadArray.size() || m_loadArray[tag].isClass || m_loadArray[tag].refused)
      Throw(CArchiveException::badIndex);
    // An object whose Serialize failed while KeepObjectsMade was on reads as null.
    if (m_loadArray[tag].failed) return nullptr;
    auto* object = static_cast<CObject*>(m_loadArray[tag].pointer);
    // The limits are checked again on a reference, because the first read of that object may have
    // had other limits.
    if (object && requiredClass && !object->IsKindOf(requiredClass)) Throw(CArchiveException::badClass);
    if (object && refused(object->GetRuntimeClass())) Throw(CArchiveException::badClass);
    return object;
  }
  // Refused before CreateObject, so nothing of the object is made or read.
  if (refused(classRef)) Throw(CArchiveException::badClass);

  if (!StackHasRoom()) Throw(CArchiveException::genericException);
  CObject* object = classRef->CreateObject();
  if (!object) AfxThrowMemoryException();
  // Entered before its data, so that a cycle back to it loads.
  size_t slot = m_loadArray.size();
  if (slot >= kMaxMapCount) {
    delete object;
    Throw(CArchiveException::badIndex);
  }
  // Marked as made, so ObjectsMadeSince and ForgetObjectsMadeSince count it; MapObject entries are
  // not marked.
  m_loadArray.push_back({object, false, false, true});
  // The outer object's schema is restored after a nested read succeeds, so the outer Serialize
  // still gets its own schema from GetObjectSchema.
  UINT savedSchema = m_nObjectSchema;
  m_nObjectSchema = schema;
  m_beingRead.push_back(object);
  try {
    object->Serialize(*this);
  } catch (...) {
    // Nobody holds the object yet: free it, unless the reader keeps what the
    // archive makes, and let later references see null rather than an object
    // read in part.
    m_beingRead.pop_back();
    if (m_bKeepObjectsMade) {
      m_loadArray[slot].failed = true;
    } else {
      // The slot is nulled before the delete, so later references read null instead of a freed
      // pointer.
      m_loadArray[slot].pointer = nullptr;
      delete object;
    }
    throw;
  }
  m_beingRead.pop_back();
  m_nObjectSchema = savedSchema;
  return object;
}

bool CArchive::IsBeingRead(const CObject* object) const {
  return object && std::find(m_beingRead.begin(), m_beingRead.end(), object) != m_beingRead.end();
}

bool CArchive::MadeSince(size_t mark, const CObject* object) const {
  // Scans only object slots from the mark on, so an object read before the mark and merely
  // referred to after it is not found.
  for (size_t i = mark; i < m_loadArray.size(); ++i) {
    if (!m_loadArray[i].isClass && m_loadArray[i].pointer == object) return true;
  }
  return false;
}

std::vector<CObject*> CArchive::ObjectsMadeSince(size_t mark) const {
  std::vector<CObject*> made;
  for (size_t i = mark; i < m_loadArray.size(); ++i) {
    const LoadEntry& entry = m_loadArray[i];
    // Null slots are skipped, so objects the archive already freed after a failed read are not
    // listed; failed objects kept under KeepObjectsMade keep their pointer and are listed.
    if (entry.made && entry.pointer) made.push_back(static_cast<CObject*>(entry.pointer));
  }
  return made;
}

void CArchive::ForgetObjectsMadeSince(size_t mark) {
  for (size_t i = mark; i < m_loadArray.size(); ++i) {
    LoadEntry& entry = m_loadArray[i];
    // MapObject entries stay usable, since the archive does not own them.
    if (!entry.made) continue;
    entry.pointer = nullptr;
    entry.refused = true;
  }
}

void CArchive::RefuseReferencesSince(size_t mark) {
  CheckLoading();
  // Index 0 is the null pointer, which any reference may name.
  for (size_t i = std::max<size_t>(mark, 1); i < m_loadArray.size(); ++i) {
    // Class slots stay usable, so later objects of the same classes still read.
    if (!m_loadArray[i].isClass) m_loadArray[i].refused = true;
  }
}

void CArchive::SerializeClass(const CRuntimeClass* classRef) {
  if (IsStoring())
    WriteClass(classRef);
  else
    ReadClass(classRef);
}

UINT CArchive::GetObjectSchema() {
  UINT schema = m_nObjectSchema;
  m_nObjectSchema = static_cast<UINT>(-1);
  return schema;
}

void CArchive::MapObject(const CObject* object) {
  if (!object) return;
  if (IsStoring()) {
    // It takes the next index, as the reader appends the next slot, so the storing and loading
    // sides must call MapObject at the same points in the stream.
    m_storeMap.Set(object, NextIndex());
  } else {
    if (m_loadArray.size() >= kMaxMapCount) Throw(CArchiveException::badIndex);
    m_loadArray.push_back({const_cast<CObject*>(object), false});
  }
}

CArchive& operator<<(CArchive& ar, const CObject* object) {
  ar.WriteObject(object);
  return ar;
}

CArchive& operator>>(CArchive& ar, CObject*& object) {
  object = ar.ReadObject(nullptr);
  return ar;
}

CArchive& operator>>(CArchive& ar, const CObject*& object) {
  object = ar.ReadObject(nullptr);
  return ar;
}

// ---------------------------------------------------------------------------
// Class tags of CRuntimeClass

void CRuntimeClass::Store(CArchive& ar) const {
  // The name length is cut to a WORD, and no terminator is written after the name.
  WORD length = static_cast<WORD>(std::strlen(m_lpszClassName));
  ar << static_cast<WORD>(m_wSchema) << length;
  ar.Write(m_lpszClassName, length);
}

CRuntimeClass* CRuntimeClass::Load(CArchive& ar, UINT* schema) {
  WORD storedSchema;
  WORD length;
  ar >> storedSchema >> length;
  // A name over 63 characters gives null, which ReadClass turns into badClass, before any byte of
  // the name is read.
  if (length > kMaxClassName) return nullptr;
  // One byte past the longest name holds the terminator.
  char name[kMaxClassName + 1];
  if (ar.Read(name, length) != length) AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
  name[length] = '\0';
  if (schema) *schema = storedSchema;
  return FromName(name);
}

/*
 * Keeps a file's contents in one memory block that grows in whole grow steps. The position and the
 * logical size are tracked apart from the block's capacity. Write and SetLength grow the block
 * through GrowFile and zero-fill any gap between the old size and the new data. Read stops at the
 * logical size, and Close frees the block only when the file owns it.
 */
#include "platform/core/MemFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT growBytes) : m_nGrowBytes(growBytes) {}

CMemFile::CMemFile(BYTE* buffer, UINT bufferSize, UINT growBytes) : m_nGrowBytes(growBytes) {
  Attach(buffer, bufferSize, growBytes);
}

CMemFile::~CMemFile() { Close(); }

// Close runs first, so a block the file owned is freed before it is replaced; the attached block
// is then marked as not owned.
void CMemFile::Attach(BYTE* buffer, UINT bufferSize, UINT growBytes) {
  Close();
  m_lpBuffer = buffer;
  m_nBufferSize = buffer ? bufferSize : 0;
  m_nGrowBytes = growBytes;
  m_nFileSize = growBytes == 0 ? m_nBufferSize : 0;
  m_nPosition = 0;
  m_bAutoDelete = FALSE;
}

// Ownership passes to the caller, and m_bAutoDelete is set again so that a block the file
// allocates later is freed on Close.
BYTE* CMemFile::Detach() {
  BYTE* buffer = m_lpBuffer;
  m_lpBuffer = nullptr;
  m_nBufferSize = m_nFileSize = m_nPosition = 0;
  m_bAutoDelete = TRUE;
  return buffer;
}

BYTE* CMemFile::Alloc(size_t bytes) { return static_cast<BYTE*>(std::malloc(bytes)); }

BYTE* CMemFile::Realloc(BYTE* memory, size_t bytes) {
  return static_cast<BYTE*>(std::realloc(memory, bytes));
}

void CMemFile::Free(BYTE* memory) { std::free(memory); }

void CMemFile::GrowFile(size_t newLength) {
  if (newLength <= m_nBufferSize) return;
  // A fixed block cannot grow.
  if (m_nGrowBytes == 0) AfxThrowMemoryException();
  // At least half the size again, so that a file written piece by piece
  // moves its block a number of times that grows with the logarithm of its
  // length, not with the length itself.
  newLength = std::max(newLength, m_nBufferSize + m_nBufferSize / 2);
  // For example, with a 1000-byte block, a grow step of 1024 and a need of 1001 bytes: max(1001,
  // 1500) is 1500, which rounds up to two steps, so 2048 bytes.
  size_t steps = (newLength + m_nGrowBytes - 1) / m_nGrowBytes;
  // Throws instead of letting steps * m_nGrowBytes wrap around.
  if (steps > std::numeric_limits<size_t>::max() / m_nGrowBytes) AfxThrowMemoryException();
  size_t size = steps * m_nGrowBytes;
  BYTE* grown = m_lpBuffer ? Realloc(m_lpBuffer, size) : Alloc(size);
  if (!grown) AfxThrowMemoryException();
  m_lpBuffer = grown;
  m_nBufferSize = size;
}

UINT CMemFile::Read(void* buffer, UINT count) {
  // A position at or past the end reads nothing; otherwise the count is cut to the bytes left.
  if (count == 0 || m_nPosition >= m_nFileSize) return 0;
  size_t n = std::min<size_t>(count, m_nFileSize - m_nPosition);
  std::memcpy(buffer, m_lpBuffer + m_nPosition, n);
  m_nPosition += n;
  return static_cast<UINT>(n);
}

void CMemFile::Write(const void* buffer, UINT count) {
  if (count == 0) return;
  size_t end = m_nPosition + count;
  if (end > m_nBufferSize) GrowFile(end);
  // A gap left by seeking past the end reads as zeros.
  if (m_nPosition > m_nFileSize) std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
  std::memcpy(m_lpBuffer + m_nPosition, buffer, count);
  m_nPosition = end;
  if (end > m_nFileSize) m_nFileSize = end;
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from) {
  LONGLONG base = from == begin ? 0 : from == current ? static_cast<LONGLONG>(m_nPosition)
                                    : from == end     ? static_cast<LONGLONG>(m_nFileSize)
                                                      : -1;
  // An unknown origin gives base -1 and throws, and so does any result below zero; a position past
  // the end is allowed. From position 10, Seek(-4, current) gives 6 and Seek(-11, current) throws.
  if (base < 0 || (offset < 0 && -offset > base) ||
      (offset > 0 && offset > std::numeric_limits<LONGLONG>::max() - base))
    throw CFileException(CFileException::badSeek, EINVAL, m_strFileName.GetString());
  m_nPosition = static_cast<size_t>(base + offset);
  return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG newLength) {
  if (newLength > std::numeric_limits<size_t>::max()) AfxThrowMemoryException();
  size_t n = static_cast<size_t>(newLength);
  if (n > m_nBufferSize) GrowFile(n);
  // Bytes newly inside the file read as zeros, and a shorter length pulls the position back to the
  // new end.
  if (n > m_nFileSize) std::memset(m_lpBuffer + m_nFileSize, 0, n - m_nFileSize);
  m_nFileSize = n;
  if (m_nPosition > n) m_nPosition = n;
}

void CMemFile::Close() {
  if (m_lpBuffer && m_bAutoDelete) Free(m_lpBuffer);
  m_lpBuffer = nullptr;
  m_nBufferSize = m_nFileSize = m_nPosition = 0;
  m_bAutoDelete = TRUE;
}

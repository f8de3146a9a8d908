// AtomicFile on Windows: the temporary is created with CREATE_NEW beside the target (so never
// through an existing name or reparse point), opened for no one else, flushed, and moved over the
// target while still open (or, where the system cannot, with MoveFileExW just after closing),
// which replaces a file in one step on the same volume. A temporary that a killed run left is
// recognised by its name and removed by the next write to its folder; one still being written is
// open and cannot be removed.
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>
#include <vector>

#include <windows.h>

#include "util/file_output.h"
#include "platform/win32/system_message.h"

namespace tovrin {

namespace {

HANDLE AsHandle(intptr_t h) { return reinterpret_cast<HANDLE>(h); }

// The temporary's name: ".<up to 64 characters of the target's name>.<12 hex digits>.tmp".
std::filesystem::path TempNameFor(const std::filesystem::path& target, std::mt19937_64& random) {
  std::wstring name = target.filename().wstring().substr(0, 64);
  wchar_t tag[16];
  std::swprintf(tag, 16, L"%012llx", static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
  return target.parent_path() / (L"." + name + L"." + tag + L".tmp");
}

// Whether `name` is a temporary as TempNameFor makes them.
bool IsTempName(const std::wstring& name) {
  constexpr size_t kTag = 12, kExt = 4;
  if (name.size() < 1 + 1 + 1 + kTag + kExt || name[0] != L'.' || name.compare(name.size() - kExt, kExt, L".tmp") != 0)
    return false;
  const size_t tag = name.size() - kExt - kTag;
  if (name[tag - 1] != L'.') return false;
  for (size_t i = tag; i < tag + kTag; ++i) {
    const wchar_t c = name[i];
    if (!((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f'))) return false;
  }
  return true;
}

// Removes the temporaries that runs killed part-way left in `folder`. A run still writing holds
// its temporary open to no one else, so that the removal fails for it.
void RemoveLeftTemporaries(const std::filesystem::path& folder) {
  WIN32_FIND_DATAW found{};
  const std::filesystem::path pattern = (folder.empty() ? std::filesystem::path(L".") : folder) / L".*.tmp";
  const HANDLE find = ::FindFirstFileW(pattern.c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) continue;
    if (IsTempName(found.cFileName)) ::DeleteFileW((pattern.parent_path() / found.cFileName).c_str());
  } while (::FindNextFileW(find, &found));
  ::FindClose(find);
}

// Moves the open file over `target` by its handle, so that it is never closed under its temporary
// name (where another run would take it for one left behind). False where the system cannot.
bool RenameOpenFile(HANDLE h, const std::filesystem::path& target) {
  const std::wstring name = std::filesystem::absolute(target).wstring();
  std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + (name.size() + 1) * sizeof(wchar_t));
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  info->ReplaceIfExists = TRUE;
  info->RootDirectory = nullptr;
  info->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
  std::memcpy(info->FileName, name.c_str(), (name.size() + 1) * sizeof(wchar_t));
  return ::SetFileInformationByHandle(h, FileRenameInfo, info, static_cast<DWORD>(buffer.size())) != 0;
}

}  // namespace

void RemoveTemporariesNow() {}

void AtomicFile::UseNamedTemporaries(bool) {}

bool AtomicFile::OpenDirect(intptr_t handle) {
  handle_ = handle;
  direct_ = true;
  return true;
}

bool AtomicFile::OpenStandardOutput() { return Open("-", LinkAtTarget::Follow); }

AtomicFile::~AtomicFile() { Discard(); }

bool AtomicFile::Fail(std::string reason) {
  if (error_.empty()) error_ = std::move(reason);
  return false;
}

bool AtomicFile::Open(const std::filesystem::path& target, LinkAtTarget links) {
  Discard();
  error_.clear();
  direct_ = false;
  target_ = target;
  if (links == LinkAtTarget::Follow && target == "-") {
    // Standard output as it stands; a handle of our own, so that Commit's close leaves it open.
    HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    HANDLE own = nullptr;
    if (out == nullptr || out == INVALID_HANDLE_VALUE ||
        !::DuplicateHandle(::GetCurrentProcess(), out, ::GetCurrentProcess(), &own, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
      return Fail(win32::SystemMessage(ERROR_INVALID_HANDLE));
    }
    return OpenDirect(reinterpret_cast<intptr_t>(own));
  }
  std::error_code ec;
  if (links == LinkAtTarget::Follow && std::filesystem::is_symlink(target, ec)) {
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(target, ec);
    if (!ec) target_ = resolved;
  }
  const DWORD attributes = ::GetFileAttributesW(target_.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
      (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    return Fail(win32::SystemMessage(ERROR_ACCESS_DENIED));
  }
  // A device (NUL, CON) cannot be replaced: write to it as it is.
  const HANDLE existing = ::CreateFileW(target_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (existing != INVALID_HANDLE_VALUE) {
    if (::GetFileType(existing) != FILE_TYPE_DISK) {
      handle_ = reinterpret_cast<intptr_t>(existing);
      direct_ = true;
      return true;
    }
    ::CloseHandle(existing);
  }
  RemoveLeftTemporaries(target_.parent_path());
  std::random_device seed;
  std::mt19937_64 random((static_cast<uint64_t>(seed()) << 32) ^ seed() ^ ::GetTickCount64());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path temp = TempNameFor(target_, random);
    const HANDLE h = ::CreateFileW(temp.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      temp_ = temp;
      handle_ = reinterpret_cast<intptr_t>(h);
      return true;
    }
    const DWORD err = ::GetLastError();
    if (err != ERROR_FILE_EXISTS && err != ERROR_ALREADY_EXISTS) return Fail(win32::SystemMessage(static_cast<long>(err)));
  }
  return Fail(win32::SystemMessage(ERROR_FILE_EXISTS));
}

bool AtomicFile::Write(const void* data, size_t size) {
  if (Failed()) return false;
  if (handle_ == -1) return Fail(win32::SystemMessage(ERROR_INVALID_HANDLE));
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const DWORD chunk = static_cast<DWORD>(size < 0x40000000u ? size : 0x40000000u);
    DWORD written = 0;
    if (!::WriteFile(AsHandle(handle_), p, chunk, &written, nullptr)) {
      return Fail(win32::SystemMessage(static_cast<long>(::GetLastError())));
    }
    if (written == 0) return Fail(win32::SystemMessage(ERROR_WRITE_FAULT));
    p += written;
    size -= written;
  }
  return true;
}

bool AtomicFile::Commit() {
  if (handle_ == -1) return Fail(win32::SystemMessage(ERROR_INVALID_HANDLE));
  if (!Failed() && !direct_ && !::FlushFileBuffers(AsHandle(handle_))) {
    Fail(win32::SystemMessage(static_cast<long>(::GetLastError())));
  }
  const bool moved = !Failed() && !direct_ && RenameOpenFile(AsHandle(handle_), target_);
  if (!::CloseHandle(AsHandle(handle_))) Fail(win32::SystemMessage(static_cast<long>(::GetLastError())));
  handle_ = -1;
  if (direct_) return !Failed();
  if (!Failed() && !moved &&
      !::MoveFileExW(temp_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    Fail(win32::SystemMessage(static_cast<long>(::GetLastError())));
  }
  if (Failed()) ::DeleteFileW(temp_.c_str());
  temp_.clear();
  return !Failed();
}

void AtomicFile::Discard() {
  if (handle_ != -1) {
    ::CloseHandle(AsHandle(handle_));
    handle_ = -1;
  }
  if (!temp_.empty()) {
    ::DeleteFileW(temp_.c_str());
    temp_.clear();
  }
}

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, LinkAtTarget links,
                         std::string& error) {
  AtomicFile file;
  const bool ok = file.Open(target, links) && file.Write(bytes.data(), bytes.size()) && file.Commit();
  if (!ok) error = file.Error();
  return ok;
}

}  // namespace tovrin

/*
 * Collects the entries in a libzip archive, which is written out only when it is closed. Until
 * then an error discards the archive and leaves an existing file as it was.
 */
#include "pack/zip_writer.h"

#include <zip.h>

#include <memory>
#include <stdexcept>

namespace pack {
namespace {

using Zip = std::unique_ptr<zip_t, decltype(&zip_discard)>;

// 1 January 1980, the first day that a zip file can name.
constexpr zip_uint16_t FixedDate = (1 << 5) | 1;
constexpr zip_uint32_t CompressionLevel = 6;

void Add(zip_t* zip, const ZipEntry& entry) {
  // The last 0 leaves the bytes with the caller; libzip reads them at closing, so the entries must
  // live until then.
  zip_source_t* source = zip_source_buffer(zip, entry.bytes.data(), entry.bytes.size(), 0);
  const zip_int64_t added = zip_file_add(zip, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
  if (added < 0) {
    // Only a failed add leaves the source to be freed here; otherwise the archive owns it.
    zip_source_free(source);
    throw std::runtime_error(zip_strerror(zip));
  }
  const auto index = static_cast<zip_uint64_t>(added);
  zip_set_file_compression(zip, index, entry.isCompressed ? ZIP_CM_DEFLATE : ZIP_CM_STORE, CompressionLevel);
  zip_file_set_dostime(zip, index, 0, FixedDate, 0);
  zip_file_set_comment(zip, index, entry.comment.data(), static_cast<zip_uint16_t>(entry.comment.size()), 0);
}

}  // namespace

void WriteZip(const platform::FilePath& file, const std::vector<ZipEntry>& entries) {
  std::filesystem::create_directories(file.parent_path());
  Zip zip(zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr), zip_discard);
  if (!zip) throw std::runtime_error("cannot be written");
  for (const ZipEntry& entry : entries) Add(zip.get(), entry);
  // A failed close keeps the archive open, so its message can be read and the pointer still
  // discards it.
  if (zip_close(zip.get()) != 0) throw std::runtime_error(zip_strerror(zip.get()));
  // Closing has freed it.
  static_cast<void>(zip.release());
}

bool ZipHasEntry(const platform::FilePath& file, const std::string& name) {
  const Zip zip(zip_open(file.c_str(), ZIP_RDONLY, nullptr), zip_discard);
  // A file that cannot be opened counts as having no such entry.
  return zip && zip_name_locate(zip.get(), name.c_str(), 0) >= 0;
}

}  // namespace pack

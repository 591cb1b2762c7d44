/*
 * Builds a ZIP archive wholly in memory with libzip and copies its bytes into a string.
 */
#include "StationTestYear.h"

#include <zip.h>

#include <stdexcept>

namespace termalis::test {

std::string ZipBytes(const std::vector<std::pair<std::string, std::string>>& members) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  // Closing the archive releases its reference to the source; this extra one keeps the buffer
  // readable afterwards.
  zip_source_keep(target);
  zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
  if (archive == nullptr) throw std::runtime_error("zip_open_from_source");
  for (const auto& [name, bytes] : members) {
    // The final 0 leaves ownership with `members`, whose bytes must stay alive until zip_close
    // reads them.
    zip_source_t* data = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    // A repeated name replaces the earlier member.
    if (zip_file_add(archive, name.c_str(), data, ZIP_FL_OVERWRITE) < 0) throw std::runtime_error("zip_file_add");
  }
  // The archive is written to `target` only here, so its size must be taken after this call.
  if (zip_close(archive) != 0) throw std::runtime_error("zip_close");
  std::string out;
  zip_stat_t stat;
  zip_stat_init(&stat);
  zip_source_stat(target, &stat);
  zip_source_open(target);
  out.resize(static_cast<std::size_t>(stat.size));
  zip_source_read(target, out.data(), out.size());
  zip_source_close(target);
  zip_source_free(target);
  zip_error_fini(&error);
  return out;
}

}  // namespace termalis::test

#include "climate/ClimateArchive.h"

#include <zip.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace termalis {
namespace {

bool EndsWithEpw(std::string_view name) {
  if (name.size() < 4) return false;
  const std::string_view end = name.substr(name.size() - 4);
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return end[0] == '.' && lower(end[1]) == 'e' && lower(end[2]) == 'p' && lower(end[3]) == 'w';
}

std::string MemberList(const std::vector<std::string>& names) {
  std::string list;
  constexpr std::size_t Shown = 5;
  for (std::size_t i = 0; i < names.size() && i < Shown; ++i) list += (i == 0 ? "" : ", ") + names[i];
  if (names.size() > Shown) list += " e mais " + std::to_string(names.size() - Shown);
  return list;
}

std::string MiB(long long bytes) { return std::to_string(bytes >> 20) + " MiB"; }

struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct MemberCloser {
  void operator()(zip_file_t* member) const { zip_fclose(member); }
};

}  // namespace

bool IsClimateArchive(ClimateFile& file) {
  const std::string_view start = file.firstBytes();
  return start.size() >= 4 && start.substr(0, 4) == std::string_view("PK\x03\x04", 4);
}

ArchiveMember ReadArchiveMember(std::string_view bytes, std::string_view wanted) {
  ArchiveMember member;
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source == nullptr) {
    zip_error_fini(&error);
    member.error = "o arquivo .zip não pode ser aberto";
    return member;
  }
  std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &error));
  zip_error_fini(&error);
  if (!archive) {
    zip_source_free(source);
    member.error = "o arquivo .zip está danificado ou cortado";
    return member;
  }
  std::vector<std::string> names;
  std::vector<zip_uint64_t> epws;
  const zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < entries; ++i) {
    const char* name = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), 0);
    if (name == nullptr) continue;
    const std::string_view text(name);
    if (!text.empty() && text.back() == '/') continue;
    names.emplace_back(text);
    if (EndsWithEpw(text)) epws.push_back(static_cast<zip_uint64_t>(i));
  }
  if (epws.empty()) {
    member.error = names.empty() ? "o arquivo .zip está vazio: não tem nenhum EPW"
                                 : "o arquivo .zip não tem nenhum EPW (tem " + MemberList(names) + ")";
    return member;
  }
  zip_uint64_t index = epws.front();
  if (epws.size() > 1) {
    std::vector<std::string> epwNames;
    for (const zip_uint64_t i : epws) epwNames.emplace_back(zip_get_name(archive.get(), i, 0));
    const auto chosen = std::find(epwNames.begin(), epwNames.end(), wanted);
    if (wanted.empty() || chosen == epwNames.end()) {
      member.error = "o arquivo .zip tem " + std::to_string(epws.size()) + " EPW (" + MemberList(epwNames) +
                     "); extraia o que deve ser lido";
      member.epwNames = std::move(epwNames);
      return member;
    }
    index = epws[static_cast<std::size_t>(chosen - epwNames.begin())];
  }
  member.name = zip_get_name(archive.get(), index, 0);
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive.get(), index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) != 0 &&
      stat.size > static_cast<zip_uint64_t>(MaxArchiveMemberBytes)) {
    member.error = member.name + " no arquivo .zip tem mais de " + MiB(MaxArchiveMemberBytes) +
                   " descompactado; um EPW tem menos de 2 MiB";
    return member;
  }
  std::unique_ptr<zip_file_t, MemberCloser> file(zip_fopen_index(archive.get(), index, 0));
  if (!file) {
    member.error = member.name + " no arquivo .zip não pode ser lido (cifrado ou compactado de um modo que o programa não conhece)";
    return member;
  }
  // The size in the directory may lie: the bound holds for the bytes that come out.
  std::vector<char> chunk(64 * 1024);
  for (;;) {
    const zip_int64_t got = zip_fread(file.get(), chunk.data(), chunk.size());
    if (got < 0) {
      member.error = member.name + " no arquivo .zip está danificado";
      member.bytes.clear();
      return member;
    }
    if (got == 0) break;
    member.bytes.append(chunk.data(), static_cast<std::size_t>(got));
    if (static_cast<long long>(member.bytes.size()) > MaxArchiveMemberBytes) {
      member.error = member.name + " no arquivo .zip tem mais de " + MiB(MaxArchiveMemberBytes) +
                     " descompactado; um EPW tem menos de 2 MiB";
      member.bytes.clear();
      return member;
    }
  }
  return member;
}

}  // namespace termalis

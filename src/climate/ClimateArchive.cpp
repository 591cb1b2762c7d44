/*
 * Finds and unpacks the one climate file wanted from a .zip, and describes the station files such
 * an archive holds. ReadArchiveFile loads the archive into memory, and ReadArchiveMember lists its
 * entries, narrows them down to one and decompresses it under a size limit. A failure comes back
 * as a message in the result, next to whatever names were collected by then, so a caller can offer
 * a choice. The name helpers compare without regard to case and take codes and years from the file
 * names alone.
 */
#include "climate/ClimateArchive.h"

#include <zip.h>

#include "climate/StationRecords.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace termalis {
namespace {

// Folds ASCII letters only and ignores the locale. The bytes of an accented UTF-8 letter pass
// unchanged, so "SÃO" and "são" do not match.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lowered(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = Lower(c);
  return lower;
}

// The extension must be given in lower case, since only the name is lowered. The length test comes
// first because the subtraction would wrap around for a shorter name.
bool EndsWith(std::string_view name, std::string_view extension) {
  return name.size() >= extension.size() && Lowered(name.substr(name.size() - extension.size())) == extension;
}

bool EndsWithEpw(std::string_view name) { return EndsWith(name, ".epw"); }

std::string_view BaseName(std::string_view name) {
  const std::size_t slash = name.find_last_of('/');
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// The station members the words choose: the one of that member name, else
// those of that code, else those whose name holds the words, in any case.
std::vector<std::size_t> Chosen(const std::vector<std::string>& stations, std::string_view station) {
  // The three rules run from strict to loose, and a later one is tried only when the earlier ones
  // found nothing. Callers pass a non-empty station: an empty one would be found in every name by
  // the last rule.
  std::vector<std::size_t> chosen;
  const std::string wanted = Lowered(station);
  for (std::size_t k = 0; k < stations.size(); ++k) {
    // An exact name wins at once, even if the same words also occur in other names.
    if (Lowered(stations[k]) == wanted || Lowered(BaseName(stations[k])) == wanted) return {k};
  }
  for (std::size_t k = 0; k < stations.size(); ++k) {
    // May choose several, when the archive holds more than one file of a station. The caller has
    // to handle that.
    if (Lowered(StationFileNameOf(stations[k]).code) == wanted) chosen.push_back(k);
  }
  if (!chosen.empty()) return chosen;
  for (std::size_t k = 0; k < stations.size(); ++k) {
    if (Lowered(BaseName(stations[k])).find(wanted) != std::string::npos) chosen.push_back(k);
  }
  return chosen;
}

std::string MemberList(const std::vector<std::string>& names) {
  std::string list;
  constexpr std::size_t Shown = 5;
  // Lists at most five names: seven give the first five and then " e mais 2".
  for (std::size_t i = 0; i < names.size() && i < Shown; ++i) list += (i == 0 ? "" : ", ") + names[i];
  if (names.size() > Shown) list += " e mais " + std::to_string(names.size() - Shown);
  return list;
}

// Shifting by 20 bits divides by 1048576 and drops the remainder, so only whole MiB are shown.
std::string MiB(long long bytes) { return std::to_string(bytes >> 20) + " MiB"; }

struct ArchiveCloser {
  // zip_discard closes the archive without writing anything back, and also releases the source the
  // archive took over.
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct MemberCloser {
  void operator()(zip_file_t* member) const { zip_fclose(member); }
};

}  // namespace

bool IsClimateArchive(ClimateFile& file) {
  const std::string_view start = file.firstBytes();
  // This is the signature of a first entry. A .zip without entries starts with other bytes and is
  // not recognised here.
  return start.size() >= 4 && start.substr(0, 4) == std::string_view("PK\x03\x04", 4);
}

// An unopened file, one that is not a .zip and one that cannot be read within
// MaxClimateArchiveBytes all give nullopt, so the caller cannot tell them apart.
std::optional<std::string> ReadArchiveFile(const std::string& path) {
  ClimateFile file;
  if (!file.open(path) || !IsClimateArchive(file)) return std::nullopt;
  std::string bytes;
  if (!file.readAll(bytes, MaxClimateArchiveBytes)) return std::nullopt;
  return bytes;
}

std::vector<std::string> StationsInArchiveFile(const std::string& path) {
  const auto bytes = ReadArchiveFile(path);
  if (!bytes) return {};
  // The empty station usually ends in an error asking for one, which is ignored here: the station
  // names are filled in before anything is chosen.
  return ReadArchiveMember(*bytes, {}).stations;
}

bool IsStationFileAt(const std::string& path) {
  ClimateFile file;
  return file.open(path) && IsStationFileStart(file.firstBytes());
}

std::string StationMemberTitle(std::string_view member) {
  const StationFileName name = StationFileNameOf(member);
  if (name.code.empty()) return std::string(BaseName(member));
  return name.code + " " + name.name;
}

std::string StationArchiveText(const std::vector<std::string>& stations, std::size_t shown) {
  // 0 stands for "no year found yet", which is why the first year needs a test of its own before
  // std::min.
  int first = 0, last = 0;
  for (const std::string& name : stations) {
    const auto [from, to] = StationMemberYears(name);
    // A name without two dates adds nothing to the range but still counts in the number of files.
    if (from == 0) continue;
    first = first == 0 ? from : std::min(first, from);
    last = std::max(last, to);
  }
  std::string text = std::to_string(stations.size()) + (stations.size() == 1 ? " arquivo" : " arquivos") +
                     " de estação do INMET";
  // Files of 2019 and 2021 give ", de 2019 a 2021"; when all are of 2020 it is ", de 2020" alone.
  if (first != 0) text += ", de " + std::to_string(first) + (last != first ? " a " + std::to_string(last) : "");
  text += "\n";
  for (std::size_t k = 0; k < stations.size() && k < shown; ++k) text += "  " + StationMemberTitle(stations[k]) + "\n";
  if (stations.size() > shown) text += "  ... e mais " + std::to_string(stations.size() - shown) + "\n";
  return text;
}

std::pair<int, int> StationMemberYears(std::string_view member) {
  // The last two dates of the name, "DD-MM-YYYY".
  std::vector<int> years;
  // Folders are cut off first, so a date in a folder's name is not taken for one of the file's.
  const std::string_view name = BaseName(member);
  for (std::size_t at = 0; at + 10 <= name.size(); ++at) {
    const std::string_view date = name.substr(at, 10);
    bool ok = date[2] == '-' && date[5] == '-';
    // Checks the shape only, not whether the day and month exist. It also guarantees that
    // std::stoi below gets four digits and cannot throw.
    for (const std::size_t d : {0, 1, 3, 4, 6, 7, 8, 9}) ok = ok && date[d] >= '0' && date[d] <= '9';
    if (!ok) continue;
    years.push_back(std::stoi(std::string(date.substr(6, 4))));
    // Together with the loop's own step this moves ten places, past the whole date.
    // "X_01-01-2020_A_31-12-2020.CSV" gives 2020 twice.
    at += 9;
  }
  if (years.size() < 2) return {0, 0};
  return {years[years.size() - 2], years.back()};
}

// Whatever the route, the choice ends as a single index in epws, even for a station's .csv, and
// the reading below is the same for both. Each early return leaves bytes empty and error set.
ArchiveMember ReadArchiveMember(std::string_view bytes, std::string_view station, std::string_view stationArgument) {
  ArchiveMember member;
  zip_error_t error;
  zip_error_init(&error);
  // The 0 tells libzip not to free the buffer. It reads from the caller's bytes without copying
  // them, so they must stay valid until the archive is closed at the end of this function.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source == nullptr) {
    zip_error_fini(&error);
    member.error = "o arquivo .zip não pode ser aberto";
    return member;
  }
  std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &error));
  zip_error_fini(&error);
  if (!archive) {
    // The archive owns the source only once it has opened. After a failure the source still has to
    // be freed here.
    zip_source_free(source);
    member.error = "o arquivo .zip está danificado ou cortado";
    return member;
  }
  std::vector<std::string> names;
  std::vector<zip_uint64_t> epws, stationIndexes;
  const zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < entries; ++i) {
    const char* name = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), 0);
    if (name == nullptr) continue;
    const std::string_view text(name);
    // A name that ends in a slash is a folder entry.
    if (!text.empty() && text.back() == '/') continue;
    names.emplace_back(text);
    if (EndsWithEpw(text)) epws.push_back(static_cast<zip_uint64_t>(i));
    if (EndsWith(text, ".csv")) {
      // stationIndexes and member.stations grow together: position k in both is the same file.
      // Chosen returns positions in the names, and this list turns them into archive indexes.
      stationIndexes.push_back(static_cast<zip_uint64_t>(i));
      member.stations.emplace_back(text);
    }
  }
  const auto titles = [&](const std::vector<std::size_t>& which) {
    std::vector<std::string> list;
    for (const std::size_t k : which) list.push_back(StationMemberTitle(member.stations[k]));
    return MemberList(list);
  };
  std::vector<std::size_t> all(member.stations.size());
  for (std::size_t k = 0; k < all.size(); ++k) all[k] = k;
  // An archive of station files: one of them, as asked.
  if (!member.stations.empty() && (epws.empty() || !station.empty())) {
    // Reached without a station only when there is no EPW, so a .zip with both kinds reads its EPW
    // unless a station is named. Even a single station file has to be asked for.
    const std::string count = std::to_string(member.stations.size());
    if (station.empty()) {
      member.error = "o arquivo .zip traz " + count + " arquivos de estação (" + titles(all) +
                     "); escolha um com " + std::string(stationArgument) + " e o código da estação, como A701";
      return member;
    }
    const std::vector<std::size_t> chosen = Chosen(member.stations, station);
    if (chosen.empty()) {
      member.error = "o arquivo .zip não traz a estação \"" + std::string(station) + "\" (traz " + count +
                     ": " + titles(all) + ")";
      return member;
    }
    if (chosen.size() > 1) {
      member.error = "\"" + std::string(station) + "\" está no nome de " + std::to_string(chosen.size()) +
                     " estações do arquivo .zip (" + titles(chosen) + "); use o código da estação";
      return member;
    }
    epws = {stationIndexes[chosen.front()]};
  } else if (!station.empty() && epws.size() > 1) {
    // An archive of several EPWs: the one named.
    std::vector<std::string> epwNames;
    for (const zip_uint64_t i : epws) epwNames.emplace_back(zip_get_name(archive.get(), i, 0));
    const std::vector<std::size_t> chosen = Chosen(epwNames, station);
    // No match and several matches are refused alike, and the names go back to the caller to
    // choose from.
    if (chosen.size() != 1) {
      member.error = "o arquivo .zip não traz um só EPW de nome \"" + std::string(station) + "\" (traz " +
                     MemberList(epwNames) + ")";
      member.epwNames = std::move(epwNames);
      return member;
    }
    epws = {epws[chosen.front()]};
  } else if (!station.empty()) {
    // With at most one EPW and no station files there is nothing to choose, and the option is
    // refused instead of being silently ignored.
    member.error = "o arquivo .zip não traz arquivos de estação; " + std::string(stationArgument) +
                   " vale só para um .zip de estações do INMET";
    return member;
  }
  if (epws.empty()) {
    member.error = names.empty() ? "o arquivo .zip está vazio: não tem nenhum EPW"
                                 : "o arquivo .zip não tem nenhum EPW (tem " + MemberList(names) + ")";
    return member;
  }
  if (epws.size() > 1) {
    std::vector<std::string> epwNames;
    for (const zip_uint64_t i : epws) epwNames.emplace_back(zip_get_name(archive.get(), i, 0));
    member.error = "o arquivo .zip tem " + std::to_string(epws.size()) + " EPW (" + MemberList(epwNames) +
                   "); extraia o que deve ser lido";
    member.epwNames = std::move(epwNames);
    return member;
  }
  const zip_uint64_t index = epws.front();
  member.name = zip_get_name(archive.get(), index, 0);
  zip_stat_t stat;
  zip_stat_init(&stat);
  // Refuses a large member before any of it is decompressed, when the directory states its size.
  if (zip_stat_index(archive.get(), index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) != 0 &&
      stat.size > static_cast<zip_uint64_t>(MaxArchiveMemberBytes)) {
    member.error = member.name + " no arquivo .zip tem mais de " + MiB(MaxArchiveMemberBytes) +
                   " descompactado; um EPW tem menos de 2 MiB";
    return member;
  }
  // Declared after the archive, so it is destroyed first: a member must be closed while its
  // archive is still open.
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
      // The part already read is dropped, so a cut climate cannot be mistaken for a whole one.
      member.bytes.clear();
      return member;
    }
    if (got == 0) break;
    member.bytes.append(chunk.data(), static_cast<std::size_t>(got));
    // Tested after each chunk, so memory goes past the limit by at most one chunk of 64 KiB.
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

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "climate/ClimateFile.h"

namespace termalis {

// The bytes of an archive read whole, at most this many: a TMYx archive of
// one place, with its EPW and the files that come with it, has a few MiB;
// INMET's year of some 600 station files, about 100 MiB.
inline constexpr long long MaxClimateArchiveBytes = 512LL << 20;
// The EPW inside, uncompressed, at most this many: one of 8784 rows has
// under 2 MiB, and a member that inflates past this is refused as a bomb.
inline constexpr long long MaxArchiveMemberBytes = 64LL << 20;

// True when the file, before anything has been read, begins as a ZIP
// archive does ("PK" and 3, 4). Nothing is consumed.
bool IsClimateArchive(ClimateFile& file);

// The climate member of an archive, uncompressed: its one member whose name
// ends in ".epw" (in any case, in any folder), or, in an archive of station
// files (".csv"), the one `station` names, by its member name, its code
// (A701) or a part of its name that no other has. error is the Portuguese
// reason when there is none, more than one, or it cannot be read whole
// (an archive of several EPWs takes `station` as the name of the one wanted,
// or a part of its name no other has, and lists them in epwNames without it)
// within MaxArchiveMemberBytes; `stationArgument` is how the face names the
// choice ("--station", "station="). The station members are listed whatever
// was read.
struct ArchiveMember {
  std::string name;
  std::string bytes;
  std::string error;
  std::vector<std::string> stations;  // the station members' names, in the archive's order
  std::vector<std::string> epwNames;  // of an archive of several EPWs, when none was chosen
};
ArchiveMember ReadArchiveMember(std::string_view archive, std::string_view station = {},
                                std::string_view stationArgument = "--station");

// What a file holds, told by its first bytes, for a command that gathers
// files: the station members of a .zip of INMET station files (empty for
// any other file, or one that cannot be read), and whether a text is a
// station file.
std::vector<std::string> StationsInArchiveFile(const std::string& path);
// The bytes of an archive at the path, read whole within MaxClimateArchiveBytes;
// nothing when it cannot be.
std::optional<std::string> ReadArchiveFile(const std::string& path);
bool IsStationFileAt(const std::string& path);

// "A701 SAO PAULO - MIRANTE" of a station member's INMET name; the name
// itself without its folders for any other.
std::string StationMemberTitle(std::string_view member);
// "600 arquivos de estação do INMET, de 2019" (or "de 2019 a 2020"), from
// their names, and the titles of the first `shown`, one a line, each
// indented by two blanks, with how many more there are.
std::string StationArchiveText(const std::vector<std::string>& stations, std::size_t shown);

// The years an INMET station member's name spans ("..._01-01-2019_A_31-12-2019.CSV"):
// first and last, 0 when the name gives none.
std::pair<int, int> StationMemberYears(std::string_view member);

}  // namespace termalis

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "climate/ClimateFile.h"

namespace termalis {

// The bytes of an archive read whole, at most this many: a TMYx archive of
// one place, with its EPW and the files that come with it, has a few MiB.
inline constexpr long long MaxClimateArchiveBytes = 64LL << 20;
// The EPW inside, uncompressed, at most this many: one of 8784 rows has
// under 2 MiB, and a member that inflates past this is refused as a bomb.
inline constexpr long long MaxArchiveMemberBytes = 64LL << 20;

// True when the file, before anything has been read, begins as a ZIP
// archive does ("PK" and 3, 4). Nothing is consumed.
bool IsClimateArchive(ClimateFile& file);

// The one climate member of an archive (its one member whose name ends in
// ".epw", in any case, in any folder), or the one named `wanted` among
// several, uncompressed; error is the Portuguese reason when there is none,
// more than one and none wanted (epwNames then lists them), or it cannot be
// read whole within MaxArchiveMemberBytes.
struct ArchiveMember {
  std::string name;
  std::string bytes;
  std::string error;
  std::vector<std::string> epwNames;  // of an archive of several, when none was wanted
};
ArchiveMember ReadArchiveMember(std::string_view archive, std::string_view wanted = {});

}  // namespace termalis

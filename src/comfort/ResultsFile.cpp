#include "comfort/ResultsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "comfort/Utf8.h"
#include "common/NumberText.h"
#include "common/SystemError.h"

namespace termalis {
namespace {

constexpr const char* LineEnd = "\r\n";

// n:w:d of the record; a value that is not finite is never written as a number.
std::string Field(double value, int width, int decimals) {
  if (std::isfinite(value)) return FormatFixed(value, width, decimals);
  std::string text = "---";
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

WriteResult Failure(const std::string& path, int errorNumber) {
  return {WriteStatus::Failed,
          "Não foi possível gravar o arquivo " + path + ": " + SystemErrorText(errorNumber)};
}

// Writes all of `bytes`, going on after partial writes; false with errno set on failure.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written == 0) {
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The mode a newly created file would get: rw for all, less the umask.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Writes in place, for a target that is not a regular file (a device, a pipe).
WriteResult WriteInPlace(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return Failure(path, errno);
  if (!WriteAll(fd, bytes)) {
    const int error = errno;
    ::close(fd);
    return Failure(path, error);
  }
  if (::close(fd) != 0) return Failure(path, errno);
  return {};
}

}  // namespace

std::string ResultsFileHeader() {
  return std::string("*** Arquivo Gerado pelo Programa Tevora ***") + LineEnd;
}

std::string ResultsRecordText(const ResultsRecordInputs& inputs) {
  const ComfortEvaluation& e = inputs.evaluation;
  std::string text;
  const auto line = [&text](const std::string& content) {
    text += content;
    text += LineEnd;
  };

  line("");
  line("*** Vestimentas ***");
  if (inputs.clothingTyped) {
    line("Resistência das Roupas = " + Field(e.clothingValue, 5, 3) + " [clo]");
  } else {
    for (std::size_t k = 0; k < ClothingTable.size(); ++k) {
      if (inputs.garments[k]) line(ClothingTable[k].fileLabel);
    }
  }
  line("");
  line("*** Atividade ***");
  if (inputs.activityTyped) {
    line("Metabolismo = " + Field(inputs.values.MetabolicRate, 5, 2) + " [W/m2]");
  } else {
    for (std::size_t k = 0; k < ActivityTable.size(); ++k) {
      if (inputs.activities[k]) {
        line(ActivityTable[k].label);
        break;
      }
    }
  }
  line("");
  line("*** Ambiente ***");
  line("Temp. do Ar       = " + Field(e.ta, 6, 2) + " [°C]");
  line("Temp. Rad. Média  = " + Field(e.tr, 6, 2) + " [°C]");
  line("Velocidade do Ar  = " + Field(inputs.values.AirVelocity, 6, 2) + " [m/s]");
  line("Pressão de vapor  = " + Field(e.pv, 6, 1) + " [Pa]");
  if (e.twb != 0.0) {
    line("Temp. Bulbo Úmido = " + Field(e.twb, 6, 2) + " [°C]");
  } else if (e.rh != 0.0) {
    line("Umidade Relativa  = " + Field(e.rh, 6, 1) + " [%]");
  }
  line("");
  line("*** FANGER ***");
  line("PMV   = " + Field(e.pmv, 4, 1));
  line("PPD   = " + Field(e.ppd, 4, 1));
  line("*** ASHRAE ***");
  line("SET   = " + Field(e.set, 4, 1));
  line("PPD   = " + Field(e.setPpd, 4, 1));
  line(std::string(34, '*'));
  return ToWindows1252(text);
}

WriteResult CreateResultsFile(const std::string& path, const std::string& recordBytes) {
  const std::string bytes = ResultsFileHeader() + recordBytes;

  // Through a link, replace the file it points to, not the link itself.
  std::string target = path;
  struct stat existing {};
  const bool exists = ::stat(path.c_str(), &existing) == 0;
  if (exists) {
    if (S_ISDIR(existing.st_mode)) return Failure(path, EISDIR);
    if (!S_ISREG(existing.st_mode)) return WriteInPlace(path, bytes);
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
      target = resolved;
      std::free(resolved);
    }
  }

  // The new contents go to a temporary file beside the target, renamed over it
  // only once complete: a failed save never costs the old file its records.
  std::string temporary = FolderOf(target) + "/.termalis-XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return Failure(path, errno);
  const auto abandon = [&](int error) {
    ::close(fd);
    ::unlink(temporary.c_str());
    return Failure(path, error);
  };
  const mode_t mode = exists ? (existing.st_mode & 07777) : NewFileMode();
  if (::fchmod(fd, mode) != 0) return abandon(errno);
  if (!WriteAll(fd, bytes)) return abandon(errno);
  if (::fsync(fd) != 0) return abandon(errno);
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return Failure(path, error);
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return Failure(path, error);
  }
  return {};
}

WriteResult AppendResultsRecord(const std::string& path, const std::string& recordBytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) return Failure(path, errno);
  struct stat before {};
  if (::fstat(fd, &before) != 0) {
    const int error = errno;
    ::close(fd);
    return Failure(path, error);
  }
  const bool regular = S_ISREG(before.st_mode);
  // A record written only in part would spoil the file: cut it back to its
  // former end.
  const auto restore = [&](int error) {
    if (regular) {
      while (::ftruncate(fd, before.st_size) != 0 && errno == EINTR) {
      }
    }
    ::close(fd);
    return Failure(path, error);
  };
  if (!WriteAll(fd, recordBytes)) return restore(errno);
  if (regular && ::fsync(fd) != 0) return restore(errno);
  if (::close(fd) != 0) return Failure(path, errno);
  return {};
}

}  // namespace termalis
